/*
 * Runs the benchmark rows that need a real X server and prints them as table lines with one column
 * per edition, zh and en. Screen finds or starts the server: the user's DISPLAY, or a private Xvfb
 * with the windowlab manager, stopped when Screen is destroyed. Every measurement runs in a child
 * process of this program, with QT_QPA_PLATFORM=xcb and that DISPLAY. rows first asks a child for
 * the OpenGL renderer. It then either prints the start-up rows alone or collects the --xrows
 * results of both editions, prints their lines and ends with the start-up rows.
 */
#include "XDriver.h"

#include "Driver.h"
#include "Measure.h"
#include "XScreen.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

#include <X11/Xlib.h>

namespace XDriver {
namespace {

using namespace Driver;

// Each run starts every ready edition twice, once for "measure" and once for "read", so 7 runs
// mean up to 28 program starts.
constexpr int FirstOpenRuns = 7;

// The X server of the rows: the user's, or a private one at the user's screen size with a
// window manager that frames and focuses windows as a desktop's does.
class Screen {
public:
    Screen() {
        // When no server can be used, missing says why and name stays empty; rows checks name
        // before anything else.
        if (qEnvironmentVariableIsSet("DISPLAY")) {
            name = qEnvironmentVariable("DISPLAY");
            describe(QStringLiteral("the user's display %1").arg(name));
            return;
        }
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            missing = QStringLiteral("no DISPLAY and no Xvfb (scripts/setup.sh installs it)");
            return;
        }
        // With -displayfd 1, Xvfb picks a free display number and writes it to file descriptor 1,
        // its standard output, which readLine reads below.
        server_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"),
                             QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                             QStringLiteral("-screen"), QStringLiteral("0"),
                             QStringLiteral("1024x768x24")});
        QDeadlineTimer deadline(20000);
        // Waits up to 20 s for a whole line and stops early if Xvfb has exited. A server that
        // never printed leaves number empty.
        while (!server_.canReadLine() && !deadline.hasExpired() &&
               server_.state() != QProcess::NotRunning)
            server_.waitForReadyRead(100);
        const QString number = QString::fromLatin1(server_.readLine()).trimmed();
        if (number.isEmpty()) {
            missing = QStringLiteral("Xvfb did not start");
            return;
        }
        // A printed "99" becomes the display name ":99".
        name = QLatin1Char(':') + number;
        QString what = QStringLiteral("Xvfb %1").arg(name);
        const QString manager = QStandardPaths::findExecutable(QStringLiteral("windowlab"));
        if (manager.isEmpty()) {
            what += QStringLiteral(", no window manager (scripts/setup.sh installs windowlab)");
        } else {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("DISPLAY"), name);
            env.insert(QStringLiteral("HOME"), home_.path()); // no menu file of the user's
            wm_.setProcessEnvironment(env);
            wm_.setStandardOutputFile(QProcess::nullDevice());
            wm_.setStandardErrorFile(QProcess::nullDevice());
            wm_.start(manager, {});
            // The description records whether windowlab took the screen within waitForManager's
            // time.
            what += waitForManager() ? QStringLiteral(" with windowlab")
                                     : QStringLiteral(", windowlab (did not start)");
        }
        describe(what);
    }
    ~Screen() {
        // The manager is terminated before the server it is a client of, and each process gets up
        // to 5 s to end.
        for (QProcess *p : {&wm_, &server_}) {
            if (p->state() == QProcess::NotRunning)
                continue;
            p->terminate();
            p->waitForFinished(5000);
        }
    }

    QString name;        // ":N", empty when there is none
    QString description; // what it is, for the table's head
    QString missing;     // why there is none

private:
    // The manager has taken the screen once it shows its task bar.
    bool waitForManager() {
        // Uses its own Xlib connection to poll the root window's children every 50 ms for up to 20
        // s. It succeeds as soon as any child is viewable and gives up early if windowlab has
        // exited.
        Display *x = XOpenDisplay(name.toLatin1().constData());
        if (!x)
            return false;
        bool shown = false;
        for (QDeadlineTimer deadline(20000); !shown && !deadline.hasExpired();) {
            ::Window root = 0, parent = 0, *children = nullptr;
            unsigned count = 0;
            if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) {
                for (unsigned i = 0; i < count && !shown; ++i) {
                    XWindowAttributes a;
                    shown = XGetWindowAttributes(x, children[i], &a) && a.map_state == IsViewable;
                }
                // XQueryTree allocates the children list on every pass, so each pass frees it.
                XFree(children);
            }
            if (!shown)
                QThread::msleep(50);
            if (wm_.state() == QProcess::NotRunning)
                break;
        }
        XCloseDisplay(x);
        return shown;
    }
    void describe(const QString &what) {
        // Connecting here also tests the display. On failure name is cleared, so rows skips; on
        // success the description gains the size, for example "Xvfb :99 with windowlab, screen
        // 1024x768".
        Display *x = XOpenDisplay(name.toLatin1().constData());
        if (!x) {
            missing = QStringLiteral("cannot connect to %1").arg(name);
            name.clear();
            return;
        }
        description = QStringLiteral("%1, screen %2x%3")
                          .arg(what)
                          .arg(DisplayWidth(x, DefaultScreen(x)))
                          .arg(DisplayHeight(x, DefaultScreen(x)));
        XCloseDisplay(x);
    }

    QTemporaryDir home_;
    QProcess server_;
    QProcess wm_;
};

