// Shows the program's placed dialogs on an X server under a window manager for
// tst_dialogplacement, each twice and the way the program shows it again, and prints where
// each showing landed as the X server has it; the user drags each showing aside by its title
// bar before closing it, so that the program has seen the window manager's frame:
//   screen <x> <y> <w> <h>                                     the work area
//   <dialog> <showing> client <x> <y> <w> <h> frame <x> <y> <w> <h>
// The frame is the window manager's window around the dialog (the client when it has none).
// Ends with 0; 2 without an X display; 3 when no window manager frames the main window; 4 when
// a drag did not go through (each failed step on the standard error).
#include "app/About.h"
#include "app/AnalysisTypeDialog.h"
#include "app/StartDialog.h"
#include "comparison/CompareDialog.h"
#include "support/AppFrame.h"

#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <QWebEngineView>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <functional>

namespace {

::Display *display() {
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

struct Place {
    QRect client;
    QRect frame;
    bool viewable = false;
    bool framed = false; // inside a window manager's window
};

// Where the window is now, as the X server has it. (A dialog with a web view gets a new
// native window at its first showing: the window is looked up each time.)
Place place(::Display *x, const QWidget *window) {
    Place p;
    const ::Window client = window->winId();
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x, client, &attributes))
        return p;
    p.viewable = attributes.map_state == IsViewable;
    const ::Window root = attributes.root;
    int rootX = 0;
    int rootY = 0;
    ::Window child = 0;
    XTranslateCoordinates(x, client, root, 0, 0, &rootX, &rootY, &child);
    p.client = QRect(rootX, rootY, attributes.width, attributes.height);
    // The frame is the client's ancestor that is a child of the root window.
    ::Window top = client;
    for (;;) {
        ::Window rootReturn = 0;
        ::Window parent = 0;
        ::Window *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(x, top, &rootReturn, &parent, &children, &count))
            break;
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            break;
        top = parent;
    }
    p.framed = top != client;
    XWindowAttributes frame;
    if (XGetWindowAttributes(x, top, &frame))
        p.frame = QRect(frame.x, frame.y, frame.width + 2 * frame.border_width,
                        frame.height + 2 * frame.border_width);
    return p;
}

// Waits until the window manager has framed and shown the window; false when it did not.
bool waitShown(::Display *x, const QWidget *window) {
    return QTest::qWaitFor(
        [&] {
            const Place p = place(x, window);
            return p.viewable && p.framed;
        },
        30000);
}

// Waits until the window manager has let the hidden window go, as before a user's next
// command.
void waitReleased(::Display *x, const QWidget *window) {
    // A window manager that keeps it is seen at the next showing.
    static_cast<void>(QTest::qWaitFor(
        [&] {
            const Place p = place(x, window);
            return !p.viewable && !p.framed;
        },
        30000));
}

void print(const QString &line) {
    QTextStream(stdout) << line << '\n';
}

QString rect(const QRect &r) {
    return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Prints where the showing landed once the window manager has shown it.
void report(::Display *x, const QWidget *dialog, const QString &name, int showing) {
    // A showing that never came is told by the place printed. A dialog with a web view gets
    // a new native window when the view first shows.
    if (dialog->findChild<QWebEngineView *>())
        static_cast<void>(QTest::qWaitFor(
            [&] { return dialog->windowHandle()->surfaceType() != QSurface::RasterSurface; },
            30000));
    static_cast<void>(waitShown(x, dialog));
    const Place p = place(x, dialog);
    print(QStringLiteral("%1 %2 client %3 frame %4")
              .arg(name)
              .arg(showing)
              .arg(rect(p.client), rect(p.frame)));
}

// True while the window manager moves a window: it then holds an input-only window over the
// screen that keeps the pointer in bounds.
bool moving(::Display *x) {
    ::Window root = DefaultRootWindow(x);
    ::Window parent = 0;
    ::Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(x, root, &root, &parent, &children, &count))
        return false;
    bool found = false;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        found = XGetWindowAttributes(x, children[i], &attributes) &&
                attributes.c_class == InputOnly && attributes.map_state == IsViewable;
    }
    if (children)
        XFree(children);
    return found;
}

