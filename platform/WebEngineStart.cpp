#include "platform/WebEngineStart.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>
#include <QtGlobal>

#if QT_CONFIG(opengl)
#include <QOpenGLContext>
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
#endif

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
#if QT_CONFIG(opengl)
    if (!g_shared || g_shared->handle() || qt_gl_global_share_context() != g_shared)
        return;
    // As the engine makes it; without OpenGL it stays invalid and the engine draws in
    // software, as it would have.
    g_shared->setScreen(QGuiApplication::primaryScreen());
    g_shared->setFormat(QSurfaceFormat::defaultFormat());
    g_shared->create();
#endif
}

} // namespace WebEngineStart
