#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

// Files that are not what a reader expects, for the tests of what reading them does.

// A FIFO at a path while it lives. A reader that opens it waits for a writer: should one do
// so, the guard writes nothing and closes after a while, so that the test ends and fails
// instead of hanging. released() says whether it had to.
class FifoGuard {
public:
    explicit FifoGuard(const QString &path);
    ~FifoGuard();
    FifoGuard(const FifoGuard &) = delete;
    FifoGuard &operator=(const FifoGuard &) = delete;

    bool made() const { return made_; }
    bool released() const { return released_; }

private:
    QString path_;
    bool made_ = false;
    std::atomic<bool> released_{false};
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::thread watchdog_;
};

// A sparse file of the given size (it takes no room on the disk); false when it cannot be
// made.
bool makeSparseFile(const QString &path, qint64 size);

// What a row of a refusal test puts under a name: "fifo", "link to a fifo" (to a FIFO beside
// it), "folder", "sparse 2 GB", or else content padded with blanks to limit bytes, one byte
// more where the row's name starts with "one".
class PlantedFile {
public:
    PlantedFile(const QString &what, const QString &path, const QByteArray &content, qint64 limit);

    bool made() const { return made_; }
    // Not made because the file system cannot hold it: a reason to skip, not to fail.
    bool unsupported() const { return unsupported_; }
    // A reader opened the FIFO and waited there.
    bool readerWaited() const { return fifo_ && fifo_->released(); }

private:
    std::unique_ptr<FifoGuard> fifo_;
    bool made_ = false;
    bool unsupported_ = false;
};
