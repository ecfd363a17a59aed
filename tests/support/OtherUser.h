#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

class QProcess;

// The unprivileged user 65534, for the cases another local user makes.
namespace OtherUser {

inline constexpr unsigned Id = 65534;

// True when this process can act as that user (it runs as root).
bool available();
// Makes the process run as that user (only when available()).
void runAs(QProcess &process);

} // namespace OtherUser

// A fresh folder that user 65534 can reach (when this process can act as that user), as a
// shared /tmp is. A private TMPDIR (mode 0700) is not reachable: the folder then goes under
// /var/tmp or /tmp. Mode 0755 (1777 when shared), removed with its contents at the end.
class ReachableFolder {
public:
    enum class Mode { Readable, Shared };
    explicit ReachableFolder(Mode mode = Mode::Readable);

    bool isValid() const { return dir_ && dir_->isValid(); }
    QString path() const { return isValid() ? dir_->path() : QString(); }

private:
    std::unique_ptr<QTemporaryDir> dir_;
};
