#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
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
