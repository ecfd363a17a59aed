#pragma once

#include <QByteArray>
#include <QString>

// Reads a file that is small by its nature (a table, the recent-files list, a project) whole.
// What could block or flood the reader is refused before it is opened: anything but a regular
// file (a FIFO waits for a writer, a device never ends) and a file above the limit.
namespace SmallFile {

enum class Status {
    Ok,
    Missing,    // no such name (also an empty path or a link to nothing)
    CannotOpen, // there, but it cannot be read
    NotAFile,   // a folder, FIFO, device or socket
    TooLarge,   // larger than the limit
};

struct Result {
    Status status = Status::Missing;
    QByteArray bytes; // only when Ok
};

Result read(const QString &path, qint64 maxBytes);

} // namespace SmallFile
