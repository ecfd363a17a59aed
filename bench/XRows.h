#pragma once

#include "platform/Edition.h"

// The rows of the benchmark on an X server: the program's windows on the screen, the user's
// keys and clicks through the window system, and the time until the screen shows the result.
namespace XRows {

// The rows of one edition in a real operational window of a maximised main window.
int run(int &argc, char **argv, Edition edition);

// The program started as its entry point starts it, a recent project opened through the start
// dialog. step is "prepare" (writes the project and the recent-files list into the working
// folder), "reference" (opens it and keeps the settled report's pixels), "dialog" (keeps the
// settled start dialog's pixels), "measure" (opens it at once and says when the screen shows
// the report's pixels) or "read" (says when the screen shows the dialog's pixels, then opens
// the project once the user has read the dialog for a while).
int firstOpen(int &argc, char **argv, Edition edition, const char *step);

// Says which OpenGL renderer Qt gets on the X server.
int openGL(int &argc, char **argv);

} // namespace XRows
