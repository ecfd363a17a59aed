#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A real mount that never answers, as a network share that went away: every look-up of a
// path under it waits until the mount ends. Needs root and /dev/fuse; unsupported() says why
// not otherwise. Ending it (release() or the destructor) fails every waiting call and
// detaches the mount, so that nothing of the test hangs on it.
class HungMount {
public:
    HungMount();
    ~HungMount();
    HungMount(const HungMount &) = delete;
    HungMount &operator=(const HungMount &) = delete;

    // Why it could not be mounted; empty once mounted.
    const QString &unsupported() const { return unsupported_; }
    // A path under the mount; looking it up waits.
    QString path(const QString &name) const;
    void release();
    // The process that holds the mount; killing it from any thread fails every waiting call.
    qint64 serverPid() const { return server_.processId(); }

private:
    QTemporaryDir dir_;
    QString mountPoint_;
    QProcess server_;
    QString unsupported_;
    bool mounted_ = false;
};
