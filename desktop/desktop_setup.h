// The start of both desktop programs (`stackvale` and the engine gallery): read the command line,
// point the engine at the asset and writable folders and the service settings, open the window
// and run the given application delegate in it.
#pragma once

#include <functional>
#include <string>

#include "desktop/desktop_options.h"
#include "engine/platform/application.h"

/// What a program adds around the game's own launch (the game's bot and report, for instance).
struct DesktopRunHooks {
    /// Called once the first scene runs, with the command line as read.
    std::function<void(const DesktopOptions&)> launched;
    /// Called after the last frame with the exit status so far; returns the final one.
    std::function<int(int status)> finished;
};

/// Runs `delegate` in a desktop window, or headless, as the command line asks; returns the exit
/// status. `defaultScreenshot` is the screenshot file when none is asked for (empty: none).
int runDesktopProgram(int argc, char** argv, engine::ApplicationDelegate& delegate,
                      const std::string& defaultScreenshot, const DesktopRunHooks& hooks = {});
