// Watches a desktop run frame by frame: counts frames and game time, keeps the numbers of the
// quick-game round that is running (and of the one that ended before it), and ends the run when
// one of the command line's limits is reached.
#pragma once

#include <string>
#include <vector>

#include "desktop/desktop_options.h"
#include "desktop/game_run/run_summary.h"

namespace engine {
class Scene;
}  // namespace engine

class RunMonitor {
  public:
    explicit RunMonitor(const DesktopOptions& options);

    /// Called once a frame, after the frame's own work; may end the run.
    void frame(float dt);
    /// Whether a limit has ended the run.
    bool ended() const { return ended_; }
    /// What the report says, taken now.
    RunSummary summary() const;
    /// Ends the run for a reason of the caller's (a bot's scenario that is done).
    void end(const char* reason);

  private:
    void noteScene(const engine::Scene* scene);

    int untilFloor_;
    bool untilGameOver_;
    int endAfterFrames_;
    std::string untilPopup_;
    int framesSincePopup_ = -1;  ///< -1 until the popup waited for has opened
    long long frames_ = 0;
    double gameSeconds_ = 0.0;
    bool ended_ = false;
    const char* endReason_ = "frames";
    RoundNumbers running_;     ///< the round on screen, as of the last frame
    RoundNumbers endedRound_;  ///< the round before it
    bool reportEndedRound_ = false;
    const void* watchedScene_ = nullptr;
    const void* lastScene_ = nullptr;
    std::vector<std::string> scenes_;
    double launchToMenuSeconds_ = -1.0;  ///< -1 until the menu first runs
};
