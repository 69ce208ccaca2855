// The desktop program without a window: no video, no sound device, and frames of exactly one
// frame interval run back to back as fast as the machine allows. The engine clock moves with
// the frames, so every timer of the game agrees with the frames that ran. Before each frame the
// answers due from other threads (picture decodes, HTTP transfers) are waited for, bounded in
// wall time, so a run reaches the same state at the same frame on a fast or a busy machine; a
// transfer that never answers is given up on the game clock, after the game time a window would
// have waited.
#pragma once

#include <cstddef>
#include <functional>

#include "engine/base/geometry.h"
#include "engine/platform/application.h"

/// Before each frame, waits for the answers due from other threads, bounded in wall time
/// (a window that records or replays a run waits so too).
class AnswerWait {
  public:
    void beforeFrame();

  private:
    std::size_t givenUp_ = 0;  ///< answers given up on: the frames no longer wait for them
};

/// Launches `delegate` on a frame of `frameSize` pixels and runs frames until the run is asked
/// to end (see run_end.h); returns the exit status. `frameStep`, when set, gives each frame's
/// step from the frame interval (a recorded run played back).
int runHeadless(engine::ApplicationDelegate& delegate, const engine::Size& frameSize,
                const std::function<double(double)>& frameStep = nullptr);
