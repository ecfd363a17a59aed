// The benchmark of both editions: run scripts/bench.sh. Without arguments this is the driver:
// it starts itself once per edition for the in-process rows, the editions and the minimal
// MDI program for the start-up, and prints one table of medians.
#include "Measure.h"
#include "Rows.h"
#include "StartUp.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <cstring>

namespace {

constexpr int StartRuns = 7;

// Where the runtime folders (which hold the reports) are made: in memory, as a desktop's
// /run/user/<uid> is, where the system offers it.
QString runtimeParent() {
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                     : QDir::tempPath();
}

// A fresh working folder with the default tables and pictures, its own runtime, temporary
// and data folders, for each process the driver starts. The reports' pictures are also where
// the reports point, as in an installed program.
class Sandbox {
public:
    Sandbox() {
        QDir(dir_.path()).mkpath(QStringLiteral("work"));
        QDir(dir_.path()).mkpath(QStringLiteral("data/RUVA/Img"));
        QFile::setPermissions(runtime_.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (const char *file : {"tables/CVFflow.ini", "tables/ZUZRate.ini", "pictures/QRN.gif",
                                 "pictures/qrn_logo_s.gif"}) {
            const QString from = QStringLiteral(VANTORA_SOURCE_DIR "/resources/") + file;
            QFile::copy(from, path(QStringLiteral("work/") + QFileInfo(from).fileName()));
            if (QByteArray(file).startsWith("pictures/"))
                QFile::copy(from,
                            path(QStringLiteral("data/RUVA/Img/") + QFileInfo(from).fileName()));
        }
    }
    QString path(const QString &name) const { return dir_.path() + QLatin1Char('/') + name; }

    void prepare(QProcess &process) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
        env.insert(QStringLiteral("TMPDIR"), dir_.path());
        if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(path(QStringLiteral("work")));
    }

private:
    QTemporaryDir dir_;
    QTemporaryDir runtime_{runtimeParent() + QStringLiteral("/vantora-bench-XXXXXX")};
};

QString self() {
    return QCoreApplication::applicationFilePath();
}

// Runs a child to its end and reads its "key\tvalue" lines.
QHash<QString, double> results(const QString &program, const QStringList &arguments) {
    Sandbox sandbox;
    QProcess process;
    sandbox.prepare(process);
    process.start(program, arguments);
    if (!process.waitForFinished(300000))
        process.kill();
    // The engine's chatter stays out of the table; the benchmark's own notes and a failure's
    // last words do not.
    const QList<QByteArray> errors = process.readAllStandardError().split('\n');
    const bool failed = process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0;
    for (qsizetype i = 0; i < errors.size(); ++i)
        if (errors.at(i).startsWith("bench:") || (failed && i >= errors.size() - 10))
            std::fprintf(stderr, "%s\n", errors.at(i).constData());
    QHash<QString, double> values;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() == 2)
            values.insert(QString::fromUtf8(parts.at(0)), parts.at(1).toDouble());
    }
    return values;
}

// Milliseconds from starting a program until it says its window is shown.
double startUp(const QString &program, const QStringList &arguments) {
    Sandbox sandbox;
    QProcess process;
    sandbox.prepare(process);
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    double ms = -1;
    while (process.state() != QProcess::NotRunning && process.waitForReadyRead(60000)) {
        if (process.readAllStandardOutput().contains("shown")) {
            ms = double(timer.nsecsElapsed()) / 1e6;
            break;
        }
    }
    if (!process.waitForFinished(30000))
        process.kill();
    process.waitForFinished();
    return ms;
}

QString duration(double ms) {
    if (ms < 0)
        return QStringLiteral("-");
    if (ms < 0.1)
        return QString::number(ms * 1000, 'f', 2) + QStringLiteral(" µs");
    if (ms < 10)
        return QString::number(ms, 'f', 2) + QStringLiteral(" ms");
    return QString::number(ms, 'f', 1) + QStringLiteral(" ms");
}

QString mebibytes(double kib) {
    return QString::number(kib / 1024, 'f', 1) + QStringLiteral(" MiB");
}

void line(const QString &what, const QString &zh, const QString &en, const QString &note = {}) {
    std::printf("%-44s %14s %14s   %s\n", qPrintable(what), qPrintable(zh), qPrintable(en),
                qPrintable(note));
}

// The load average over the last minute: the figures mean little on a busy machine.
QString loadAverage() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().split(' ').value(0))
                                       : QStringLiteral("unknown");
}

