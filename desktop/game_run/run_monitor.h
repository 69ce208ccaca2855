// Watches a desktop run frame by frame: counts frames and game time, keeps the log and numbers of
// every stacking round apart, and ends the run when one of the command line's limits is reached.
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
    /// Ends the run for a reason of the caller's (a bot's scenario that is done, or blocked),
    /// with `status` as the program's exit status.
    void end(const std::string& reason, int status = 0);
    /// The game's state in a few words (scene, round, landings, popups, score, diamonds); it
    /// changes whenever anything the report tells of does.
    std::string stateMark() const;

  private:
    void noteScene(const engine::Scene* scene);
    /// Follows the round log of the running round into its own report.
    void noteRound(engine::Scene* running);

    int untilFloor_;
    bool untilGameOver_;
    int endAfterFrames_;
    std::string untilPopup_;
    int framesSincePopup_ = -1;  ///< -1 until the popup waited for has opened
    long long frames_ = 0;
    double gameSeconds_ = 0.0;
    bool ended_ = false;
    std::string endReason_ = "closed";  ///< until a limit or a scenario ends the run
    std::vector<RoundReport> rounds_;
    const void* roundScene_ = nullptr;  ///< the scene playing the last of rounds_
    int reportedRound_ = -1;            ///< set when the run ends on a round's game over
    const void* lastScene_ = nullptr;
    std::vector<std::string> scenes_;
    double launchToMenuSeconds_ = -1.0;  ///< -1 until the menu first runs
};
