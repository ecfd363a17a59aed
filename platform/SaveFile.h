#pragma once

#include <QByteArray>
#include <QString>

// Every file the program writes goes through here: the bytes reach the disk or the file keeps
// what it held, and a failure comes back with the system's own reason.
namespace SaveFile {

enum class InPlace {
    Never,
    // A writable file in a folder the user cannot write to is overwritten where it is, as
    // the file systems of other platforms allow; a failure puts the old bytes back.
    WhenFolderReadOnly,
};

// Writes bytes as the whole content of path. Empty on success, else the system's reason
// (such as "No space left on device").
QString write(const QString &path, const QByteArray &bytes, InPlace inPlace = InPlace::Never);

// The same for a file of the temporary folder (a report, the chart picture), which is made
// again at the next change: it is not flushed to the disk, so a keystroke does not wait for it.
// The file is owner-only whatever the umask, and written through TempFolder::FolderOf: never
// through a link put in place of the temporary folder.
QString writeTemporary(const QString &path, const QByteArray &bytes);

// Makes an empty file of the temporary folder for the caller alone: owner-only, through
// TempFolder::FolderOf, and only where nothing stands under the name, so that a file that
// another program (the other edition) made there is never taken over, even when both ask for
// the name at the same moment. Empty on success, else the system's reason; *taken tells
// whether something already stood there.
QString createTemporary(const QString &path, bool *taken);

} // namespace SaveFile
