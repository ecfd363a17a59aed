#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#endif

namespace Paths {

namespace {

// The refused folder and the folder that stands in for it.
QString g_refused;
QString g_standIn;

QString usualTempFolder() {
    return tempRoot() + QStringLiteral("/F_temp/");
}

#ifdef Q_OS_UNIX
// Makes each missing folder of path, mode 0700.
void makePrivateFolders(const QString &path) {
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    if (::lstat(name.constData(), &st) == 0 || errno != ENOENT)
        return;
    const QString parent = QFileInfo(path).path();
    if (parent != path)
        makePrivateFolders(parent);
    ::mkdir(name.constData(), 0700);
}
#endif

} // namespace

QString runtimeFolder() {
#ifdef Q_OS_UNIX
    // Qt checks that the runtime folder is the user's and mode 0700; when it is not usable,
    // the user's cache folder is still the user's own. What is missing of it is made here
    // owner-only, whatever the umask: the lock and the temporary folder go in it.
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty()) {
        base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        if (!base.isEmpty())
            makePrivateFolders(base);
    }
#else
    const QString base = QDir::tempPath();
#endif
    return base;
}

QString tempRoot() {
    return runtimeFolder() + QStringLiteral("/PELTA Temp");
}

QString tempFolder() {
    const QString usual = usualTempFolder();
    // The stand-in belongs to the runtime folder it was made for.
    return !g_standIn.isEmpty() && usual == g_refused ? g_standIn : usual;
}

void replaceTempFolder(const QString &folder) {
    g_refused = folder.isEmpty() ? QString() : usualTempFolder();
    g_standIn = folder;
}

QString chartBitmap() {
    return tempFolder() + QStringLiteral("bfrtmp.bmp");
}

QString appDataPath(const QString &name) {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return base + QStringLiteral("/RUVA/") + name;
}

QString workingFolder() {
    return QDir::currentPath();
}

QString inWorkingFolder(const QString &fileName) {
    return QDir(workingFolder()).absoluteFilePath(fileName);
}

QString programFolder() {
    return QCoreApplication::applicationDirPath();
}

QString fileSystemRoot() {
    return QDir::rootPath();
}

} // namespace Paths
