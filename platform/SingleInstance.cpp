#include "platform/SingleInstance.h"

#include "platform/Paths.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QSysInfo>
#include <QThread>
#include <QWidget>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QLockFile>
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

// The lock of a title: the file that its running instance holds.
class InstanceLock {
public:
    enum class Outcome {
        Taken,   // this process holds it now
        Held,    // a running instance holds it (heldBy says which, 0 when it cannot tell)
        NotOurs, // the file holds no lock of ours and nobody holds it
        Failed,  // it cannot be made or locked
    };

    explicit InstanceLock(const QString &path) : path_(path) {}
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    Outcome take();
    qint64 heldBy() const { return heldBy_; }

private:
    QString path_;
    qint64 heldBy_ = 0;
#ifdef Q_OS_UNIX
    int fd_ = -1;
#else
    QLockFile file_{path_};
#endif
};

#ifdef Q_OS_UNIX

// What a lock holds: the process id, the program and the host, one to a line.
QByteArray lockContents() {
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
           QCoreApplication::applicationName().toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n';
}

// The process id that a lock file names; 0 when it names none.
qint64 ownerIn(int fd) {
    char bytes[maxLockBytes];
    const ssize_t n = ::pread(fd, bytes, sizeof bytes, 0);
    if (n <= 0)
        return 0;
    const QByteArray first = QByteArray(bytes, n).split('\n').constFirst();
    bool ok = false;
    const qint64 pid = first.toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

InstanceLock::~InstanceLock() {
    // The file stays for the next start, which finds it unlocked; only the lock goes.
    if (fd_ >= 0)
        ::close(fd_);
}

// The system drops the lock when its process ends, however it ends: a file that nobody
// locks and that names a process was left by an instance that ended, and is taken over.
InstanceLock::Outcome InstanceLock::take() {
    const QByteArray name = QFile::encodeName(path_);
    // Owner-only where it is made, whatever the umask: another user who could write it could
    // name a process there that keeps every later start from running.
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    const bool made = fd >= 0;
    if (!made && errno == EEXIST)
        fd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Outcome::Failed;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        return Outcome::NotOurs;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        heldBy_ = ownerIn(fd);
        ::close(fd);
        return error == EWOULDBLOCK ? Outcome::Held : Outcome::Failed;
    }
    if (!made && (ownerIn(fd) == 0 || ::fchmod(fd, 0600) != 0)) {
        ::close(fd);
        return Outcome::NotOurs;
    }
    const QByteArray contents = lockContents();
    if (::pwrite(fd, contents.constData(), size_t(contents.size()), 0) != contents.size() ||
        ::ftruncate(fd, contents.size()) != 0) {
        ::close(fd);
        return Outcome::Failed;
    }
    fd_ = fd;
    return Outcome::Taken;
}

#else

InstanceLock::~InstanceLock() = default;

InstanceLock::Outcome InstanceLock::take() {
    // Only a dead owner makes a lock stale, never its age: the first instance runs for days.
    file_.setStaleLockTime(0);
    if (file_.tryLock(0))
        return Outcome::Taken;
    if (file_.error() != QLockFile::LockFailedError)
        return Outcome::Failed;
    QString host;
    QString program;
    // The lock found no dead owner in it: without an owner at all it is no lock of ours.
    return file_.getLockInfo(&heldBy_, &host, &program) ? Outcome::Held : Outcome::NotOurs;
}

#endif

} // namespace

class SingleInstance::Private {
public:
    QPointer<QWidget> window;
    std::unique_ptr<InstanceLock> lock;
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

    d->lock = std::make_unique<InstanceLock>(lockFile);
    const QString server = folder + QLatin1Char('/') + keyFor(title);
    switch (d->lock->take()) {
    case InstanceLock::Outcome::Taken:
        listen(server);
        return Result::First;
    case InstanceLock::Outcome::Failed:
        return unguarded(QT_TRANSLATE_NOOP("SingleInstance", "無法建立"));
    case InstanceLock::Outcome::NotOurs:
        return unguarded(QT_TRANSLATE_NOOP("SingleInstance", "不是本程式的鎖定檔"));
    case InstanceLock::Outcome::Held:
        break;
    }
    const qint64 pid = d->lock->heldBy();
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
            // A window minimised from maximised comes back maximised, else in its normal size.
            w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        }
        w->show();
        w->raise();
        w->activateWindow();
    }
    emit activationRequested();
}
