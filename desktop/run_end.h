// Ending a desktop run from inside the game's frames: a bot or a run limit asks, and the front
// end that is running (window or headless) stops after the frame in progress.
#pragma once

#include <functional>

/// Asks the running front end to stop after this frame, with `status` as the program's exit status.
void endDesktopRun(int status = 0);
/// Whether an end has been asked for since the last reset.
bool desktopRunEndRequested();
/// The exit status the end was asked with.
int desktopRunEndStatus();
/// What the running front end does on a request (a window stops after its frame); none: nothing.
void setDesktopRunEndAction(std::function<void()> action);
/// Forgets an earlier request (a new run starts).
void resetDesktopRunEnd();
