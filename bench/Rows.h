#pragma once

#include "platform/Edition.h"

// The in-process rows of the benchmark for one edition: the model, the report write, the
// chart, a commit and a keystroke in a real operational window, its print preview and
// opening a project file.
namespace Rows {

int run(int &argc, char **argv, Edition edition);

} // namespace Rows
