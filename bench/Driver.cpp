/*
 * Gives each child process of the benchmark its own set of temporary folders and environment, runs
 * it to its end, turns its "key\tvalue" output lines into a hash and formats the figures and lines
 * of the printed table. A Sandbox owns two temporary folders that are deleted when it is
 * destroyed, so a child's reports and files last only as long as its sandbox. prepare() must be
 * called on a process before it is started.
 */
#include "Driver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <memory>

namespace Driver {

// /dev/shm is chosen when it exists, else the system temporary folder.
QString runtimeParent() {
    // In memory, as a desktop's /run/user/<uid> is, where the system offers it.
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                     : QDir::tempPath();
}

// QTemporaryDir replaces the XXXXXX with a unique name; dir_ is declared first, so it is made
// before runtime_, in the default temporary folder.
Sandbox::Sandbox() : runtime_(runtimeParent() + QStringLiteral("/vantora-bench-XXXXXX")) {
    QDir(dir_.path()).mkpath(QStringLiteral("work"));
    QDir(dir_.path()).mkpath(QStringLiteral("data/RUVA/Img"));
    // Owner-only access, as the XDG base directory rules require of a runtime folder.
    QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // All four files go into work, the children's working folder; the two pictures also go under
    // data/RUVA/Img, which prepare makes the children's XDG_DATA_HOME.
    for (const char *file : {"tables/CVFflow.ini", "tables/ZUZRate.ini", "pictures/QRN.gif",
                             "pictures/qrn_logo_s.gif"}) {
        const QString from = QStringLiteral(VANTORA_SOURCE_DIR "/resources/") + file;
        QFile::copy(from, path(QStringLiteral("work/") + QFileInfo(from).fileName()));
        if (QByteArray(file).startsWith("pictures/"))
            QFile::copy(from, path(QStringLiteral("data/RUVA/Img/") + QFileInfo(from).fileName()));
    }
}

QString Sandbox::path(const QString &name) const {
    return dir_.path() + QLatin1Char('/') + name;
}

// Order matters: the sandbox's own variables come first, the offscreen platform only where the
// caller's environment sets none, and extra last, so extra overrides both.
void Sandbox::prepare(QProcess &process, const QHash<QString, QString> &extra) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
    env.insert(QStringLiteral("TMPDIR"), dir_.path());
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (auto i = extra.begin(); i != extra.end(); ++i)
        env.insert(i.key(), i.value());
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(path(QStringLiteral("work")));
}

QString self() {
    return QCoreApplication::applicationFilePath();
}

QHash<QString, double> results(const QString &program, const QStringList &arguments,
                               const QHash<QString, QString> &environment, const Sandbox *sandbox) {
    // own keeps a sandbox made here alive until the child has finished and its output is read; its
    // folders are deleted on return.
    std::unique_ptr<Sandbox> own;
    if (!sandbox)
        sandbox = (own = std::make_unique<Sandbox>()).get();
    QProcess process;
    sandbox->prepare(process, environment);
    process.start(program, arguments);
    // The child gets 15 minutes before it is killed.
    if (!process.waitForFinished(900000))
        process.kill();
    // The engine's chatter stays out of the table; the benchmark's own notes and a failure's
    // last words do not.
    const QList<QByteArray> errors = process.readAllStandardError().split('\n');
    const bool failed = process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0;
    // Example: a failed child with 25 lines of error output shows indices 15 to 24, plus any
    // earlier line that starts with "bench:".
    for (qsizetype i = 0; i < errors.size(); ++i)
        if (errors.at(i).startsWith("bench:") || (failed && i >= errors.size() - 10))
            std::fprintf(stderr, "%s\n", errors.at(i).constData());
    QHash<QString, double> values;
    // Only lines with exactly one tab count; a value that does not parse becomes 0, and a repeated
    // key keeps its last value.
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() == 2)
            values.insert(QString::fromUtf8(parts.at(0)), parts.at(1).toDouble());
    }
    return values;
}

QString mebibytes(double kib) {
    return QString::number(kib / 1024, 'f', 1) + QStringLiteral(" MiB");
}

// Examples: 0.05 gives "50.00 µs", 3.14159 gives "3.14 ms", 123.46 gives "123.5 ms", and any
// negative value, the mark of a missing result, gives "-".
QString duration(double ms) {
    if (ms < 0)
        return QStringLiteral("-");
    if (ms < 0.1)
        return QString::number(ms * 1000, 'f', 2) + QStringLiteral(" µs");
    if (ms < 10)
        return QString::number(ms, 'f', 2) + QStringLiteral(" ms");
    return QString::number(ms, 'f', 1) + QStringLiteral(" ms");
}

void line(const QString &what, const QString &zh, const QString &en, const QString &note) {
    // Columns of 44, 14 and 14 characters; a longer text pushes the rest of its line to the right.
    std::printf("%-44s %14s %14s   %s\n", qPrintable(what), qPrintable(zh), qPrintable(en),
                qPrintable(note));
    // Flushed at once, so each row appears as soon as it is known even when stdout is a pipe or
    // file.
    std::fflush(stdout);
}

QString loadAverage() {
    QFile f(QStringLiteral("/proc/loadavg"));
    // The first field of /proc/loadavg is the one-minute average; "unknown" where the file cannot
    // be read.
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().split(' ').value(0))
                                       : QStringLiteral("unknown");
}

} // namespace Driver
