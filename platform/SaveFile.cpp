#include "platform/SaveFile.h"

#include "platform/TempFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace SaveFile {

namespace {

#ifdef Q_OS_UNIX
// QSaveFile buffers small writes and only flushes them in commit(), which then reports
// success whatever the flush met; write through the descriptor and keep errno instead.
int writeAll(int fd, const QByteArray &bytes, bool sync) {
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += n;
        left -= n;
    }
    // A file system may only find out at the flush that the data has no room.
    if (sync && ::fsync(fd) != 0 && errno != EINVAL)
        return errno;
    return 0;
}

bool sameFile(int fd, const QString &path) {
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}
#endif

QString save(const QString &path, const QByteArray &bytes, InPlace inPlace, bool sync) {
    QSaveFile file(path);
    // A file overwritten in place loses its content when the file is opened: keep a copy.
    QByteArray previous;
    bool hasPrevious = false;
    if (inPlace == InPlace::WhenFolderReadOnly) {
        file.setDirectWriteFallback(true);
        const QFileInfo info(path);
        if (info.isFile() && !QFileInfo(info.absolutePath()).isWritable()) {
            QFile old(path);
            hasPrevious = old.open(QIODevice::ReadOnly);
            if (hasPrevious)
                previous = old.readAll();
        }
    }
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
#ifdef Q_OS_UNIX
    const int fd = file.handle();
    const bool direct = sameFile(fd, path);
    if (const int error = writeAll(fd, bytes, sync)) {
        if (direct && hasPrevious && ::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0)
            writeAll(fd, previous, sync);
        file.cancelWriting();
        return qt_error_string(error);
    }
#else
    Q_UNUSED(sync);
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        if (hasPrevious && file.seek(0) && file.resize(0)) {
            file.write(previous);
            file.flush();
        }
        file.cancelWriting();
        return reason;
    }
#endif
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace

QString write(const QString &path, const QByteArray &bytes, InPlace inPlace) {
    return save(path, bytes, inPlace, true);
}

QString writeTemporary(const QString &path, const QByteArray &bytes) {
#ifdef Q_OS_UNIX
    // Through the checked folder, under a name of our own, owner-only whatever the umask;
    // then renamed over the file, so that a failure leaves the old file.
    const TempFolder::FolderOf folder(path);
    if (folder.fd() < 0)
        return folder.reason();
    static int made = 0;
    QByteArray temp;
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 100; ++tries) {
        temp = '.' + folder.name() + '.' + QByteArray::number(::getpid()) + '.' +
               QByteArray::number(++made);
        fd = ::openat(folder.fd(), temp.constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return qt_error_string(errno);
    int error = writeAll(fd, bytes, false);
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error &&
        ::renameat(folder.fd(), temp.constData(), folder.fd(), folder.name().constData()) != 0)
        error = errno;
    if (error) {
        ::unlinkat(folder.fd(), temp.constData(), 0);
        return qt_error_string(error);
    }
    return {};
#else
    return save(path, bytes, InPlace::Never, false);
#endif
}

QString createTemporary(const QString &path, bool *taken) {
    *taken = false;
#ifdef Q_OS_UNIX
    const TempFolder::FolderOf folder(path);
    if (folder.fd() < 0)
        return folder.reason();
    const int fd = ::openat(folder.fd(), folder.name().constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        *taken = errno == EEXIST;
        return qt_error_string(errno);
    }
    if (::close(fd) != 0)
        return qt_error_string(errno);
    return {};
#else
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return {};
    *taken = QFileInfo::exists(path) || QFileInfo(path).isSymLink();
    return file.errorString();
#endif
}

} // namespace SaveFile
