#include "X11Windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

struct X11Windows::Private {
    Display *display = nullptr;
};

namespace {

// The 8-bit or 32-bit items of a property, empty when the window has none.
QByteArray property(Display *display, ::Window window, const char *name, Atom type) {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    QByteArray bytes;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type,
                           &actualType, &format, &count, &after, &data) == Success &&
        data) {
        // Xlib hands 32-bit items over as longs.
        const int size = format == 32 ? int(sizeof(long)) : format / 8;
        bytes = QByteArray(reinterpret_cast<const char *>(data), qsizetype(count) * size);
    }
    if (data)
        XFree(data);
    return bytes;
}

// A window may go between listing it and reading it; that is no reason to end the test run,
// which is what Xlib's own handler would do.
int ignoreError(Display *, XErrorEvent *) {
    return 0;
}

} // namespace

X11Windows::X11Windows(const QString &display) : d(new Private) {
    XSetErrorHandler(ignoreError);
    d->display = XOpenDisplay(display.toLocal8Bit().constData());
}

X11Windows::~X11Windows() {
    if (d->display)
        XCloseDisplay(d->display);
}

bool X11Windows::connected() const {
    return d->display != nullptr;
}

QList<X11Windows::Window> X11Windows::shown() const {
    QList<Window> windows;
    Display *x = d->display;
    ::Window root = DefaultRootWindow(x);
    ::Window parent = 0;
    ::Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(x, root, &root, &parent, &children, &count))
        return windows;
    const Atom dialogType = XInternAtom(x, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(x, children[i], &attributes) ||
            attributes.map_state != IsViewable)
            continue;
        Window w;
        w.id = children[i];
        w.title = QString::fromUtf8(
            property(x, children[i], "_NET_WM_NAME", XInternAtom(x, "UTF8_STRING", False)));
        const QByteArray types = property(x, children[i], "_NET_WM_WINDOW_TYPE", XA_ATOM);
        for (qsizetype at = 0; at + qsizetype(sizeof(long)) <= types.size(); at += sizeof(long))
            if (*reinterpret_cast<const long *>(types.constData() + at) == long(dialogType))
                w.dialog = true;
        ::Window owner = 0;
        if (XGetTransientForHint(x, children[i], &owner))
            w.transientFor = owner;
        windows.append(w);
    }
    if (children)
        XFree(children);
    return windows;
}

void X11Windows::close(unsigned long id) const {
    Display *x = d->display;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = id;
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x, id, False, NoEventMask, &event);
    XFlush(x);
}
