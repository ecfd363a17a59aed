#include "platform/TempFolder.h"

#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QRandomGenerator>

#include <memory>
#include <utility>

#ifdef Q_OS_UNIX
#include <cerrno>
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
// A stand-in is "PELTA Temp-" and six characters.
const QByteArray StandInPrefix = QByteArrayLiteral("PELTA Temp-");
constexpr int StandInNameSize = 6;

// An open descriptor, closed when it goes.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(Fd &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd &operator=(Fd &&other) noexcept {
        reset(std::exchange(other.fd_, -1));
        return *this;
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    bool valid() const { return fd_ >= 0; }
    void reset(int fd = -1) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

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

// The names in the folder fd, without "." and ".."; the caller's descriptor stays open.
QList<QByteArray> namesIn(int fd) {
    QList<QByteArray> names;
    const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        return names;
    DIR *dir = ::fdopendir(own);
    if (!dir) {
        ::close(own);
        return names;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    ::closedir(dir);
    return names;
}

// What a name below the folder fd is, the link itself for a link; false when it is gone.
bool statAt(int fd, const QByteArray &name, struct stat *st) {
    return ::fstatat(fd, name.constData(), st, AT_SYMLINK_NOFOLLOW) == 0;
}

// Deletes everything below the folder fd; links are deleted, never followed.
void removeContents(int fd) {
    for (const QByteArray &name : namesIn(fd)) {
        struct stat item {};
        if (!statAt(fd, name, &item))
            continue;
        if (S_ISDIR(item.st_mode)) {
            if (const Fd sub(openOwnFolder(fd, name)); sub.valid())
                removeContents(sub.get());
            ::unlinkat(fd, name.constData(), AT_REMOVEDIR);
        } else {
            ::unlinkat(fd, name.constData(), 0);
        }
    }
}

// Deletes the regular files of the folder; nothing else.
void emptyFolder(int fd) {
    for (const QByteArray &name : namesIn(fd)) {
        struct stat item {};
        if (statAt(fd, name, &item) && S_ISREG(item.st_mode))
            ::unlinkat(fd, name.constData(), 0);
    }
}

bool isStandInName(const QByteArray &name) {
    return name.size() == StandInPrefix.size() + StandInNameSize && name.startsWith(StandInPrefix);
}

// A run holds a lock on the folder it writes in until it ends (the system drops it when the
// process dies, however it dies): shared on F_temp, which every run of this user may use,
// exclusive on its own stand-in. A stand-in of this user that can be locked belongs to no
// running program, nor does an F_temp that can be locked exclusively.
void removeEndedStandIns(int runtime) {
    for (const QByteArray &name : namesIn(runtime)) {
        if (!isStandInName(name))
            continue;
        const Fd fd(openOwnFolder(runtime, name));
        if (fd.valid() && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
            removeContents(fd.get());
            ::unlinkat(runtime, name.constData(), AT_REMOVEDIR);
        }
    }
}

// Whether name below at is still the folder fd.
bool stillNamed(int at, const QByteArray &name, int fd) {
    struct stat named {
    }, open{};
    return statAt(at, name, &named) && ::fstat(fd, &open) == 0 && named.st_dev == open.st_dev &&
           named.st_ino == open.st_ino;
}

QByteArray randomName() {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = StandInPrefix;
    for (int i = 0; i < StandInNameSize; ++i)
        name += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
    return name;
}

// The folder that stands in for a refused one during this run, locked while it lives, and
// removed when the run ends.
struct StandIn {
    Fd runtime;
    Fd folder;
    QByteArray name;
    ~StandIn() {
        removeContents(folder.get());
        ::unlinkat(runtime.get(), name.constData(), AT_REMOVEDIR);
    }
};
std::unique_ptr<StandIn> g_standIn;
// F_temp, locked shared while this run uses it.
Fd g_usedFolder;
// The refused folder (with a trailing slash) when no stand-in could be made: nothing is
// written there all the same.
QString g_unusable;

// A fresh folder under a free name, locked before any other start-up's clean-up could take
// it: one that a clean-up locked first (and removes) is given up for another name.
std::unique_ptr<StandIn> makeStandIn(int runtime) {
    for (int tries = 0; tries < 100; ++tries) {
        const QByteArray name = randomName();
        if (::mkdirat(runtime, name.constData(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            return nullptr;
        }
        Fd folder(openOwnFolder(runtime, name));
        if (!folder.valid()) {
            ::unlinkat(runtime, name.constData(), AT_REMOVEDIR);
            return nullptr;
        }
        if (::flock(folder.get(), LOCK_EX | LOCK_NB) != 0 ||
            !stillNamed(runtime, name, folder.get()))
            continue;
        auto standIn = std::make_unique<StandIn>();
        standIn->runtime = Fd(::fcntl(runtime, F_DUPFD_CLOEXEC, 0));
        standIn->folder = std::move(folder);
        standIn->name = name;
        return standIn;
    }
    return nullptr;
}

// Every report of this run goes to a stand-in, or nowhere when none can be made.
void refuse(int runtime) {
    g_standIn = makeStandIn(runtime);
    if (g_standIn) {
        Paths::replaceTempFolder(Paths::runtimeFolder() + QLatin1Char('/') +
                                 QFile::decodeName(g_standIn->name) + QLatin1Char('/'));
    } else {
        g_unusable = Paths::tempFolder();
    }
}

// Empties F_temp unless another run uses it, then marks it as used by this run.
void use(Fd folder) {
    if (::flock(folder.get(), LOCK_EX | LOCK_NB) == 0)
        emptyFolder(folder.get());
    ::flock(folder.get(), LOCK_SH);
    g_usedFolder = std::move(folder);
}

// The level name below at, made (mode 0700) when missing; invalid with *foreign set when
// what stands there is not a folder of the user's own. A level that cannot be made is not
// foreign: writes in it fail and say why.
Fd ownLevel(int at, const QByteArray &name, bool *foreign) {
    switch (stateAt(at, name)) {
    case State::Foreign:
        *foreign = true;
        return Fd();
    case State::Missing:
        ::mkdirat(at, name.constData(), 0700);
        return Fd(openOwnFolder(at, name));
    case State::Own:
        break;
    }
    Fd fd(openOwnFolder(at, name));
    *foreign = !fd.valid();
    return fd;
}

QString notOwnReason() {
    return QCoreApplication::translate("TempFolder",
                                       "暫存資料夾已不是您自己的資料夾（可能被換成符號連結）");
}

} // namespace

QString prepare() {
    g_standIn.reset();
    g_usedFolder.reset();
    g_unusable.clear();
    Paths::replaceTempFolder(QString());
    const Fd runtime(openPlain(Paths::runtimeFolder()));
    // Without a runtime folder there is nothing to prepare: every report write says why.
    if (!runtime.valid())
        return {};
    removeEndedStandIns(runtime.get());
    bool foreign = false;
    QString refused = Paths::tempRoot();
    if (const Fd root = ownLevel(runtime.get(), RootName, &foreign); root.valid()) {
        refused = Paths::tempFolder().chopped(1);
        if (Fd folder = ownLevel(root.get(), FolderName, &foreign); folder.valid())
            use(std::move(folder));
    }
    if (!foreign)
        return {};
    refuse(runtime.get());
    return refused;
}

QString standIn() {
    return g_standIn ? Paths::tempFolder() : QString();
}

FolderOf::FolderOf(const QString &path) {
    const QFileInfo info(path);
    name_ = QFile::encodeName(info.fileName());
    const QString folder = info.path() + QLatin1Char('/');
    if (folder == g_unusable) {
        reason_ = notOwnReason();
        return;
    }
    const QString runtime = Paths::runtimeFolder() + QLatin1Char('/');
    if (folder != Paths::tempFolder() || !folder.startsWith(runtime)) {
        fd_ = openPlain(info.path());
        if (fd_ < 0)
            reason_ = qt_error_string(errno);
        return;
    }
    // "PELTA Temp/F_temp" or the stand-in's name, one level at a time.
    Fd at(openPlain(Paths::runtimeFolder()));
    if (!at.valid()) {
        reason_ = qt_error_string(errno);
        return;
    }
    for (const QString &level :
         folder.mid(runtime.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const int next = openOwnFolder(at.get(), QFile::encodeName(level));
        const int error = errno;
        at = Fd(next);
        if (!at.valid()) {
            reason_ = error == ELOOP || error == ENOTDIR || error == EPERM ? notOwnReason()
                                                                           : qt_error_string(error);
            return;
        }
    }
    fd_ = at.release();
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
