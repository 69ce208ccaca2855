// The start of both desktop programs (`stackvale` and the engine gallery): read the command line,
// point the engine at the asset and writable folders and the service settings, open the window
// and run the given application delegate in it.
#pragma once

#include <string>

#include "engine/platform/application.h"

/// Runs `delegate` in a desktop window as the command line asks; returns the exit status.
/// `defaultScreenshot` is the screenshot file when none is asked for (empty: none).
int runDesktopProgram(int argc, char** argv, engine::ApplicationDelegate& delegate,
                      const std::string& defaultScreenshot);
