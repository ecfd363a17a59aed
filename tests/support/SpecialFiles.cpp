/*
 * Makes files that trap or surprise a reader. FifoGuard creates a FIFO and a watchdog thread.
 * Unless it is told to stop within 20 seconds, the thread then tries every 100 ms to open the FIFO
 * for writing without blocking. Each open that succeeds is closed at once, which lets a reader
 * stuck in open() go on to end of file, and it sets released(). The destructor raises the stop
 * flag under the mutex, wakes and joins the thread, then removes the FIFO. PlantedFile chooses
 * which file to make from its text label.
 */
#include "support/SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FifoGuard::FifoGuard(const QString &path) : path_(path) {
    made_ = ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (!made_)
        return;
    // The thread starts only after made_ and path_ are set, since it reads path_.
    watchdog_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        // Long enough for a loaded machine; only a reader blocked in open() ever meets it.
        if (stop_.wait_for(lock, std::chrono::seconds(20), [this] { return stopping_; }))
            return;
        const QByteArray name = QFile::encodeName(path_);
        while (!stopping_) {
            // Succeeds only while a reader has the FIFO open, or waits in open().
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                released_ = true;
                ::close(fd);
            }
            stop_.wait_for(lock, std::chrono::milliseconds(100), [this] { return stopping_; });
        }
    });
}

FifoGuard::~FifoGuard() {
    if (watchdog_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            // Set under the mutex, so the watchdog cannot miss the wake-up between checking the
            // flag and waiting.
            stopping_ = true;
        }
        stop_.notify_all();
        watchdog_.join();
    }
    if (made_)
        QFile::remove(path_);
}

bool makeSparseFile(const QString &path, qint64 size) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.resize(size);
}

PlantedFile::PlantedFile(const QString &what, const QString &path, const QByteArray &content,
                         qint64 limit) {
    if (what == QLatin1String("fifo")) {
        fifo_ = std::make_unique<FifoGuard>(path);
        made_ = fifo_->made();
    } else if (what == QLatin1String("link to a fifo")) {
        const QString pipe = QFileInfo(path).path() + QStringLiteral("/pipe");
        fifo_ = std::make_unique<FifoGuard>(pipe);
        made_ = fifo_->made() && QFile::link(pipe, path);
    } else if (what == QLatin1String("folder")) {
        made_ = QDir().mkdir(path);
    } else if (what == QLatin1String("sparse 2 GB")) {
        // 2 << 30 bytes is 2 GiB. Failing here is reported as unsupported rather than as a failed
        // setup.
        made_ = makeSparseFile(path, qint64(2) << 30);
        unsupported_ = !made_;
    } else {
        // With limit 100, a label starting with "one" gives 101 bytes. Content longer than the
        // size makes no file.
        const qint64 size = limit + (what.startsWith(QLatin1String("one")) ? 1 : 0);
        QFile file(path);
        made_ = content.size() <= size && file.open(QIODevice::WriteOnly) &&
                file.write(content + QByteArray(size - content.size(), ' ')) == size &&
                file.flush();
    }
}
