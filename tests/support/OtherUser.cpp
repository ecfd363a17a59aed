/*
 * Lets tests act as user OtherUser::Id. runAs() drops the groups, the group and the user in the
 * child before the program starts. ReachableFolder makes a temporary folder under the system temp
 * path, /var/tmp or /tmp, tried in that order, skipping any base that user could not pass through.
 */
#include "support/OtherUser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every folder from the root down to this one lets others pass.
bool othersCanReach(const QString &folder) {
    QString path = QDir(folder).canonicalPath();
    if (path.isEmpty())
        return false;
    for (;;) {
        struct stat st {};
        // The root's own bit is checked too, because the test for "/" comes after it.
        if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !(st.st_mode & S_IXOTH))
            return false;
        if (path == QLatin1String("/"))
            return true;
        path = QFileInfo(path).path();
    }
}

} // namespace

namespace OtherUser {

bool available() {
    return ::geteuid() == 0;
}

void runAs(QProcess &process) {
    process.setChildProcessModifier([] {
        // Groups and group go before the user: once setuid drops root, the other two calls would
        // be refused.
        if (::setgroups(0, nullptr) != 0 || ::setgid(Id) != 0 || ::setuid(Id) != 0)
            ::_exit(126);
    });
}

} // namespace OtherUser

ReachableFolder::ReachableFolder(Mode mode) {
    for (const QString &base :
         {QDir::tempPath(), QStringLiteral("/var/tmp"), QStringLiteral("/tmp")}) {
        // Only root runs anything as that user.
        if (OtherUser::available() && !othersCanReach(base))
            continue;
        auto dir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/vantora-shared-XXXXXX"));
        // The sticky bit in 01777 lets every user create files there but remove only their own.
        const mode_t bits = mode == Mode::Shared ? 01777 : 0755;
        if (dir->isValid() && ::chmod(QFile::encodeName(dir->path()).constData(), bits) == 0) {
            dir_ = std::move(dir);
            return;
        }
    }
}
