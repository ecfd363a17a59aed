/*
 * Reads the X screen and drives it for the benchmark. A Connection owns one Xlib display and grabs
 * root-window areas as opaque RGB32 images, through a reused shared-memory image when it can and
 * XGetImage otherwise. Input sends keys, clicks and wheel turns through XTest on its own
 * connection, and Grabber reads pixels on another. samePixels compares images byte for byte, and
 * settled grabs until an area stops changing. A Watch starts a thread that waits, with X damage
 * reports or by polling, until an area equals an expected image, and keeps the monotonic time of
 * that moment; it must be built before the act it times, and wait() or join() ends it.
 */
#include "XScreen.h"

#include "Measure.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTimer>

#include <chrono>
#include <cstring>
#include <iterator>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>

// Xlib's macros (None, Bool, Status ...) stay below Qt's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

namespace XScreen {

// Nanoseconds on the monotonic clock, the time base of Watch results; 2 s and 5 ns give
// 2000000005.
std::int64_t now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// One Xlib connection to the display that DISPLAY names, with its root window and, for a local
// server with MIT-SHM, a shared image reused while the grabbed size stays the same.
class Connection {
public:
    Connection() : display(XOpenDisplay(nullptr)) {
        if (!display)
            return;
        root = DefaultRootWindow(display);
        const QByteArray name = qgetenv("DISPLAY");
        // Shared memory only with a server on this machine.
        shared = name.startsWith(':') && XShmQueryExtension(display);
    }
    ~Connection() {
        release();
        if (display)
            XCloseDisplay(display);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Returns the area as opaque RGB32, or a null image when both the shared read and the
    // XGetImage fallback fail.
    QImage grab(const QRect &area) {
        XImage *image = nullptr;
        if (shared) {
            // The shared image is made again on each size change, so alternating two area sizes
            // re-creates the segment on every grab.
            if (!shm || shm->width != area.width() || shm->height != area.height())
                attach(area.size());
            if (shm && XShmGetImage(display, root, shm, area.x(), area.y(), AllPlanes))
                image = shm;
        }
        XImage *own = nullptr;
        if (!image)
            image = own = XGetImage(display, root, area.x(), area.y(), unsigned(area.width()),
                                    unsigned(area.height()), AllPlanes, ZPixmap);
        if (!image)
            return {};
        QImage result(area.size(), QImage::Format_RGB32);
        // Whole 32-bit rows are copied, stepping by bytes_per_line because rows may be padded; the
        // top byte is forced to 0xff, so two grabs of the same pixels compare equal byte for byte.
        if (image->bits_per_pixel == 32) {
            for (int y = 0; y < area.height(); ++y) {
                const auto *from =
                    reinterpret_cast<const quint32 *>(image->data + y * image->bytes_per_line);
                auto *to = reinterpret_cast<quint32 *>(result.scanLine(y));
                for (int x = 0; x < area.width(); ++x)
                    to[x] = from[x] | 0xff000000u;
            }
        } else {
            for (int y = 0; y < area.height(); ++y)
                for (int x = 0; x < area.width(); ++x)
                    result.setPixel(x, y, uint(XGetPixel(image, x, y)) | 0xff000000u);
        }
        if (own)
            XDestroyImage(own);
        return result;
    }

    Display *display = nullptr;
    ::Window root = 0;

private:
    // Builds the shared image: an X image header and a private System V segment of bytes_per_line
    // × height bytes, attached here and then on the server; on any failure shm stays null and grab
    // falls back.
    void attach(QSize size) {
        release();
        const int screen = DefaultScreen(display);
        shm = XShmCreateImage(display, DefaultVisual(display, screen),
                              unsigned(DefaultDepth(display, screen)), ZPixmap, nullptr, &segment,
                              unsigned(size.width()), unsigned(size.height()));
        if (!shm)
            return;
        segment.shmid = shmget(IPC_PRIVATE, size_t(shm->bytes_per_line) * size_t(shm->height),
                               IPC_CREAT | 0600);
        if (segment.shmid < 0) {
            XDestroyImage(shm);
            shm = nullptr;
            return;
        }
        void *memory = shmat(segment.shmid, nullptr, 0);
        if (memory == reinterpret_cast<void *>(-1)) {
            shmctl(segment.shmid, IPC_RMID, nullptr);
            XDestroyImage(shm);
            shm = nullptr;
            return;
        }
        segment.shmaddr = shm->data = static_cast<char *>(memory);
        segment.readOnly = False;
        // XSync makes the server finish attaching before the segment is marked for removal, so the
        // id still exists when the server maps it.
        const bool attached = XShmAttach(display, &segment);
        XSync(display, False);
        shmctl(segment.shmid, IPC_RMID, nullptr); // gone once both sides let go
        if (!attached) {
            shmdt(segment.shmaddr);
            // data is cleared first because XDestroyImage would otherwise free the shared memory
            // as heap memory.
            shm->data = nullptr;
            XDestroyImage(shm);
            shm = nullptr;
        }
    }
    void release() {
        if (!shm)
            return;
        XShmDetach(display, &segment);
        XSync(display, False);
        shmdt(segment.shmaddr);
        shm->data = nullptr;
        XDestroyImage(shm);
        shm = nullptr;
    }

    bool shared = false;
    XImage *shm = nullptr;
    XShmSegmentInfo segment{};
};

// Without XTest the connection is dropped and ok() is false; the other methods need ok() to be
// true.
Input::Input() : x_(std::make_unique<Connection>()) {
    int event = 0, error = 0, major = 0, minor = 0;
    if (x_->display && !XTestQueryExtension(x_->display, &event, &error, &major, &minor))
        x_.reset();
}

Input::~Input() = default;

bool Input::ok() const {
    return x_ && x_->display;
}

// Held keys go down in order and up in reverse around one tap of keysym, as Ctrl+Shift+Tab; XFlush
// sends them at once.
void Input::key(unsigned long keysym, std::initializer_list<unsigned long> held) {
    for (const unsigned long down : held)
        XTestFakeKeyEvent(x_->display, XKeysymToKeycode(x_->display, down), True, CurrentTime);
    const unsigned code = XKeysymToKeycode(x_->display, keysym);
    XTestFakeKeyEvent(x_->display, code, True, CurrentTime);
    XTestFakeKeyEvent(x_->display, code, False, CurrentTime);
    for (auto up = std::rbegin(held); up != std::rend(held); ++up)
        XTestFakeKeyEvent(x_->display, XKeysymToKeycode(x_->display, *up), False, CurrentTime);
    XFlush(x_->display);
}

// Only digits and '.' are sent, anything else is skipped: "0.95" becomes 0, period, 9, 5. XK_0 to
// XK_9 are consecutive, so XK_0 + 7 is XK_7.
void Input::type(const QString &text) {
    for (const QChar c : text) {
        if (c == QLatin1Char('.'))
            key(XK_period);
        else if (c.isDigit())
            key(XK_0 + unsigned(c.digitValue()));
    }
}

// Moves to at in root coordinates, then sends count left-button press-release pairs; 2 makes a
// double click.
void Input::click(QPoint at, int count) {
    XTestFakeMotionEvent(x_->display, -1, at.x(), at.y(), CurrentTime);
    for (int i = 0; i < count; ++i) {
        XTestFakeButtonEvent(x_->display, 1, True, CurrentTime);
        XTestFakeButtonEvent(x_->display, 1, False, CurrentTime);
    }
    XFlush(x_->display);
}

void Input::wheel(QPoint at, int notches) {
    XTestFakeMotionEvent(x_->display, -1, at.x(), at.y(), CurrentTime);
    // Button 5 for positive notches, 4 for negative; zero notches only moves the pointer.
    const unsigned button = notches > 0 ? 5 : 4;
    for (int i = 0; i < qAbs(notches); ++i) {
        XTestFakeButtonEvent(x_->display, button, True, CurrentTime);
        XTestFakeButtonEvent(x_->display, button, False, CurrentTime);
    }
    XFlush(x_->display);
}

Grabber::Grabber() : x_(std::make_unique<Connection>()) {}

Grabber::~Grabber() = default;

bool Grabber::ok() const {
    return x_->display != nullptr;
}

QImage Grabber::grab(const QRect &area) {
    return x_->grab(area);
}

// Four bytes per pixel, so both images must be 32-bit as grab returns; parts are clipped to the
// image, and a 10-pixel part at x = 3 compares 40 bytes from byte 12 of each row.
bool samePixels(const QImage &a, const QImage &b, const QList<QRect> &parts) {
    if (a.size() != b.size() || a.isNull())
        return false;
    const QList<QRect> rects = parts.isEmpty() ? QList<QRect>{a.rect()} : parts;
    for (const QRect &part : rects) {
        const QRect r = part & a.rect();
        const auto bytes = size_t(r.width()) * 4;
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (std::memcmp(a.constScanLine(y) + r.left() * 4, b.constScanLine(y) + r.left() * 4,
                            bytes) != 0)
                return false;
    }
    return true;
}

// Grabs every 300 ms until three grabs in a row equal the one before; any change resets the count,
// so a steady area returns after about 900 ms and one that keeps changing does not return.
QImage settled(Grabber &grabber, const QRect &area, const QList<QRect> &parts) {
    QImage last = grabber.grab(area);
    for (int same = 0; same < 3;) {
        Measure::settle(300);
        const QImage now = grabber.grab(area);
        same = samePixels(now, last, parts) ? same + 1 : 0;
        last = now;
    }
    return last;
}

Watch::Watch(const QRect &area, const QImage &expected, const QList<QRect> &parts)
    : area_(area), expected_(expected), parts_(parts) {
    thread_ = std::thread([this] { run(); });
    // Armed before the caller acts: no change of the screen goes unseen.
    std::unique_lock lock(armedMutex_);
    armedChanged_.wait(lock, [this] { return armed_; });
}

// stop_ ends the thread's loop at its next turn, after at most the 100 ms poll or the 1 ms sleep
// and one grab.
Watch::~Watch() {
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

// Runs on the watch thread: subscribes to damage on the whole root, signals armed_, then compares
// the area after each batch of damage events, after each 100 ms without one, or every millisecond
// without the extension, until it matches or stop_ is set.
void Watch::run() {
    Display *display = grabber_.x_->display;
    int event = 0, error = 0;
    if (!display || !XDamageQueryExtension(display, &event, &error)) {
        // Without damage reports the area is read back every millisecond.
        event = -1;
    }
    Damage damage = 0;
    if (event >= 0) {
        damage = XDamageCreate(display, grabber_.x_->root, XDamageReportNonEmpty);
        // Clearing the fresh damage and syncing leaves only changes made after arming to be
        // reported.
        XDamageSubtract(display, damage, 0, 0);
        XSync(display, False);
    }
    {
        const std::lock_guard lock(armedMutex_);
        armed_ = true;
    }
    armedChanged_.notify_one();
    const int fd = display ? ConnectionNumber(display) : -1;
    const auto check = [this] {
        if (!samePixels(grabber_.grab(area_), expected_, parts_))
            return false;
        shown_ = now();
        return true;
    };
    bool shown = display && check();
    while (display && !shown && !stop_) {
        if (event >= 0) {
            if (XPending(display) == 0) {
                pollfd p{fd, POLLIN, 0};
                // Now and then a read without a report, in case a change went unreported.
                if (poll(&p, 1, 100) == 0) {
                    shown = check();
                    continue;
                }
            }
            while (XPending(display) > 0) {
                XEvent e;
                XNextEvent(display, &e);
            }
            // Subtracting re-arms XDamageReportNonEmpty, which reports nothing more until the
            // damage is cleared.
            XDamageSubtract(display, damage, 0, 0);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        shown = check();
    }
    if (damage)
        XDamageDestroy(display, damage);
    if (display)
        XSync(display, False);
    stop_ = true;
    // The quit is queued so that the loop quits in the thread that runs it.
    if (QEventLoop *loop = loop_)
        QMetaObject::invokeMethod(loop, &QEventLoop::quit, Qt::QueuedConnection);
}

// A local event loop keeps the program drawing while the watch waits, until the watch quits it or
// timeoutMs passes; join() then stops the thread and the match time, if any, is returned.
std::int64_t Watch::wait(int timeoutMs) {
    QEventLoop loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop_ = &loop;
    if (!stop_)
        loop.exec();
    const std::int64_t shown = join();
    loop_ = nullptr;
    return shown;
}

// For callers that poll done() on a timer instead of running a loop; shown_ is read only after the
// thread has ended.
std::int64_t Watch::join() {
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    return shown_;
}

// Reads GL_RENDERER through a context current on an offscreen surface; "no OpenGL context" when
// that fails, "unknown" when the string is null.
QString openGLRenderer() {
    QOpenGLContext context;
    QOffscreenSurface surface;
    surface.create();
    if (!context.create() || !context.makeCurrent(&surface))
        return QStringLiteral("no OpenGL context");
    const auto *renderer =
        reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    const QString text = QString::fromLatin1(renderer ? renderer : "unknown");
    context.doneCurrent();
    return text;
}

} // namespace XScreen
