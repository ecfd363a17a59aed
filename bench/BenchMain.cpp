// The benchmark of both editions: run scripts/bench.sh. Without arguments this is the driver:
// it starts itself once per edition for the in-process rows, the editions and the minimal
// MDI program for the start-up, and prints one table of medians. With --xstart it prints only
// the rows of the program's start on an X server.
#include "Driver.h"
#include "Measure.h"
#include "Rows.h"
#include "StartUp.h"
#ifdef VANTORA_BENCH_X11
#include "XDriver.h"
#include "XRows.h"
#endif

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

using namespace Driver;

// Starts per program for the start-up rows; an odd count makes the median the middle sample
// itself, the 4th of 7 once sorted.
constexpr int StartRuns = 7;

// Milliseconds from starting a program until it says its window is shown.
double startUp(const QString &program, const QStringList &arguments) {
    // A fresh sandbox per start, so no start finds the reports or settings an earlier start left
    // behind.
    Sandbox sandbox;
    QProcess process;
    sandbox.prepare(process);
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    double ms = -1;
    // Each wait allows 60 s for more output; if the program ends or falls silent without writing
    // "shown", ms stays -1, which duration() prints as "-".
    while (process.state() != QProcess::NotRunning && process.waitForReadyRead(60000)) {
        if (process.readAllStandardOutput().contains("shown")) {
            ms = double(timer.nsecsElapsed()) / 1e6;
            break;
        }
    }
    // The program gets 30 s to end by itself after reporting; after a kill the second wait
    // collects it before the sandbox folders are removed.
    if (!process.waitForFinished(30000))
        process.kill();
    process.waitForFinished();
    return ms;
}

int drive() {
    // The same default that Sandbox::prepare gives the children, so the header names the platform
    // they really ran on.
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
    // The Chinese edition's rows run to their end before the English edition's start, each child
    // in its own fresh sandbox because no sandbox is passed.
    const QHash<QString, double> zh = results(self(), {QStringLiteral("--rows"), "zh"});
    const QHash<QString, double> en = results(self(), {QStringLiteral("--rows"), "en"});
    // A key the child never reported becomes -1 and so "-" in its column, rather than a misleading
    // 0.
    const auto row = [&](const char *key, const QString &what, const QString &note = {}) {
        line(what, duration(zh.value(QLatin1String(key), -1)),
             duration(en.value(QLatin1String(key), -1)), note);
    };
    row("model", QStringLiteral("model alone"), QStringLiteral("2000 calls per run, 31 runs"));
    row("report", QStringLiteral("report write (page + file)"));
    row("chart", QStringLiteral("chart redraw with its bitmap"));
    // Indented rows break down the row above them and are not added to the totals.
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
    // The three programs alternate within each round instead of running in blocks, so a slow
    // stretch of the machine falls on all three.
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
    // Example: medians of 350 ms for the edition and 100 ms for the minimal program print "3.5 x".
    line(QStringLiteral("  ratio to the minimal MDI program"),
         QString::number(zhMs / mdiMs, 'f', 1) + QStringLiteral(" x"),
         QString::number(enMs / mdiMs, 'f', 1) + QStringLiteral(" x"),
         QStringLiteral("%1 starts each").arg(StartRuns));
    std::fflush(stdout);

    const QHash<QString, double> zhMem = results(self(), {QStringLiteral("--memory"), "zh"});
    const QHash<QString, double> enMem = results(self(), {QStringLiteral("--memory"), "en"});
    // A missing key reads as 0 KiB and prints "0.0 MiB".
    const auto memory = [](const QHash<QString, double> &m, const char *key) {
        return mebibytes(m.value(QLatin1String(key)));
    };
    // The growth from before to after, spread over the windows opened. Example: rss_start 200000
    // KiB, rss_windows 260000 KiB and windows 3 give 20000 KiB, printed as "19.5 MiB"; a child
    // that reports no window count is taken as one window.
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
        // The count of windows measured after the first; the note's "windows 2 to n+1" uses it, so
        // with 3 it reads "windows 2 to 4".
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
#ifdef VANTORA_BENCH_X11
    // The X server's rows come last, after the table's in-process, start-up and memory rows.
    XDriver::rows();
#else
    std::printf("\nOn an X server: skipped, built without Xlib, XTest, DAMAGE or MIT-SHM.\n");
#endif
    return 0;
}

// Any name other than "en" selects the Chinese edition.
Edition editionOf(const char *name) {
    return std::strcmp(name, "en") == 0 ? Edition::English : Edition::Chinese;
}

} // namespace

// argv picks the role: a child of the driver in one of the measuring modes, or the driver itself;
// the child modes get argc and argv and no application is created here for them.
int main(int argc, char **argv) {
    // Each mode needs its exact argument count; anything else, bare start included, falls through
    // to the driver.
    if (argc == 3 && std::strcmp(argv[1], "--rows") == 0)
        return Rows::run(argc, argv, editionOf(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--startup") == 0)
        return StartUp::shown(argc, argv, editionOf(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--memory") == 0)
        return StartUp::memory(argc, argv, editionOf(argv[2]));
#ifdef VANTORA_BENCH_X11
    if (argc == 3 && std::strcmp(argv[1], "--xrows") == 0)
        return XRows::run(argc, argv, editionOf(argv[2]));
    if (argc == 4 && std::strcmp(argv[1], "--firstopen") == 0)
        return XRows::firstOpen(argc, argv, editionOf(argv[2]), argv[3]);
    if (argc == 2 && std::strcmp(argv[1], "--opengl") == 0)
        return XRows::openGL(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "--xstart") == 0) {
        // Only the start-up rows on the X server.
        QCoreApplication app(argc, argv);
        XDriver::rows(true);
        return 0;
    }
#endif
    // The driver needs an application object because self() and the minimal program's path are
    // read from it.
    QCoreApplication app(argc, argv);
    return drive();
}
