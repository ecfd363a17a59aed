/*
 * Provides a mount point whose file system never answers, served by a helper process that gets the
 * mount point as its argument. The constructor checks for root and /dev/fuse, then reads the
 * helper's output, waiting up to 30 seconds per read, until a line ends. Only the line "mounted"
 * counts as success; anything else becomes the reason in unsupported(). release() kills the
 * helper, then lazily detaches the mount, and a second call finds nothing left to do.
 */
#include "support/HungMount.h"

#include <QDir>

#include <sys/mount.h>
#include <unistd.h>

HungMount::HungMount() {
    if (::geteuid() != 0) {
        unsupported_ = QStringLiteral("only root can mount a file system that never answers");
        return;
    }
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
        unsupported_ = QStringLiteral("no /dev/fuse to mount a file system that never answers");
        return;
    }
    mountPoint_ = dir_.path() + QStringLiteral("/share");
    QDir().mkpath(mountPoint_);
    server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server_.start(QStringLiteral(HUNGMOUNT_HELPER), {mountPoint_});
    QByteArray said;
    while (!said.contains('\n') && server_.waitForReadyRead(30000))
        said += server_.readAll();
    if (said.trimmed() == "mounted") {
        mounted_ = true;
        return;
    }
    // An empty reply means the helper wrote nothing before the wait ended.
    unsupported_ = said.isEmpty() ? QStringLiteral("the mount helper said nothing")
                                  : QString::fromLocal8Bit(said.trimmed());
    release();
}

HungMount::~HungMount() {
    release();
}

QString HungMount::path(const QString &name) const {
    return mountPoint_ + QLatin1Char('/') + name;
}

void HungMount::release() {
    if (server_.state() != QProcess::NotRunning) {
        server_.kill(); // its end fails every call that waits on the mount
        server_.waitForFinished(30000);
    }
    if (mounted_)
        ::umount2(QFile::encodeName(mountPoint_).constData(), MNT_DETACH);
    mounted_ = false;
}
