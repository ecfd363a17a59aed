/*
 * Builds a throwaway account under a temporary folder. It makes home, work, tmp and run folders,
 * with run owner-only, and copies the two default table files into work. start() launches the
 * program with the current environment, minus the per-user XDG, Wayland and X authority variables.
 * It forces the xcb platform on the given display, points HOME, TMPDIR and XDG_RUNTIME_DIR into
 * the account, and uses work as the current directory.
 */
#include "support/UserAccount.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

UserAccount::UserAccount() {
    for (const char *sub : {"home", "work", "tmp", "run"})
        QDir().mkpath(path(QLatin1String(sub)));
    QFile::setPermissions(path(QStringLiteral("run")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const char *table : {"CVFflow.ini", "ZUZRate.ini"})
        QFile::copy(sourceDir() + QStringLiteral("/resources/tables/") + QLatin1String(table),
                    path(QStringLiteral("work/")) + QLatin1String(table));
}

QString UserAccount::path(const QString &sub) const {
    return dir_.path() + QLatin1Char('/') + sub;
}

std::unique_ptr<QProcess> UserAccount::start(const QString &program, const QString &display) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name :
         {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "WAYLAND_DISPLAY", "XAUTHORITY"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
    env.insert(QStringLiteral("TMPDIR"), path(QStringLiteral("tmp")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("run")));
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(env);
    process->setWorkingDirectory(path(QStringLiteral("work")));
    // The program's output goes to the test's own channels. The returned process belongs to the
    // caller, and start() does not wait for it to run.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(program, QStringList());
    return process;
}
