#pragma once

// The driver's rows on an X server: the user's display (DISPLAY) or a private Xvfb with a
// window manager; skipped, with the reason printed, when there is none.
namespace XDriver {

// With startUpOnly, only the rows of the program's start.
void rows(bool startUpOnly = false);

} // namespace XDriver
