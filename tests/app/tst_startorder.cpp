#include "app/StartDialog.h"
#include "support/TestSupport.h"
#include "support/UserAccount.h"
#include "support/XServer.h"

#ifdef VANTORA_X11
#include "X11Windows.h"
#endif

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>

#include <memory>
#include <optional>

#ifdef VANTORA_X11
// After Qt's headers: Xlib's macros (None, Bool) would bend them.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#endif

namespace {

// Whether the web engine has begun to start in the program: its first threads, made on the
// interface thread's call that starts it, before its processes.
bool engineStarting(qint64 pid) {
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks + QLatin1Char('/') + task + QStringLiteral("/comm"));
        if (!name.open(QIODevice::ReadOnly))
            continue;
        const QByteArray thread = name.readAll().trimmed();
        if (thread == "sandbox_ipc_thr" || thread == "Chrome_IOThread" ||
            thread.startsWith("ThreadPool"))
            return true;
    }
    return false;
}

#ifdef VANTORA_X11
std::optional<X11Windows::Window> findDialog(const X11Windows &x, const QString &title) {
    for (const X11Windows::Window &w : x.clients())
        if (w.title == title && w.dialog)
            return w;
    return std::nullopt;
}

// The area of the window as the screen shows it once it stays the same over three looks.
QImage settled(const X11Windows &x, unsigned long id, const QRect &area) {
    QList<QImage> looks;
    for (int i = 0; i < 100; ++i) {
        looks.append(x.grab(id, area));
        if (looks.size() >= 3 && looks.at(looks.size() - 1) == looks.at(looks.size() - 2) &&
            looks.at(looks.size() - 2) == looks.at(looks.size() - 3))
            return looks.last();
        QTest::qWait(300);
    }
    return QImage();
}

bool oneColour(const QImage &image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0))
                return false;
    return true;
}

// A window manager that is slow to bring up a dialog, as a busy one is: the program's windows
// come up as they ask, but a dialog only once the manager is told to let dialogs through.
class HoldingManager {
public:
    explicit HoldingManager(const QString &display)
        : x_(XOpenDisplay(display.toLocal8Bit().constData())) {
        if (!x_)
            return;
        XSelectInput(x_, DefaultRootWindow(x_), SubstructureRedirectMask);
        XSync(x_, False);
    }
    ~HoldingManager() {
        if (x_)
            XCloseDisplay(x_);
    }
    bool connected() const { return x_ != nullptr; }

    // Does what the windows asked for since the last call.
    void serve(const X11Windows &windows, bool dialogs) {
        while (XPending(x_)) {
            XEvent event;
            XNextEvent(x_, &event);
            if (event.type == ConfigureRequest) {
                const XConfigureRequestEvent &asked = event.xconfigurerequest;
                XWindowChanges changes = {};
                changes.x = asked.x;
                changes.y = asked.y;
                changes.width = asked.width;
                changes.height = asked.height;
                changes.border_width = asked.border_width;
                changes.sibling = asked.above;
                changes.stack_mode = asked.detail;
                XConfigureWindow(x_, asked.window, unsigned(asked.value_mask), &changes);
            } else if (event.type == MapRequest) {
                held_.append(event.xmaprequest.window);
            }
        }
        for (qsizetype i = held_.size() - 1; i >= 0; --i)
            if (dialogs || !windows.window(held_.at(i)).dialog)
                XMapWindow(x_, held_.takeAt(i));
        XFlush(x_);
    }

private:
    Display *x_;
    QList<unsigned long> held_;
};

// The left button clicked at a point of the screen, as the user's mouse does.
void click(const QString &display, QPoint at) {
    Display *x = XOpenDisplay(display.toLocal8Bit().constData());
    QVERIFY(x);
    XTestFakeMotionEvent(x, -1, at.x(), at.y(), CurrentTime);
    XTestFakeButtonEvent(x, 1, True, CurrentTime);
    XTestFakeButtonEvent(x, 1, False, CurrentTime);
    XCloseDisplay(x);
}
#endif

} // namespace