// The drags that did not go through, one line each: without the drag the program never sees
// the frame, and a later showing would prove nothing.
QStringList failedDrags;

// Drags the dialog up and left by its title bar with the pointer, as a user does, and waits
// until the program has seen the move; a step that does not come is added to failedDrags.
void dragAside(::Display *x, QWidget *dialog, const QString &name, int showing) {
    const auto failed = [&](const char *step) {
        failedDrags << QStringLiteral("%1 %2: %3").arg(name).arg(showing).arg(QLatin1String(step));
    };
    const Place before = place(x, dialog);
    const QPoint grip(before.frame.left() + 20, (before.frame.top() + before.client.top()) / 2);
    const QPoint to = grip - QPoint(60, 40);
    XTestFakeMotionEvent(x, -1, grip.x(), grip.y(), CurrentTime);
    XTestFakeButtonEvent(x, 1, True, CurrentTime);
    XFlush(x);
    // The move starts from where the pointer is when the window manager takes it.
    const bool started = QTest::qWaitFor([&] { return moving(x); }, 30000);
    if (!started)
        failed("the window manager did not take the title bar");
    XTestFakeMotionEvent(x, -1, to.x(), to.y(), CurrentTime);
    XFlush(x);
    const auto followed = [&] {
        return place(x, dialog).client.topLeft() == before.client.topLeft() + to - grip;
    };
    if (started && !QTest::qWaitFor(followed, 30000))
        failed("the dialog did not follow the pointer");
    XTestFakeButtonEvent(x, 1, False, CurrentTime);
    XFlush(x);
    // (This window manager tells the client a place that leaves out its frame's border.)
    const auto seen = [&] {
        return !moving(x) && (dialog->geometry().topLeft() - place(x, dialog).client.topLeft())
                                     .manhattanLength() <= 4;
    };
    if (!QTest::qWaitFor(seen, 30000))
        failed("the program did not see the move end");
}

// A modal dialog shown twice by its command: each showing is reported and closed.
void showModalTwice(::Display *x, QDialog *dialog, const QString &name,
                    const std::function<void()> &command) {
    for (int showing = 1; showing <= 2; ++showing) {
        QTimer::singleShot(0, dialog, [=] {
            report(x, dialog, name, showing);
            dragAside(x, dialog, name, showing);
            dialog->reject();
        });
        command();
        waitReleased(x, dialog);
    }
}

// The user looks at the open dialog until the window manager has let the hidden start dialog
// go, then cancels it.
class CancelledOpen : public FileDialogs::Backend {
public:
    explicit CancelledOpen(::Display *x) : x_(x) {}
    QString run(QWidget *, const FileDialogs::Request &) override {
        waitReleased(x_, StartForm);
        return {};
    }

private:
    ::Display *x_;
};

} // namespace

int main(int argc, char *argv[]) {
    Application app(argc, argv);
    ::Display *x = display();
    if (!x)
        return 2;
    AppFrame f;
    if (!waitShown(x, f.main.get()))
        return 3;
    print(QStringLiteral("screen ") + rect(f.main->screen()->availableGeometry()));

    // The start dialog shows again when the open dialog was cancelled.
    CancelledOpen cancelled(x);
    FileDialogs::setBackend(&cancelled);
    auto *start = new TStartForm(f.main.get());
    QTimer::singleShot(0, start, [=] {
        report(x, start, QStringLiteral("start"), 1);
        dragAside(x, start, QStringLiteral("start"), 1);
        start->radgro_item1->setChecked(true);
        start->bbtn_ok->click();
        report(x, start, QStringLiteral("start"), 2);
        start->bbtn_cancel->click();
    });
    start->ShowModal();
    FileDialogs::setBackend(&f.files);

    showModalTwice(x, ChoForm, QStringLiteral("type"), [&] { f.main->FileNew(); });
    showModalTwice(x, AboutBox, QStringLiteral("about"), [] { AboutBox->exec(); });
    TCompareForm compare;
    CompareForm = &compare;
    showModalTwice(x, &compare, QStringLiteral("compare"), [&] { f.main->CompareClick(); });
    for (const QString &line : failedDrags)
        QTextStream(stderr) << "drag " << line << '\n';
    return failedDrags.isEmpty() ? 0 : 4;
}
