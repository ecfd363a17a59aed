/*
 * Opens a separate Xlib connection to the named display and injects pointer and key events through
 * XTest. click translates window coordinates to root coordinates, moves the pointer there and
 * sends count press-release pairs of button 1. key focuses the window, then wraps the key's press
 * and release in a left Control press and release when asked. No method checks for a null display,
 * so connected() must be true before either call.
 */
#include "X11Input.h"

#include <QString>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

struct X11Input::Private {
    Display *display = nullptr;
};

X11Input::X11Input(const QString &display) : d(new Private) {
    d->display = XOpenDisplay(display.toLocal8Bit().constData());
}

X11Input::~X11Input() {
    if (d->display)
        XCloseDisplay(d->display);
}

bool X11Input::connected() const {
    return d->display != nullptr;
}

void X11Input::click(unsigned long window, QPoint at, int count) const {
    Display *x = d->display;
    int rootX = 0;
    int rootY = 0;
    ::Window child = 0;
    XTranslateCoordinates(x, window, DefaultRootWindow(x), at.x(), at.y(), &rootX, &rootY, &child);
    XTestFakeMotionEvent(x, DefaultScreen(x), rootX, rootY, CurrentTime);
    for (int i = 0; i < count; ++i) {
        XTestFakeButtonEvent(x, Button1, True, CurrentTime);
        XTestFakeButtonEvent(x, Button1, False, CurrentTime);
    }
    XFlush(x);
}

void X11Input::key(unsigned long window, const char *name, bool control) const {
    Display *x = d->display;
    XSetInputFocus(x, window, RevertToParent, CurrentTime);
    const KeyCode ctrl = XKeysymToKeycode(x, XK_Control_L);
    const KeyCode code = XKeysymToKeycode(x, XStringToKeysym(name));
    if (control)
        XTestFakeKeyEvent(x, ctrl, True, CurrentTime);
    XTestFakeKeyEvent(x, code, True, CurrentTime);
    XTestFakeKeyEvent(x, code, False, CurrentTime);
    if (control)
        XTestFakeKeyEvent(x, ctrl, False, CurrentTime);
    XFlush(x);
}
