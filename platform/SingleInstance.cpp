#include "platform/SingleInstance.h"

#include "platform/Paths.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QThread>
#include <QWidget>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const QByteArray activateMessage = QByteArrayLiteral("activate\n");
// The first instance's answer, once its window is at the front.
const QByteArray activatedMessage = QByteArrayLiteral("activated\n");

// How long a later instance waits for the first: to reach its server (it may still be
// starting), then for its answer (a first instance on a loaded machine may be slow to wake).
constexpr int connectMs = 3000;
constexpr int answerMs = 10000;

// A lock file holds a process id, a program name and a host: a few dozen bytes.
constexpr qint64 maxLockBytes = 4096;

QByteArray userId() {
#ifdef Q_OS_UNIX
    return QByteArray::number(qulonglong(::getuid()));
#else
    return qgetenv("USERNAME");
#endif
}

enum class Planted { Nothing, LockFile, NotAFile, NotALock };

// What stands at the lock's name, without following a link or opening it: reading a FIFO
// there, as the lock does to judge an old lock, would wait for a writer.
Planted plantedAt(const QString &path) {
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? Planted::Nothing : Planted::NotAFile;
    if (!S_ISREG(st.st_mode))
        return Planted::NotAFile;
    return st.st_size > maxLockBytes ? Planted::NotALock : Planted::LockFile;
#else
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return Planted::Nothing;
    if (info.isSymLink() || !info.isFile())
        return Planted::NotAFile;
    return info.size() > maxLockBytes ? Planted::NotALock : Planted::LockFile;
#endif
}

} // namespace

class SingleInstance::Private {
public:
    QPointer<QWidget> window;
    std::unique_ptr<QLockFile> lock;
    QLocalServer *server = nullptr;
    QString error;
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

QString SingleInstance::lockFileFor(const QString &title) {
    return Paths::runtimeFolder() + QLatin1Char('/') + keyFor(title) + QStringLiteral(".lock");
}

SingleInstance::Result SingleInstance::acquire(const QString &title) {
    const QString folder = Paths::runtimeFolder();
    const QString lockFile = lockFileFor(title);
    const auto unguarded = [this, &lockFile](const char *reason) {
        d->lock.reset();
        d->error = QCoreApplication::translate("SingleInstance",
                                               "無法使用防止重複執行的鎖定檔 %1：%2。程式仍會啟動，"
                                               "但無法防止同時執行第二個。")
                       .arg(QDir::toNativeSeparators(lockFile),
                            QCoreApplication::translate("SingleInstance", reason));
        return Result::Unguarded;
    };
    d->error.clear();

    // The runtime folder is made by Qt; the cache folder that stands in for it may be missing.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return unguarded(QT_TRANSLATE_NOOP("SingleInstance", "無法建立"));
    switch (plantedAt(lockFile)) {
    case Planted::NotAFile:
        return unguarded(
            QT_TRANSLATE_NOOP("SingleInstance", "不是一般檔案（可能是資料夾、連結或管道）"));
    case Planted::NotALock:
        return unguarded(QT_TRANSLATE_NOOP("SingleInstance", "不是本程式的鎖定檔"));
    case Planted::Nothing:
    case Planted::LockFile:
        break;
    }

    d->lock = std::make_unique<QLockFile>(lockFile);
    // Only a dead owner makes a lock stale, never its age: the first instance runs for days.
    d->lock->setStaleLockTime(0);
    const QString server = folder + QLatin1Char('/') + keyFor(title);
    bool locked = false;
    {
#ifdef Q_OS_UNIX
        // The lock file is the user's alone whatever the umask: another user who could write
        // it could name a process there that keeps every later start from running.
        const mode_t umaskBefore = ::umask(077);
        locked = d->lock->tryLock(0);
        ::umask(umaskBefore);
#else
        locked = d->lock->tryLock(0);
#endif
    }
    if (locked) {
        listen(server);
        return Result::First;
    }
    if (d->lock->error() != QLockFile::LockFailedError)
        return unguarded(QT_TRANSLATE_NOOP("SingleInstance", "無法建立"));
    qint64 pid = 0;
    QString host;
    QString program;
    // The lock found no dead owner in it: without an owner at all it is no lock of ours.
    if (!d->lock->getLockInfo(&pid, &host, &program))
        return unguarded(QT_TRANSLATE_NOOP("SingleInstance", "不是本程式的鎖定檔"));
    d->lock.reset();
    if (askFirstToFront(server))
        return Result::Second;
    d->error = QCoreApplication::translate("SingleInstance",
                                           "本程式已經在執行（程序識別碼 %1），但執行中的程式沒有"
                                           "回應，無法切換到它的視窗。請稍候再試；若它一直沒有"
                                           "回應，請先結束該程序，再啟動本程式。")
                   .arg(pid);
    return Result::NoAnswer;
}

QString SingleInstance::errorString() const {
    return d->error;
}

bool SingleInstance::askFirstToFront(const QString &server) {
    // The first may still be starting its server, so try for a moment.
    QLocalSocket socket;
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        socket.connectToServer(server);
        if (socket.waitForConnected(200) || timer.elapsed() > connectMs)
            break;
        QThread::msleep(100);
    }
    if (socket.state() != QLocalSocket::ConnectedState)
        return false;
    socket.write(activateMessage);
    // A stopped or hung first instance still takes the connection and the line: only its
    // answer says that it came to the front.
    timer.restart();
    while (!socket.canReadLine() && timer.elapsed() < answerMs) {
        if (!socket.waitForReadyRead(int(answerMs - timer.elapsed())))
            break;
    }
    return socket.canReadLine() && socket.readLine() == activatedMessage;
}

void SingleInstance::listen(const QString &server) {
    // A crashed first instance may have left its server's socket behind; the lock says
    // nobody uses it now.
    QLocalServer::removeServer(server);
    d->server = new QLocalServer(this);
    d->server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(d->server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = d->server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                while (socket->canReadLine()) {
                    if (socket->readLine() == activateMessage) {
                        activate();
                        socket->write(activatedMessage);
                    }
                }
                if (socket->bytesAvailable() > 64)
                    socket->abort(); // no line of ours is that long
            });
        }
    });
    if (!d->server->listen(server))
        qWarning("Single instance: cannot listen on %s: %s", qPrintable(server),
                 qPrintable(d->server->errorString()));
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
