#pragma once

#include <QByteArray>
#include <QString>

// The start-up work on the temporary folder (Paths::tempFolder), and the handle through which
// the program later writes and deletes its files there.
namespace TempFolder {

// Removes the stand-in folders (below) of this user's earlier runs that have ended. Creates
// PELTA Temp and F_temp (mode 0700) where missing, or else deletes the regular files
// directly in F_temp when no other run uses it (a run of either edition, which share the
// folder); sub-folders, links and everything else stay. F_temp is then marked as used by this
// run until it ends. A failure to create or delete is ignored. Returns the folder that is not
// the user's own real folder (a symbolic link, not a folder, or owned by another user), empty
// when all is well; nothing is deleted then, and nothing is written there later: a fresh
// private folder beside it becomes the temporary folder (Paths::tempFolder) until the program
// ends, and is removed then. When no such folder can be made, every write in the temporary
// folder fails and says why.
QString prepare();

// The private folder standing in for a refused one; empty when there is none, also when it
// could not be made (every report write then fails and is told).
QString standIn();

// An open handle on the folder that holds a file, for writing and deleting in it. The
// temporary folder is reached from the runtime folder one name at a time, never through a
// link and only while each level is a folder of the user's own: a folder swapped after
// start-up is refused. Any other folder is taken as named.
class FolderOf {
public:
    explicit FolderOf(const QString &path);
    ~FolderOf();
    FolderOf(const FolderOf &) = delete;
    FolderOf &operator=(const FolderOf &) = delete;

    // -1 when the folder cannot be reached; reason() says why.
    int fd() const { return fd_; }
    QString reason() const { return reason_; }
    // The file's name in the folder.
    QByteArray name() const { return name_; }

private:
    int fd_ = -1;
    QString reason_;
    QByteArray name_;
};

// Deletes a file of the temporary folder (or of any folder) through FolderOf; false when it
// could not (a missing file included).
bool remove(const QString &path);

} // namespace TempFolder
