#include "platform/DisplayMode.h"

#include <QGuiApplication>
#include <QScreen>

#ifdef VANTORA_HAVE_XRANDR
#include <QtGui/qguiapplication_platform.h>
// X11's headers come last: they define macros that clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#endif

namespace DisplayMode {
namespace {

#if defined(VANTORA_HAVE_XRANDR) && QT_CONFIG(xcb)
int ignoreXError(::Display *, XErrorEvent *) {
    return 0;
}

// Switches the X screen to a size that XRandR offers, keeping the rotation; a dynamic
// change that the X server forgets when it ends. Errors are swallowed: the switch's result
// is not reported.
void switchWithXrandr(const QSize &size) {
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ::Display *display = x11 ? x11->display() : nullptr;
    int eventBase = 0;
    int errorBase = 0;
    if (!display || !XRRQueryExtension(display, &eventBase, &errorBase))
        return;
    XSync(display, False);
    const auto previous = XSetErrorHandler(ignoreXError);
    const ::Window root = DefaultRootWindow(display);
    if (XRRScreenConfiguration *config = XRRGetScreenInfo(display, root)) {
        int count = 0;
        XRRScreenSize *sizes = XRRConfigSizes(config, &count);
        Rotation rotation = 0;
        const SizeID current = XRRConfigCurrentConfiguration(config, &rotation);
        for (int i = 0; i < count; ++i) {
            if (sizes[i].width == size.width() && sizes[i].height == size.height()) {
                if (i != current)
                    XRRSetScreenConfig(display, config, root, SizeID(i), rotation, CurrentTime);
                break;
            }
        }
        XRRFreeScreenConfigInfo(config);
    }
    XSync(display, False);
    XSetErrorHandler(previous);
}
#endif

// Reads the primary screen; switches through XRandR on X11 and nowhere else.
class Real : public Backend {
public:
    QSize currentMode() override {
        const QScreen *screen = QGuiApplication::primaryScreen();
        return screen ? screen->size() : QSize();
    }
    void switchTo(const QSize &size) override {
        if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
#if defined(VANTORA_HAVE_XRANDR) && QT_CONFIG(xcb)
        switchWithXrandr(size);
#else
        Q_UNUSED(size);
#endif
    }
};

Real g_real;
Backend *g_backend = &g_real;

} // namespace

QSize currentMode() {
    return g_backend->currentMode();
}
void switchTo(const QSize &size) {
    g_backend->switchTo(size);
}
void setBackend(Backend *b) {
    g_backend = b ? b : &g_real;
}
Fake::Fake(QSize m) : mode(m) {
    setBackend(this);
}
Fake::~Fake() {
    setBackend(nullptr);
}

} // namespace DisplayMode
