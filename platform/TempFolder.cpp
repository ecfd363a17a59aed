#include "platform/TempFolder.h"

#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace TempFolder {

#ifdef Q_OS_UNIX

namespace {

const QByteArray RootName = QByteArrayLiteral("PELTA Temp");
const QByteArray FolderName = QByteArrayLiteral("F_temp");
// A stand-in is "PELTA Temp-" and six characters; made under a name of its own first.
const QByteArray StandInPrefix = QByteArrayLiteral("PELTA Temp-");
const QByteArray NewStandInPrefix = QByteArrayLiteral("PELTA Temp.new-");

enum class State { Missing, Own, Foreign };

// Looks at the name itself, never at what a link points to.
State stateAt(int at, const QByteArray &name) {
    struct stat st {};
    if (::fstatat(at, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? State::Missing : State::Foreign;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return State::Foreign;
    return State::Own;
}

// The folder name below at, when it is a real folder of the user's own; -1 with errno
// otherwise (ELOOP for a link, ENOTDIR for anything else, EPERM for another user's).
int openOwnFolder(int at, const QByteArray &name) {
    const int fd = ::openat(at, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()) {
        ::close(fd);
        errno = EPERM;
        return -1;
    }
    return fd;
}

int openPlain(const QString &path) {
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Deletes everything below the folder fd, then closes it; links are deleted, never followed.
void removeContents(int fd) {
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        struct stat item {};
        if (::fstatat(fd, entry->d_name, &item, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(item.st_mode)) {
            const int sub = openOwnFolder(fd, name);
            if (sub >= 0)
                removeContents(sub);
            ::unlinkat(fd, entry->d_name, AT_REMOVEDIR);
        } else {
            ::unlinkat(fd, entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

// Deletes the regular files of the folder; nothing else.
void emptyFolder(int fd) {
    DIR *dir = ::fdopendir(::dup(fd));
    if (!dir)
        return;
    while (const dirent *entry = ::readdir(dir)) {
        struct stat item {};
        if (::fstatat(fd, entry->d_name, &item, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(item.st_mode))
            ::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(dir);
}

// A run holds a lock on its stand-in folder until it ends (the system drops it when the
// process dies, however it dies): a stand-in of this user that can be locked belongs to no
// running program.
void removeEndedStandIns(int runtime) {
    DIR *dir = ::fdopendir(::dup(runtime));
    if (!dir)
        return;
    QList<QByteArray> names;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.size() == StandInPrefix.size() + 6 && name.startsWith(StandInPrefix))
            names << name;
    }
    ::closedir(dir);
    for (const QByteArray &name : names) {
        const int fd = openOwnFolder(runtime, name);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            removeContents(::dup(fd));
            ::unlinkat(runtime, name.constData(), AT_REMOVEDIR);
        }
        ::close(fd);
    }
}

// The folder that stands in for a refused one during this run, locked while it lives.
struct StandIn {
    QString path;
    int fd = -1;
    ~StandIn() {
        if (fd < 0)
            return;
        const int runtime = openPlain(QFileInfo(path).absolutePath());
        if (runtime >= 0) {
            removeContents(::dup(fd));
            ::unlinkat(runtime, QFile::encodeName(QFileInfo(path).fileName()).constData(),
                       AT_REMOVEDIR);
            ::close(runtime);
        }
        ::close(fd);
    }
};
std::unique_ptr<StandIn> g_standIn;

// Made under a name no clean-up looks at, locked, then given its name: no other start-up
// ever sees it unlocked.
std::unique_ptr<StandIn> makeStandIn(int runtime) {
    QByteArray made = QFile::encodeName(Paths::runtimeFolder()) + '/' + NewStandInPrefix + "XXXXXX";
    if (!::mkdtemp(made.data()))
        return nullptr;
    const QByteArray newName = made.mid(made.lastIndexOf('/') + 1);
    const QByteArray name = StandInPrefix + newName.right(6);
    auto standIn = std::make_unique<StandIn>();
    standIn->fd = openOwnFolder(runtime, newName);
    if (standIn->fd < 0 || ::flock(standIn->fd, LOCK_EX) != 0 ||
        ::renameat2(runtime, newName.constData(), runtime, name.constData(), RENAME_NOREPLACE) !=
            0) {
        if (standIn->fd >= 0)
            ::close(standIn->fd);
        ::unlinkat(runtime, newName.constData(), AT_REMOVEDIR);
        return nullptr;
    }
    standIn->path = QFile::decodeName(QFile::encodeName(Paths::runtimeFolder()) + '/' + name);
    return standIn;
}

QString refuse(int runtime, const QString &refused) {
    g_standIn = makeStandIn(runtime);
    // Without a folder of our own nothing can be written: a path below a device file
    // makes every report write fail and be told.
    Paths::replaceTempFolder(g_standIn ? g_standIn->path + QLatin1Char('/')
                                       : QStringLiteral("/dev/null/F_temp/"));
    return refused;
}

QString notOwnReason() {
    return QCoreApplication::translate("TempFolder",
                                       "暫存資料夾已不是您自己的資料夾（可能被換成符號連結）");
}

} // namespace

QString prepare() {
    Paths::replaceTempFolder(QString());
    g_standIn.reset();
    const QString root = Paths::tempRoot();
    const QString folder = Paths::tempFolder().chopped(1);
    const int runtime = openPlain(Paths::runtimeFolder());
    // Without a runtime folder there is nothing to prepare: every report write says why.
    if (runtime < 0)
        return {};
    removeEndedStandIns(runtime);
    QString refused;
    int rootFd = -1;
    switch (stateAt(runtime, RootName)) {
    case State::Foreign:
        refused = root;
        break;
    case State::Missing:
        if (::mkdirat(runtime, RootName.constData(), 0700) == 0 &&
            (rootFd = openOwnFolder(runtime, RootName)) >= 0)
            ::mkdirat(rootFd, FolderName.constData(), 0700);
        break;
    case State::Own:
        rootFd = openOwnFolder(runtime, RootName);
        if (rootFd < 0) {
            refused = root;
            break;
        }
        switch (stateAt(rootFd, FolderName)) {
        case State::Foreign:
            refused = folder;
            break;
        case State::Missing:
            ::mkdirat(rootFd, FolderName.constData(), 0700);
            break;
        case State::Own:
            if (const int fd = openOwnFolder(rootFd, FolderName); fd >= 0) {
                emptyFolder(fd);
                ::close(fd);
            } else {
                refused = folder;
            }
            break;
        }
        break;
    }
    if (rootFd >= 0)
        ::close(rootFd);
    if (!refused.isEmpty())
        refuse(runtime, refused);
    ::close(runtime);
    return refused;
}

QString standIn() {
    return g_standIn ? Paths::tempFolder() : QString();
}

FolderOf::FolderOf(const QString &path) {
    const QFileInfo info(path);
    name_ = QFile::encodeName(info.fileName());
    const QString folder = info.path() + QLatin1Char('/');
    const QString runtime = Paths::runtimeFolder() + QLatin1Char('/');
    if (folder != Paths::tempFolder() || !folder.startsWith(runtime)) {
        fd_ = openPlain(info.path());
        if (fd_ < 0)
            reason_ = qt_error_string(errno);
        return;
    }
    // "PELTA Temp/F_temp" or the stand-in's name, one level at a time.
    fd_ = openPlain(Paths::runtimeFolder());
    for (const QString &level :
         folder.mid(runtime.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (fd_ < 0)
            break;
        const int next = openOwnFolder(fd_, QFile::encodeName(level));
        const int error = errno;
        ::close(fd_);
        fd_ = next;
        if (fd_ < 0) {
            reason_ = error == ELOOP || error == ENOTDIR || error == EPERM ? notOwnReason()
                                                                           : qt_error_string(error);
            return;
        }
    }
    if (fd_ < 0 && reason_.isEmpty())
        reason_ = qt_error_string(errno);
}

FolderOf::~FolderOf() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool remove(const QString &path) {
    const FolderOf folder(path);
    return folder.fd() >= 0 && ::unlinkat(folder.fd(), folder.name().constData(), 0) == 0;
}

#else

QString prepare() {
    QDir dir;
    if (!QFileInfo::exists(Paths::tempRoot())) {
        dir.mkdir(Paths::tempRoot());
        dir.mkdir(Paths::tempFolder());
    } else if (!QFileInfo::exists(Paths::tempFolder())) {
        dir.mkdir(Paths::tempFolder());
    } else {
        // Files only: sub-folders and their contents stay.
        const QDir temp(Paths::tempFolder());
        for (const QString &name : temp.entryList(QDir::Files | QDir::Hidden | QDir::System))
            QFile::remove(Paths::tempFolder() + name);
    }
    return {};
}

QString standIn() {
    return {};
}

bool remove(const QString &path) {
    return QFile::remove(path);
}

#endif

} // namespace TempFolder
