// The desktop program without a window: no video, no sound device, and frames of exactly one
// frame interval run back to back as fast as the machine allows. The engine clock moves with
// the frames, so every timer of the game agrees with the frames that ran. While pictures load on
// other threads a frame waits for the next one, so loading takes frames, not game time.
#pragma once

#include "engine/base/geometry.h"
#include "engine/platform/application.h"

/// Launches `delegate` on a frame of `frameSize` pixels and runs frames until the run is asked
/// to end (see run_end.h); returns the exit status.
int runHeadless(engine::ApplicationDelegate& delegate, const engine::Size& frameSize);
