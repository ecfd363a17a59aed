#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QThread>
#include <QWidget>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

const QByteArray activateMessage = QByteArrayLiteral("activate\n");

QByteArray userId() {
#ifdef Q_OS_UNIX
    return QByteArray::number(qulonglong(::getuid()));
#else
    return qgetenv("USERNAME");
#endif
}

} // namespace

class SingleInstance::Private {
public:
    QPointer<QWidget> window;
    std::unique_ptr<QLockFile> lock;
    QLocalServer *server = nullptr;
};

SingleInstance::SingleInstance(QObject *parent) : QObject(parent), d(new Private) {}
SingleInstance::~SingleInstance() = default;

QString SingleInstance::keyFor(const QString &title) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(userId());
    hash.addData(QByteArrayView("\n", 1));
    hash.addData(title.toUtf8());
    return QStringLiteral("vantora-") + QString::fromLatin1(hash.result().toHex().left(32));
}

bool SingleInstance::acquire(const QString &title) {
    const QString key = keyFor(title);
    d->lock = std::make_unique<QLockFile>(QDir::tempPath() + QLatin1Char('/') + key +
                                          QStringLiteral(".lock"));
    // Only a dead owner makes a lock stale, never its age: the first instance runs for days.
    d->lock->setStaleLockTime(0);
    if (!d->lock->tryLock(0)) {
        if (d->lock->error() == QLockFile::LockFailedError) {
            // Another instance holds the name: ask it to the front. It may still be
            // starting its server, so try for a moment.
            QLocalSocket socket;
            QElapsedTimer timer;
            timer.start();
            for (;;) {
                socket.connectToServer(key);
                if (socket.waitForConnected(200) || timer.elapsed() > 3000)
                    break;
                QThread::msleep(100);
            }
            if (socket.state() == QLocalSocket::ConnectedState) {
                socket.write(activateMessage);
                socket.waitForBytesWritten(1000);
                socket.disconnectFromServer();
            }
            return false;
        }
        // No lock can be made (an unwritable temporary folder): rather start than refuse.
        qWarning("Single instance: cannot create %s", qPrintable(d->lock->fileName()));
    }

    // A crashed first instance may have left its server's socket behind; the lock says
    // nobody uses it now.
    QLocalServer::removeServer(key);
    d->server = new QLocalServer(this);
    d->server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(d->server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = d->server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                while (socket->canReadLine()) {
                    if (socket->readLine() == activateMessage)
                        activate();
                }
                if (socket->bytesAvailable() > 64)
                    socket->abort(); // no line of ours is that long
            });
        }
    });
    if (!d->server->listen(key))
        qWarning("Single instance: cannot listen on %s: %s", qPrintable(key),
                 qPrintable(d->server->errorString()));
    return true;
}

void SingleInstance::setWindow(QWidget *window) {
    d->window = window;
}

void SingleInstance::activate() {
    if (QWidget *w = d->window) {
        if (w->isMinimized()) {
            // Restore as Windows does: a window minimised from maximised comes back maximised.
            w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        }
        w->show();
        w->raise();
        w->activateWindow();
    }
    emit activationRequested();
}
