/*
 * Reads an X display's window tree through its own Xlib connection. describe gathers a window's
 * UTF-8 title, whether any entry of its type list is the dialog type, and its transient-for owner.
 * shown describes the viewable children of the root; clients descends through untitled viewable
 * windows until it reaches titled ones. origin, grab and close act on a single id. The constructor
 * installs a process-wide handler that ignores X errors before it connects.
 */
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
    // At most 1024 32-bit units, or 4096 bytes, are read; anything beyond that is left out.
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

namespace {

// What the window shows of itself: title, kind and owner.
X11Windows::Window describe(Display *x, ::Window id) {
    X11Windows::Window w;
    w.id = id;
    w.title =
        QString::fromUtf8(property(x, id, "_NET_WM_NAME", XInternAtom(x, "UTF8_STRING", False)));
    const Atom dialogType = XInternAtom(x, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    const QByteArray types = property(x, id, "_NET_WM_WINDOW_TYPE", XA_ATOM);
    // The type list is read one long at a time, and any entry equal to the dialog atom marks the
    // window as a dialog.
    for (qsizetype at = 0; at + qsizetype(sizeof(long)) <= types.size(); at += sizeof(long))
        if (*reinterpret_cast<const long *>(types.constData() + at) == long(dialogType))
            w.dialog = true;
    ::Window owner = 0;
    // transientFor is set only when the window carries the hint.
    if (XGetTransientForHint(x, id, &owner))
        w.transientFor = owner;
    return w;
}

// The viewable children of a window.
QList<::Window> viewableChildren(Display *x, ::Window parent) {
    QList<::Window> viewable;
    ::Window root = 0;
    ::Window above = 0;
    ::Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(x, parent, &root, &above, &children, &count))
        return viewable;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(x, children[i], &attributes) && attributes.map_state == IsViewable)
            viewable.append(children[i]);
    }
    if (children)
        XFree(children);
    return viewable;
}

// The windows below parent that a program gave a title, not looking into their own children.
void collectClients(Display *x, ::Window parent, QList<X11Windows::Window> &found) {
    // A titled window is kept without looking at its children; an untitled one is searched one
    // level deeper.
    for (::Window child : viewableChildren(x, parent)) {
        const X11Windows::Window w = describe(x, child);
        if (w.title.isEmpty())
            collectClients(x, child, found);
        else
            found.append(w);
    }
}

} // namespace

QList<X11Windows::Window> X11Windows::shown() const {
    QList<Window> windows;
    for (::Window child : viewableChildren(d->display, DefaultRootWindow(d->display)))
        windows.append(describe(d->display, child));
    return windows;
}

QList<X11Windows::Window> X11Windows::clients() const {
    QList<Window> windows;
    collectClients(d->display, DefaultRootWindow(d->display), windows);
    return windows;
}

X11Windows::Window X11Windows::window(unsigned long id) const {
    return describe(d->display, id);
}

QPoint X11Windows::origin(unsigned long id) const {
    int x = 0;
    int y = 0;
    ::Window child = 0;
    // Maps the window's own point (0, 0) into root coordinates.
    XTranslateCoordinates(d->display, id, DefaultRootWindow(d->display), 0, 0, &x, &y, &child);
    return QPoint(x, y);
}

QImage X11Windows::grab(unsigned long id, const QRect &area) const {
    XImage *image = XGetImage(d->display, id, area.x(), area.y(), unsigned(area.width()),
                              unsigned(area.height()), AllPlanes, ZPixmap);
    if (!image)
        return QImage();
    QImage pixels(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            pixels.setPixel(x, y, QRgb(XGetPixel(image, x, y)) | 0xff000000u);
    XDestroyImage(image);
    return pixels;
}

void X11Windows::close(unsigned long id) const {
    Display *x = d->display;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = id;
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // Sends the WM_PROTOCOLS client message naming WM_DELETE_WINDOW, the same request a window
    // manager sends, so the program handles it as a user's close.
    event.xclient.data.l[0] = long(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x, id, False, NoEventMask, &event);
    XFlush(x);
}