// The real programs under a window manager that brings the start dialog up late: the dialog
// is on the screen, drawn, before the web engine takes the interface thread, and the engine
// still starts while the user reads the dialog, before any analysis window asks for it; the
// dialog answers a click.
class TestStartOrder : public QObject {
    Q_OBJECT
private slots:
    void dialogDrawnBeforeTheEngineStarts_data();
    void dialogDrawnBeforeTheEngineStarts();
};

void TestStartOrder::dialogDrawnBeforeTheEngineStarts_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("dialogTitle");
    QTest::newRow("Vantora") << QStringLiteral(VANTORA_PROGRAM)
                             << QStringLiteral("Vantora服務分析");
    QTest::newRow("enVantora") << QStringLiteral(ENVANTORA_PROGRAM)
                               << QStringLiteral("QRN-Vantora Analysis");
}

void TestStartOrder::dialogDrawnBeforeTheEngineStarts() {
    QFETCH(QString, program);
    QFETCH(QString, dialogTitle);
#ifndef VANTORA_X11
    QSKIP("built without X11 and XTest");
#else
    // 1024x768, so that the Chinese edition does not offer to switch the display.
    XServer server(QStringLiteral("1024x768x24"));
    if (!server.unavailable().isEmpty())
        QSKIP(qPrintable(server.unavailable()));
    const X11Windows x(server.display());
    QVERIFY(x.connected());
    HoldingManager manager(server.display());
    QVERIFY(manager.connected());

    // Where the dialog's recent-files list and its "open a project" button are.
    const TStartForm layout;
    const QRect list = layout.lit_files->geometry();
    const QPoint openButton = layout.radgro_item1->mapTo(
        &layout, QPoint(8, layout.radgro_item1->height() / 2)); // on the button's circle

    UserAccount account;
    const std::unique_ptr<QProcess> started = account.start(program, server.display());
    QVERIFY(started->waitForStarted());
    // The start dialog comes up only once the main window is drawn; the list as the screen
    // shows it when the engine begins to start.
    std::optional<X11Windows::Window> dialog;
    QImage atEngineStart;
    bool engine = false;
    bool mainDrawn = false;
    static_cast<void>(QTest::qWaitFor(
        [&] {
            engine = engineStarting(started->processId());
            if (!dialog)
                dialog = findDialog(x, dialogTitle);
            if (engine && dialog)
                atEngineStart = x.grab(dialog->id, list);
            for (const X11Windows::Window &w : x.clients())
                if (!w.dialog && !mainDrawn)
                    mainDrawn = !oneColour(x.grab(w.id, QRect(0, 0, 200, 40)));
            manager.serve(x, mainDrawn);
            return engine || started->state() == QProcess::NotRunning;
        },
        120000));
    QCOMPARE(started->state(), QProcess::Running);
    QVERIFY2(engine, "the web engine did not start while the start dialog was up");
    QVERIFY2(dialog, "the web engine started before the start dialog was shown");
    const QImage drawn = settled(x, dialog->id, list);
    QVERIFY(!drawn.isNull());
    QVERIFY2(!oneColour(drawn), "the start dialog's list shows nothing");
    QVERIFY2(atEngineStart == drawn, "the web engine started before the start dialog was drawn");

    // "Open a project" clicked: the list takes the choice.
    click(server.display(), x.origin(dialog->id) + openButton);
    QTRY_VERIFY_WITH_TIMEOUT(x.grab(dialog->id, list) != drawn, 30000);

    // Closed as a user closes them: the start dialog first, then the main window.
    x.close(dialog->id);
    QTRY_VERIFY_WITH_TIMEOUT(!findDialog(x, dialogTitle), 10000);
    for (const X11Windows::Window &w : x.clients())
        if (w.title != dialogTitle || !w.dialog)
            x.close(w.id);
    QVERIFY(started->waitForFinished(30000));
    QCOMPARE(started->exitStatus(), QProcess::NormalExit);
#endif
}

VANTORA_TEST_MAIN(TestStartOrder)
#include "tst_startorder.moc"
