#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace Paths {

QString tempRoot() {
    return QDir::tempPath() + QStringLiteral("/PELTA Temp");
}

QString tempFolder() {
    return tempRoot() + QStringLiteral("/F_temp/");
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
