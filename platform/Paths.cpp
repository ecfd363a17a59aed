#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace Paths {

namespace {

// The refused folder and the folder that stands in for it.
QString g_refused;
QString g_standIn;

QString usualTempFolder() {
    return tempRoot() + QStringLiteral("/F_temp/");
}

} // namespace

QString runtimeFolder() {
#ifdef Q_OS_UNIX
    // Qt checks that the runtime folder is the user's and mode 0700; when it is not usable,
    // the user's cache folder is still the user's own.
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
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