// The moments of one start of the program that opens the recent project through the start
// dialog, in milliseconds from starting the process: "dialog" (its window exposed), "drawn"
// (its pixels on the screen), "click", "shown" (the report's pixels on the screen).
QHash<QByteArray, double> startAndOpen(const Sandbox &sandbox, const QHash<QString, QString> &env,
                                       const char *edition, const char *step) {
    // The child prints lines of the form name, tab, timestamp on XScreen::now's clock, and start
    // is read on that clock just before launch. A timestamp 250,000,000 after start becomes 250
    // ms.
    QProcess process;
    sandbox.prepare(process, env);
    process.setStandardErrorFile(QProcess::nullDevice());
    const std::int64_t start = XScreen::now();
    process.start(self(),
                  {QStringLiteral("--firstopen"), QLatin1String(edition), QLatin1String(step)});
    QHash<QByteArray, double> moments;
    QByteArray out;
    // Reads until a "shown" moment arrives or no output comes for 60 s.
    while (!moments.contains("shown") && process.waitForReadyRead(60000)) {
        out += process.readAllStandardOutput();
        QList<QByteArray> lines = out.split('\n');
        // The piece after the last newline may be incomplete and is left for later. out is never
        // trimmed, so earlier lines are parsed again and insert overwrites them with the same
        // value.
        lines.removeLast(); // not yet whole
        for (const QByteArray &line : lines) {
            const QList<QByteArray> parts = line.split('\t');
            // Lines without exactly one tab, or with a timestamp that is not a positive number,
            // are ignored.
            if (parts.size() == 2 && parts.at(1).toLongLong() > 0)
                moments.insert(parts.at(0), double(parts.at(1).toLongLong() - start) / 1e6);
        }
    }
    // The child gets 30 s to end on its own after its last moment and is killed otherwise.
    if (!process.waitForFinished(30000))
        process.kill();
    process.waitForFinished();
    return moments;
}

// The start of the program as the user has it, each edition in turn, so that a busy moment
// hurts both alike.
void startUpRows(const QHash<QString, QString> &env) {
    Sandbox sandboxes[2];
    const char *editions[2] = {"zh", "en"};
    bool ready[2] = {};
    for (int e = 0; e < 2; ++e) {
        // Runs one --firstopen step in this edition's sandbox and succeeds when its results
        // contain "reference". The result of "prepare" is ignored, but an edition is used only if
        // "reference" and "dialog" both succeed.
        const auto step = [&](const char *name) {
            return results(self(),
                           {QStringLiteral("--firstopen"), editions[e], QLatin1String(name)}, env,
                           &sandboxes[e])
                .contains(QStringLiteral("reference"));
        };
        step("prepare");
        ready[e] = step("reference") && step("dialog");
    }
    QList<double> shown[2], exposed[2], drawn[2], read[2];
    // The editions alternate within each run, so zh and en starts follow each other.
    for (int i = 0; i < FirstOpenRuns; ++i)
        for (int e = 0; e < 2; ++e) {
            if (!ready[e])
                continue;
            // The "measure" start supplies "shown" and "dialog". The "read" start supplies
            // "drawn", and the time from "click" to "shown".
            const QHash<QByteArray, double> atOnce =
                startAndOpen(sandboxes[e], env, editions[e], "measure");
            if (atOnce.contains("shown"))
                shown[e] << atOnce.value("shown");
            if (atOnce.contains("dialog"))
                exposed[e] << atOnce.value("dialog");
            const QHash<QByteArray, double> reading =
                startAndOpen(sandboxes[e], env, editions[e], "read");
            if (reading.contains("drawn"))
                drawn[e] << reading.value("drawn");
            if (reading.contains("shown") && reading.contains("click"))
                read[e] << reading.value("shown") - reading.value("click");
        }
    // An edition with no samples, for example one that was not ready, gets -1 instead of a median.
    const auto median = [](const QList<double> &s) {
        return s.isEmpty() ? -1.0 : Measure::median(s);
    };
    line(QStringLiteral("first open after start-up"), duration(median(shown[0])),
         duration(median(shown[1])),
         QStringLiteral("process start until the recent project's page shows, %1 starts")
             .arg(FirstOpenRuns));
    line(QStringLiteral("  of which until the start dialog shows"), duration(median(exposed[0])),
         duration(median(exposed[1])), QStringLiteral("its clicks follow at once"));
    line(QStringLiteral("start to start dialog drawn"), duration(median(drawn[0])),
         duration(median(drawn[1])),
         QStringLiteral("process start until the screen shows its pixels, no clicks before"));
    line(QStringLiteral("click to report shown, dialog read"), duration(median(read[0])),
         duration(median(read[1])),
         QStringLiteral("the same clicks 1.5 s after the dialog is drawn, until the page shows"));
    std::fflush(stdout);
}

} // namespace

