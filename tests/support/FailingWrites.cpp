/*
 * Sets up two real write failures for tests. FileSizeLimit lowers only the soft file-size limit of
 * this process and ignores SIGXFSZ, and its destructor puts both back. TinyDisk mounts a small
 * tmpfs over its temporary folder, and fill() writes into it until no byte is left.
 */
#include "support/FailingWrites.h"

#include <QFile>

#include <csignal>
#include <sys/mount.h>
#include <unistd.h>

FileSizeLimit::FileSizeLimit(qint64 bytes) {
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    struct rlimit limit = old_;
    // Only the soft limit changes and the hard one stays, so the destructor may raise the soft
    // limit back without privilege.
    limit.rlim_cur = rlim_t(bytes);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        qFatal("cannot limit the file size");
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
}

TinyDisk::TinyDisk() {
    if (::geteuid() == 0 && dir_.isValid())
        mounted_ = ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0,
                           "size=64k,mode=0700") == 0;
}

TinyDisk::~TinyDisk() {
    if (mounted_)
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

void TinyDisk::fill() const {
    QFile filler(path() + QStringLiteral("/filler"));
    // Unbuffered, so each write reaches the file system at once and each loop stops at the first
    // write that fails.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        qFatal("cannot fill the disk");
    const QByteArray block(512, 'f');
    while (filler.write(block) > 0) {
    }
    // What is left is smaller than a block.
    while (filler.write("f", 1) > 0) {
    }
}
