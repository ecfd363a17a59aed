#pragma once

#include "platform/Edition.h"

// The program started as its entry point starts it, in this process.
namespace StartUp {

// Starts the edition and says "shown" once the main window is on screen, then ends.
int shown(int &argc, char **argv, Edition edition);

// Starts the edition (without the start dialog, which would wait for an answer), then opens
// analysis windows one by one and reports the resident memory after each step.
int memory(int &argc, char **argv, Edition edition);

} // namespace StartUp
