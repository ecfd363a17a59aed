#pragma once

#include <QString>

// Every place on disk the program uses, decided here and nowhere else, so that no other code
// builds a path of its own.
namespace Paths {

// The temp base: the user's own runtime folder on Unix (never the shared /tmp, where another
// user could plant a link or a file), the user's cache folder when there is none, the system
// temporary folder elsewhere. It also holds the single-instance lock.
QString runtimeFolder();
// <temp base>/PELTA Temp (the parent of the temporary folder).
QString tempRoot();
// <temp base>/PELTA Temp/F_temp/ with a trailing slash: reports and the chart bitmap; the
// stand-in below while there is one.
QString tempFolder();
// For the rest of the run, folder (with a trailing slash) stands in for the temporary folder
// that start-up refused; empty: the usual folder again.
void replaceTempFolder(const QString &folder);
// The chart bitmap in the temporary folder.
QString chartBitmap();
// The user's application-data folder + "/RUVA/" + name (name uses '/').
QString appDataPath(const QString &name);
// The current working folder (table files, pictures, the recent-files list).
QString workingFolder();
// The full path of a file name in the working folder.
QString inWorkingFolder(const QString &fileName);
// The folder of the executable (help collection).
QString programFolder();
// The root of the file system ("C:\" of the browser window).
QString fileSystemRoot();

} // namespace Paths
