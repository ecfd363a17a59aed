#include "platform/TempFolder.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace TempFolder {

#ifdef Q_OS_UNIX

namespace {

enum class State { Missing, Own, Foreign };

// Looks at the name itself, never at what a link points to.
State stateOf(const QString &path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? State::Missing : State::Foreign;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return State::Foreign;
    return State::Own;
}

bool makeFolder(const QString &path) {
    return ::mkdir(QFile::encodeName(path).constData(), 0700) == 0;
}

// Deletes the regular files of the folder, through a handle of the folder itself so that
// nothing can redirect it between the check and the deleting.
bool emptyFolder(const QString &path) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno != ELOOP && errno != ENOTDIR;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()) {
        ::close(fd);
        return false;
    }
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return true;
    }
    while (const dirent *entry = ::readdir(dir)) {
        struct stat item {};
        if (::fstatat(fd, entry->d_name, &item, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(item.st_mode))
            ::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(dir);
    return true;
}

// The folder that stands in for a refused one during this run.
std::unique_ptr<QTemporaryDir> g_standIn;

QString refuse(const QString &refused) {
    g_standIn = std::make_unique<QTemporaryDir>(Paths::runtimeFolder() +
                                                QStringLiteral("/PELTA Temp-XXXXXX"));
    // Without a folder of our own nothing can be written: a path below a device file
    // makes every report write fail and be told.
    Paths::replaceTempFolder(g_standIn->isValid() ? g_standIn->path() + QLatin1Char('/')
                                                  : QStringLiteral("/dev/null/F_temp/"));
    return refused;
}

} // namespace

QString prepare() {
    Paths::replaceTempFolder(QString());
    g_standIn.reset();
    const QString root = Paths::tempRoot();
    const QString folder = Paths::tempFolder().chopped(1);
    switch (stateOf(root)) {
    case State::Foreign:
        return refuse(root);
    case State::Missing:
        if (makeFolder(root))
            makeFolder(folder);
        return {};
    case State::Own:
        break;
    }
    switch (stateOf(folder)) {
    case State::Foreign:
        return refuse(folder);
    case State::Missing:
        makeFolder(folder);
        return {};
    case State::Own:
        break;
    }
    return emptyFolder(folder) ? QString() : refuse(folder);
}

QString standIn() {
    return g_standIn && g_standIn->isValid() ? Paths::tempFolder() : QString();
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

#endif

} // namespace TempFolder
