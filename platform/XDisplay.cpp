/*
 * Answers the questions in XDisplay.h through Xlib and GLX when built with VANTORA_HAVE_GLX;
 * otherwise each function returns empty or false, or does nothing. qtDisplay() borrows Qt's own X
 * connection for glxDisplay, softwareOnly and sync. glxRenderer opens a connection of its own by
 * name, so a call from another thread leaves Qt's connection untouched.
 */
#include "platform/XDisplay.h"

#include <QGuiApplication>
#include <QtGlobal>

#ifdef VANTORA_HAVE_GLX
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#endif

namespace XDisplay {

#ifdef VANTORA_HAVE_GLX

namespace {

// Qt's connection to the X server, or none.
Display *qtDisplay() {
    // qGuiApp is null before the application object exists, and the native interface is null when
    // Qt's platform is not X11, so both cases give no display.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

} // namespace

QByteArray glxDisplay() {
    Display *display = qtDisplay();
    const QByteArray integration = qgetenv("QT_XCB_GL_INTEGRATION");
    // An unset QT_XCB_GL_INTEGRATION counts as GLX; any other value means Qt's OpenGL does not go
    // through GLX.
    if (!display || !(integration.isEmpty() || integration == "xcb_glx"))
        return {};
    return DisplayString(display);
}

QByteArray glxRenderer(const QByteArray &name) {
    Display *display = XOpenDisplay(name.constData());
    if (!display)
        return {};
    QByteArray renderer;
    const int wanted[] = {GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT, None};
    int count = 0;
    GLXFBConfig *configs = glXChooseFBConfig(display, DefaultScreen(display), wanted, &count);
    if (configs && count > 0) {
        // A 1×1 pbuffer gives the context a drawable without a window, since GL_RENDERER can only
        // be read while a context is current.
        const int size[] = {GLX_PBUFFER_WIDTH, 1, GLX_PBUFFER_HEIGHT, 1, None};
        GLXContext context = glXCreateNewContext(display, configs[0], GLX_RGBA_TYPE, nullptr, True);
        const GLXPbuffer surface = glXCreatePbuffer(display, configs[0], size);
        if (context && surface && glXMakeContextCurrent(display, surface, surface, context)) {
            const auto *text = reinterpret_cast<const char *>(glGetString(GL_RENDERER));
            renderer = text ? text : "";
            glXMakeContextCurrent(display, None, None, nullptr);
        }
        if (surface)
            glXDestroyPbuffer(display, surface);
        if (context)
            glXDestroyContext(display, context);
    }
    if (configs)
        XFree(configs);
    XCloseDisplay(display);
    return renderer;
}

bool softwareOnly() {
    Display *display = qtDisplay();
    if (!display || glxDisplay().isEmpty())
        return false;
    int opcode = 0;
    int event = 0;
    int error = 0;
    const auto offers = [&](const char *extension) {
        return XQueryExtension(display, extension, &opcode, &event, &error) == True;
    };
    return offers("GLX") && !offers("DRI3") && !offers("DRI2") && !offers("NV-GLX");
}

void sync() {
    if (Display *display = qtDisplay())
        XSync(display, False);
}

#else

QByteArray glxDisplay() {
    return {};
}

QByteArray glxRenderer(const QByteArray &) {
    return {};
}

bool softwareOnly() {
    return false;
}

void sync() {}

#endif

} // namespace XDisplay
