#pragma once

#include <QByteArray>

class QWidget;

// How the web engine starts in this program. prepare() runs before the application object
// is made; beforeFirstView() before the first web view is made, which starts the engine.
namespace WebEngineStart {

// The engine's flags (QTWEBENGINE_CHROMIUM_FLAGS) with one more at the end, unless they
// hold it already: flags the user or the tests set stay.
QByteArray withFlag(const QByteArray &flags, const QByteArray &flag);

// Every report is a local file, and all local files are one site: the views of one site
// share one renderer process instead of starting one each. The engine's OpenGL context,
// which it would make inside the application object's constructor, is made by
// beforeFirstView() instead.
void prepare();

// Makes the OpenGL context that the engine and its views share, once. Where that OpenGL is
// drawn by the processor itself, or there is none, the views are drawn by Qt Quick's software
// renderer instead (the engine then needs no context, and none is made), unless the user
// chose a renderer (QT_QUICK_BACKEND, QSG_RHI_BACKEND).
void beforeFirstView();

// Starts the engine once the window has been drawn on the screen: its processes come up while
// the user reads the window, and the first web view finds them running. On an X server the
// renderer's name is read first, on a thread of its own, unless the server offers only OpenGL
// that the processor draws. Does nothing when a view came first.
void startWhenShown(QWidget *window);
// A web view has shown a page: the engine's start needs no page of its own any more.
void viewLoaded();

// True for the renderer name (GL_RENDERER) of an OpenGL that the processor draws.
bool isSoftwareRenderer(const QByteArray &renderer);

} // namespace WebEngineStart