int drive() {
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen"));
    std::printf("Vantora benchmark: release build, platform %s, medians of repeated runs.\n"
                "The rows up to the print preview time the program's own work on its "
                "user-interface\nthread; the rows \"... to report shown\" run until the "
                "report view has painted the\npage with the new values.\n",
                qPrintable(platform));
    std::printf("Runtime folders (reports, chart picture): %s/vantora-bench-*, file system %s.\n",
                qPrintable(runtimeParent()),
                QStorageInfo(runtimeParent()).fileSystemType().constData());
    std::printf("Load average at the start: %s on %d processors.\n\n", qPrintable(loadAverage()),
                QThread::idealThreadCount());
    line(QString(), QStringLiteral("Vantora"), QStringLiteral("enVantora"));
    std::fflush(stdout);
    const QHash<QString, double> zh = results(self(), {QStringLiteral("--rows"), "zh"});
    const QHash<QString, double> en = results(self(), {QStringLiteral("--rows"), "en"});
    const auto row = [&](const char *key, const QString &what, const QString &note = {}) {
        line(what, duration(zh.value(QLatin1String(key), -1)),
             duration(en.value(QLatin1String(key), -1)), note);
    };
    row("model", QStringLiteral("model alone"), QStringLiteral("2000 calls per run, 31 runs"));
    row("report", QStringLiteral("report write (page + file)"));
    row("chart", QStringLiteral("chart redraw with its bitmap"));
    row("bitmap", QStringLiteral("  of which the bitmap save"));
    row("commit", QStringLiteral("one committed input (PHF + Enter)"),
        QStringLiteral("the Enter key, operational window"));
    row("keystroke", QStringLiteral("one keystroke in the flow field"));
    row("open", QStringLiteral("opening a project file"), QStringLiteral("OpenProjectFile"));
    row("key_shown", QStringLiteral("key to report shown"),
        QStringLiteral("flow keystroke until the view's pixels show the new page"));
    row("commit_shown", QStringLiteral("commit to report shown"),
        QStringLiteral("PHF + Enter until the view's pixels show the new page"));
    row("open_shown", QStringLiteral("open to report shown"),
        QStringLiteral("OpenProjectFile until the new view shows the file's page"));
    row("preview", QStringLiteral("print preview until its page shows"),
        QStringLiteral("operational report, one page"));
    std::fflush(stdout);

    // Start-up: the three programs in turn, so that a busy moment hurts all alike.
    const QString mdi =
        QCoreApplication::applicationDirPath() + QStringLiteral("/bench_minimal_mdi");
    QList<double> zhStart, enStart, mdiStart;
    for (int i = 0; i < StartRuns; ++i) {
        zhStart << startUp(self(), {QStringLiteral("--startup"), "zh"});
        enStart << startUp(self(), {QStringLiteral("--startup"), "en"});
        mdiStart << startUp(mdi, {});
    }
    const double zhMs = Measure::median(zhStart);
    const double enMs = Measure::median(enStart);
    const double mdiMs = Measure::median(mdiStart);
    line(QStringLiteral("start-up to the main window shown"), duration(zhMs), duration(enMs),
         QStringLiteral("minimal MDI program: ") + duration(mdiMs));
    line(QStringLiteral("  ratio to the minimal MDI program"),
         QString::number(zhMs / mdiMs, 'f', 1) + QStringLiteral(" x"),
         QString::number(enMs / mdiMs, 'f', 1) + QStringLiteral(" x"),
         QStringLiteral("%1 starts each").arg(StartRuns));
    std::fflush(stdout);

    const QHash<QString, double> zhMem = results(self(), {QStringLiteral("--memory"), "zh"});
    const QHash<QString, double> enMem = results(self(), {QStringLiteral("--memory"), "en"});
    const auto memory = [](const QHash<QString, double> &m, const char *key) {
        return mebibytes(m.value(QLatin1String(key)));
    };
    const auto perWindow = [](const QHash<QString, double> &m, const char *after,
                              const char *before) {
        const double n = m.value(QStringLiteral("windows"), 1);
        return mebibytes((m.value(QLatin1String(after)) - m.value(QLatin1String(before))) / n);
    };
    line(QStringLiteral("resident memory after start"), memory(zhMem, "rss_start"),
         memory(enMem, "rss_start"), QStringLiteral("the program's process"));
    line(QStringLiteral("  its web engine processes"), memory(zhMem, "rss_start_helpers"),
         memory(enMem, "rss_start_helpers"));
    line(QStringLiteral("per additional analysis window"),
         perWindow(zhMem, "rss_windows", "rss_start"), perWindow(enMem, "rss_windows", "rss_start"),
         QStringLiteral("mean of 3 windows"));
    line(QStringLiteral("  its web engine processes"),
         perWindow(zhMem, "rss_windows_helpers", "rss_start_helpers"),
         perWindow(enMem, "rss_windows_helpers", "rss_start_helpers"));
    // Proportional sizes count a page shared by n processes as 1/n in each: they add up.
    const auto pssPerWindow = [](const QHash<QString, double> &m, bool program, bool web) {
        const double n = m.value(QStringLiteral("pss_windows"), 1);
        double kib = 0;
        if (program)
            kib += m.value(QStringLiteral("pss_last")) - m.value(QStringLiteral("pss_first"));
        if (web)
            kib += m.value(QStringLiteral("pss_helpers_last")) -
                   m.value(QStringLiteral("pss_helpers_first"));
        return mebibytes(kib / n);
    };
    line(QStringLiteral("per additional analysis window (PSS)"), pssPerWindow(zhMem, true, true),
         pssPerWindow(enMem, true, true),
         QStringLiteral("program and web processes, windows 2 to %1")
             .arg(int(zhMem.value(QStringLiteral("pss_windows"), 1)) + 1));
    line(QStringLiteral("  of which the program"), pssPerWindow(zhMem, true, false),
         pssPerWindow(enMem, true, false));
    line(QStringLiteral("  of which the web engine processes"), pssPerWindow(zhMem, false, true),
         pssPerWindow(enMem, false, true));
    return 0;
}

Edition editionOf(const char *name) {
    return std::strcmp(name, "en") == 0 ? Edition::English : Edition::Chinese;
}

} // namespace

int main(int argc, char **argv) {
    if (argc == 3 && std::strcmp(argv[1], "--rows") == 0)
        return Rows::run(argc, argv, editionOf(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--startup") == 0)
        return StartUp::shown(argc, argv, editionOf(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--memory") == 0)
        return StartUp::memory(argc, argv, editionOf(argv[2]));
    QCoreApplication app(argc, argv);
    return drive();
}
