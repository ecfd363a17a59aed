#include "platform/WebEngineStart.h"

#include "platform/Paths.h"
#include "platform/XDisplay.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QThread>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWidget>
#include <QtGlobal>

#include <atomic>

#if QT_CONFIG(opengl)
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSurfaceFormat>

// The setter of the application-wide shared context has no public declaration; the web
// engine declares it the same way.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
Q_GUI_EXPORT QOpenGLContext *qt_gl_global_share_context();
QT_END_NAMESPACE
#endif

namespace WebEngineStart {

namespace {

constexpr char FlagsVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";

#if QT_CONFIG(opengl)
// The shared context we put in place before the application object, made on first use.
QOpenGLContext *g_shared = nullptr;

void deleteShared() {
    if (qt_gl_global_share_context() == g_shared)
        qt_gl_set_global_share_context(nullptr);
    delete g_shared;
    g_shared = nullptr;
}

// The renderer's name of a context that was made, or empty when it cannot be read.
QByteArray rendererOf(QOpenGLContext &context) {
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return {};
    const auto *name =
        reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    const QByteArray renderer(name ? name : "");
    context.doneCurrent();
    return renderer;
}
#endif

// The user chose how Qt Quick draws.
bool userChoseRenderer() {
    return qEnvironmentVariableIsSet("QT_QUICK_BACKEND") ||
           qEnvironmentVariableIsSet("QSG_RHI_BACKEND");
}

// On an OpenGL that the processor draws, the engine's frames pass through OpenGL twice and
// every change of a window composes the whole window through it: Qt Quick's software
// renderer draws the views into the window as its other widgets are drawn, and the engine
// then composes its frames in software too.
void chooseSceneGraph(bool softwareOpenGL) {
    if (softwareOpenGL && !userChoseRenderer())
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

// The renderer's name of the X server's OpenGL, read on a thread of its own while the user
// reads the window: loading the OpenGL driver to read it would otherwise hold up the interface.
QThread *g_probe = nullptr;
QByteArray g_probedRenderer;
std::atomic<bool> g_probed{false};

bool probing() {
    return g_probe && !g_probed;
}

void endProbe() {
    if (!g_probe)
        return;
    g_probe->wait();
    delete g_probe;
    g_probe = nullptr;
}

void start();

void startProbe() {
    const QByteArray display = XDisplay::glxDisplay();
    if (g_probe || display.isEmpty())
        return;
    g_probe = QThread::create([display] {
        g_probedRenderer = XDisplay::glxRenderer(display);
        g_probed = true;
    });
    QObject::connect(g_probe, &QThread::finished, qApp, &start);
    qAddPostRoutine(endProbe);
    g_probe->start();
}

#if QT_CONFIG(opengl)
// The renderer's name as the X server's OpenGL gives it: read on the probe's thread, or here
// when none ran. Empty when it cannot be read that way.
QByteArray glxRenderer() {
    if (g_probe) {
        g_probe->wait();
        return g_probedRenderer;
    }
    const QByteArray display = XDisplay::glxDisplay();
    return display.isEmpty() || XDisplay::softwareOnly() ? QByteArray()
                                                         : XDisplay::glxRenderer(display);
}

// Whether OpenGL is drawn by the processor, or missing: learnt from the X server where it
// can only be so, else from the renderer's name. Where the views are then drawn in software,
// the engine composes in software too and never uses the shared context: it is not made.
bool drawnInSoftware() {
    if (XDisplay::softwareOnly() && !userChoseRenderer())
        return true;
    const QByteArray renderer = glxRenderer();
    if (isSoftwareRenderer(renderer) && !userChoseRenderer())
        return true;
    if (!g_shared->create())
        return true;
    return isSoftwareRenderer(renderer.isEmpty() ? rendererOf(*g_shared) : renderer);
}
#endif

// The hidden page that starts the engine and the renderer process of local files, which the
// report views then share; it goes once a view has shown a page.
QPointer<QWebEnginePage> g_starter;
bool g_started = false;
// The window that the engine waits for has been drawn.
bool g_drawn = false;

void deleteStarter() {
    delete g_starter;
}

// Starts the engine once the window is drawn and the renderer's name is known.
void start() {
    if (g_started || !g_drawn || probing())
        return;
    beforeFirstView();
    // A local folder puts the renderer of local files in place: the program's own temporary
    // folder, small and shown nowhere.
    g_starter = new QWebEnginePage(QWebEngineProfile::defaultProfile());
    // Before the engine's own clean-up, which runs after ours.
    qAddPostRoutine(deleteStarter);
    g_starter->load(QUrl::fromLocalFile(Paths::tempFolder()));
}

void drawn() {
    if (g_started)
        return;
    // The window's pixels are on the screen before the engine holds up the interface, and
    // before the renderer's name is read beside it.
    XDisplay::sync();
    g_drawn = true;
    if (!XDisplay::softwareOnly())
        startProbe();
    start();
}

// Waits for the window's first paint, then starts the engine from the event loop, once the
// paint has reached the screen.
class AfterPaint : public QObject {
public:
    explicit AfterPaint(QWidget *window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, &drawn);
            deleteLater();
        }
        return false;
    }
};

} // namespace

QByteArray withFlag(const QByteArray &flags, const QByteArray &flag) {
    const QList<QByteArray> words = flags.simplified().split(' ');
    if (words.contains(flag))
        return flags;
    const QByteArray kept = flags.trimmed();
    return kept.isEmpty() ? flag : kept + ' ' + flag;
}

void prepare() {
    qputenv(FlagsVariable, withFlag(qgetenv(FlagsVariable), "--process-per-site"));
#if QT_CONFIG(opengl)
    // The engine makes the shared context in the application object's constructor unless
    // one is there: on X11 that loads the OpenGL driver, half of the start-up's work, for
    // views that come only with the first analysis window. Ours is made before that view.
    if (QCoreApplication::instance() || qt_gl_global_share_context())
        return;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    g_shared = new QOpenGLContext;
    qt_gl_set_global_share_context(g_shared);
    qAddPostRoutine(deleteShared);
#endif
}

void beforeFirstView() {
    if (g_started)
        return;
    g_started = true;
#if QT_CONFIG(opengl)
    if (!g_shared || g_shared->handle() || qt_gl_global_share_context() != g_shared)
        return;
    // As the engine makes it; without OpenGL it stays invalid and the engine draws in
    // software, as it would have.
    g_shared->setScreen(QGuiApplication::primaryScreen());
    g_shared->setFormat(QSurfaceFormat::defaultFormat());
    chooseSceneGraph(drawnInSoftware());
#endif
}

void startWhenShown(QWidget *window) {
    if (!g_started && window)
        new AfterPaint(window);
}

void viewLoaded() {
    if (g_starter)
        g_starter->deleteLater();
}

bool isSoftwareRenderer(const QByteArray &renderer) {
    static const char *const software[] = {
        "llvmpipe",    "softpipe",          "software rasterizer",
        "swiftshader", "software renderer", "basic render driver"};
    const QByteArray name = renderer.toLower();
    for (const char *word : software)
        if (name.contains(word))
            return true;
    return false;
}

} // namespace WebEngineStart
