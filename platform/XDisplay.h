#pragma once

#include <QByteArray>

// What the program asks of the X server directly, where Qt shows its windows on one.
namespace XDisplay {

// The X display that Qt's windows and their OpenGL (through GLX) go to; empty where Qt shows
// them elsewhere or its OpenGL goes another way.
QByteArray glxDisplay();

// The name of the OpenGL renderer (GL_RENDERER) that GLX gives this program on the display,
// read over a connection of its own, so that a thread of its own may ask while the interface
// goes on. Empty when it cannot be read.
QByteArray glxRenderer(const QByteArray &display);

// True where the X server's OpenGL can only be drawn by the processor: it offers GLX but no
// way to hand the program a graphics card (DRI2, DRI3, or NVIDIA's own), as Xvfb and most
// remote-desktop servers do. Learnt from the server's extensions, with no driver loaded.
bool softwareOnly();

// Waits until the X server has done all that the program's windows asked of it, such as
// putting their pixels on the screen. Does nothing elsewhere.
void sync();

} // namespace XDisplay