void rows(bool startUpOnly) {
    // screen lives until rows returns, so a private Xvfb and its manager outlast every child
    // started below.
    Screen screen;
    std::printf("\nOn an X server: ");
    if (screen.name.isEmpty()) {
        std::printf("skipped, %s.\n", qPrintable(screen.missing));
        std::fflush(stdout);
        return;
    }
    const QHash<QString, QString> env{{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
                                      {QStringLiteral("DISPLAY"), screen.name}};
    QString renderer;
    {
        Sandbox sandbox;
        QProcess process;
        sandbox.prepare(process, env);
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(self(), {QStringLiteral("--opengl")});
        process.waitForFinished(60000);
        renderer = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }
    if (startUpOnly) {
        std::printf("%s; OpenGL: %s. Load average now: %s.\n\n", qPrintable(screen.description),
                    qPrintable(renderer.isEmpty() ? "-" : renderer), qPrintable(loadAverage()));
        startUpRows(env);
        return;
    }
    // Each edition's in-program rows run in their own child on the same display, one after the
    // other.
    const QHash<QString, double> zh = results(self(), {QStringLiteral("--xrows"), "zh"}, env);
    const QHash<QString, double> en = results(self(), {QStringLiteral("--xrows"), "en"}, env);
    // The window and view sizes in the heading come from the zh results only.
    std::printf("%s; OpenGL: %s.\nThe main window fills the screen (%dx%d with its frame); its "
                "report view (%dx%d) shows\nthe flow and PHF rows. Keys and clicks go through "
                "XTest; the time runs until the X\nserver's pixels of the area are those it "
                "shows once settled. Load average now: %s.\n\n",
                qPrintable(screen.description), qPrintable(renderer.isEmpty() ? "-" : renderer),
                int(zh.value(QStringLiteral("x_main_width"))),
                int(zh.value(QStringLiteral("x_main_height"))),
                int(zh.value(QStringLiteral("x_view_width"))),
                int(zh.value(QStringLiteral("x_view_height"))), qPrintable(loadAverage()));
    // A key missing from an edition's results becomes -1 in that column.
    const auto row = [&](const char *key, const QString &what, const QString &note = {}) {
        line(what, duration(zh.value(QLatin1String(key), -1)),
             duration(en.value(QLatin1String(key), -1)), note);
    };
    row("x_key_shown", QStringLiteral("key to report shown"),
        QStringLiteral("flow keystroke until the screen shows the new page"));
    row("x_commit_shown", QStringLiteral("commit to report shown"),
        QStringLiteral("PHF + Enter until the screen shows the new page"));
    row("x_labels_shown", QStringLiteral("labels after a commit"),
        QStringLiteral("PHF + Enter until the result labels show the new values"));
    row("x_open_shown", QStringLiteral("open to report shown"),
        QStringLiteral("recent file clicked in the File menu until its page shows"));
    row("x_key20_shown", QStringLiteral("key to report shown, 20 windows"),
        QStringLiteral("as above in the last of 20 operational windows"));
    const auto percent = [](const QHash<QString, double> &m, const char *key) {
        return m.contains(QLatin1String(key))
                   ? QString::number(m.value(QLatin1String(key)), 'f', 1) + QStringLiteral(" %")
                   : QStringLiteral("-");
    };
    line(QStringLiteral("idle processor, 20 windows"), percent(zh, "x_idle20_cpu"),
         percent(en, "x_idle20_cpu"),
         QStringLiteral("program and web processes over 5 s; with 1 window %1 / %2")
             .arg(percent(zh, "x_idle1_cpu"), percent(en, "x_idle1_cpu")));
    // Spreads the PSS growth from one window to x_windows windows over the windows added. With
    // x_pss1 400000, x_pss20 970000 and 20 windows, that is 570000 / 19 = 30000 per window, in the
    // child's units, before mebibytes formats it. With one window or fewer the column shows "-".
    const auto pssPerWindow = [](const QHash<QString, double> &m) {
        const double windows = m.value(QStringLiteral("x_windows"));
        return windows > 1 ? mebibytes((m.value(QStringLiteral("x_pss20")) -
                                        m.value(QStringLiteral("x_pss1"))) /
                                       (windows - 1))
                           : QStringLiteral("-");
    };
    line(QStringLiteral("per additional analysis window (PSS)"), pssPerWindow(zh), pssPerWindow(en),
         QStringLiteral("program and web processes, from 1 to 20 windows"));
    row("x_switch_shown", QStringLiteral("window switch to report shown"),
        QStringLiteral("a window below brought up until its page shows (zh: Window menu, en: "
                       "Ctrl+Tab)"));
    std::fflush(stdout);

    // The start-up rows follow the in-program rows and start their own children in fresh
    // sandboxes.
    startUpRows(env);
}

} // namespace XDriver
