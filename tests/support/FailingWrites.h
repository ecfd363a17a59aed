#pragma once

#include <QString>
#include <QTemporaryDir>

#include <sys/resource.h>

// Real conditions under which a write fails, for the tests of what a failed save does.

// While it lives, this process cannot make a file longer than the given size: a write past
// it fails with EFBIG ("File too large") instead of ending the process (SIGXFSZ ignored).
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    struct rlimit old_ {};
    void (*oldHandler_)(int) = nullptr;
};

// A 64 KiB tmpfs mounted on a fresh folder while it lives. Mounting needs root (and a
// system that lets root mount); mounted() says whether it worked.
class TinyDisk {
public:
    TinyDisk();
    ~TinyDisk();
    TinyDisk(const TinyDisk &) = delete;
    TinyDisk &operator=(const TinyDisk &) = delete;

    bool mounted() const { return mounted_; }
    QString path() const { return dir_.path(); }
    // Takes every free byte left, so that the next write fails with ENOSPC.
    void fill() const;

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};
