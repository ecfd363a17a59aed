/*
 * Reads a small file whole, refusing anything but a regular file within the limit both before and
 * after opening it. On Unix, stat sets the status first, then the open handle is checked again
 * with fstat and read to one byte past the limit, so a file that grew in the meantime comes back
 * as TooLarge. Elsewhere, QFileInfo and QFile make the same checks.
 */
#include "platform/SmallFile.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace SmallFile {

#ifdef Q_OS_UNIX

namespace {

// Serves both the check on the name and the check on the open handle; a size of exactly maxBytes
// is still Ok.
Status statusOf(const struct stat &st, qint64 maxBytes) {
    if (!S_ISREG(st.st_mode))
        return Status::NotAFile;
    return st.st_size > maxBytes ? Status::TooLarge : Status::Ok;
}

} // namespace

Result read(const QString &path, qint64 maxBytes) {
    if (path.isEmpty())
        return {Status::Missing, {}};
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return {errno == ENOENT || errno == ENOTDIR ? Status::Missing : Status::CannotOpen, {}};
    if (const Status status = statusOf(st, maxBytes); status != Status::Ok)
        return {status, {}};
    // Should a FIFO have taken the name since, opening it without O_NONBLOCK would wait for a
    // writer; the handle is checked again.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {errno == ENOENT ? Status::Missing : Status::CannotOpen, {}};
    Result result{Status::Ok, {}};
    if (::fstat(fd, &st) != 0) {
        result.status = Status::CannotOpen;
    } else if (const Status status = statusOf(st, maxBytes); status != Status::Ok) {
        result.status = status;
    } else {
        // Read no further than the limit, should the file grow meanwhile.
        result.bytes.resize(maxBytes + 1);
        qint64 got = 0;
        while (got < result.bytes.size()) {
            const ssize_t n =
                ::read(fd, result.bytes.data() + got, size_t(result.bytes.size() - got));
            // A read cut short by a signal is retried rather than taken as a failure.
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                result.status = Status::CannotOpen;
                break;
            }
            if (n == 0)
                break;
            got += n;
        }
        result.bytes.truncate(got);
        if (result.status == Status::Ok && got > maxBytes)
            result.status = Status::TooLarge;
    }
    ::close(fd);
    // A read error after some bytes still returns no bytes, so bytes are only ever whole.
    if (result.status != Status::Ok)
        result.bytes.clear();
    return result;
}

#else

Result read(const QString &path, qint64 maxBytes) {
    if (path.isEmpty())
        return {Status::Missing, {}};
    const QFileInfo info(path);
    if (!info.exists())
        return {Status::Missing, {}};
    if (!info.isFile())
        return {Status::NotAFile, {}};
    if (info.size() > maxBytes)
        return {Status::TooLarge, {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {Status::CannotOpen, {}};
    // The same extra byte catches a file that grew after QFileInfo measured it.
    Result result{Status::Ok, file.read(maxBytes + 1)};
    if (result.bytes.size() > maxBytes)
        return {Status::TooLarge, {}};
    return result;
}

#endif

} // namespace SmallFile
