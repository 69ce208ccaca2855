/*
 * Collects what happened in a run by looking at the running scene and the current round log once a
 * frame. frame() counts time, notes a change of scene, copies the round's news into its own report
 * and only then tests the limits, so a limit sees this frame's outcome. rounds_, scenes_ and the
 * counters gather until summary() copies them out. The first call of end(), from a limit here or
 * from the caller, settles the reason and the exit status.
 */
#include "desktop/game_run/run_monitor.h"

#include <algorithm>

#include "data/game_data_manager.h"
#include "desktop/game_run/scene_names.h"
#include "desktop/run_end.h"
#include "engine/scene/director.h"
#include "stacking/game_play_scene.h"

namespace {

// Long enough for a popup to spring open and settle.
constexpr int kPopupSettleFrames = 60;

// The values are matched to RoundNumbers by position. All are ints, so a changed field order there
// would swap them without a compile error.
RoundNumbers numbersOf(const GamePlayScene& scene) {
    return {scene.score, scene.floorCount, scene.widthLevel, scene.stepCounter,
            scene.roundDiamonds};
}

/// Brings `to` up to `from`; only what was added since is copied, so a long round costs nothing.
void follow(const RoundLog& from, RoundLog& to) {
    // This relies on the log only growing: with 5 landings in `from` and 3 in `to`, the entries at
    // index 3 and 4 are added. An entry once copied is not looked at again.
    if (from.landings.size() > to.landings.size()) {
        to.landings.insert(to.landings.end(), from.landings.begin() + to.landings.size(),
                           from.landings.end());
    }
    if (from.popups.size() > to.popups.size()) {
        to.popups.insert(to.popups.end(), from.popups.begin() + to.popups.size(),
                         from.popups.end());
    }
    to.continues = from.continues;
    to.peakBodies = from.peakBodies;
    to.peakNodes = from.peakNodes;
    to.leftForMenu = from.leftForMenu;
    to.gameOverPaid = from.gameOverPaid;
}

}  // namespace

RunMonitor::RunMonitor(const DesktopOptions& options)
    : untilFloor_(options.untilFloor),
      untilGameOver_(options.untilGameOver),
      // A screenshot run ends itself once the picture is taken.
      endAfterFrames_(options.screenshotFile.empty() ? options.endAfterFrames : 0),
      untilPopup_(options.untilPopup) {}

void RunMonitor::frame(float dt) {
    if (ended_) {
        return;
    }
    ++frames_;
    gameSeconds_ += dt;
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // The scene must be noted before the round: noteScene() clears roundScene_ on a change, which
    // would undo what noteRound() sets in the same frame.
    noteScene(running);
    noteRound(running);

    // Once the popup has been seen, the counter runs on its own and the list is no longer
    // searched. The frame that first shows it counts as 1, so the run ends 59 frames later, at 60.
    const std::vector<std::string>& popups = RoundLog::current().popups;
    if (!untilPopup_.empty() && framesSincePopup_ < 0 &&
        std::find(popups.begin(), popups.end(), untilPopup_) != popups.end()) {
        framesSincePopup_ = 0;
    }
    if (framesSincePopup_ >= 0) {
        ++framesSincePopup_;
    }
    auto paidAndLeft = [](const RoundReport& round) {
        return round.log.leftForMenu && round.log.gameOverPaid;
    };
    // The search runs from the newest round back, as a further round may have started since the
    // one that was paid and left.
    const auto ended = std::find_if(rounds_.rbegin(), rounds_.rend(), paidAndLeft);
    auto* quickGame = dynamic_cast<GamePlayScene*>(running);
    if (untilGameOver_ && ended != rounds_.rend()) {
        // Turns the reverse iterator into a forward index: with 3 rounds, a match on the newest
        // gives 3 - 1 = 2 and one on the oldest gives 1 - 1 = 0.
        reportedRound_ = static_cast<int>(rounds_.rend() - ended) - 1;
        // When several limits are met in one frame, the order of these branches picks the reason:
        // a floor reached on the last allowed frame is reported as "floor", not "frames".
        end("gameOver");
    } else if (untilFloor_ > 0 && quickGame != nullptr && quickGame->floorCount >= untilFloor_) {
        end("floor");
    } else if (framesSincePopup_ >= kPopupSettleFrames) {
        end("popup");
    } else if (endAfterFrames_ > 0 && frames_ >= endAfterFrames_) {
        end("frames");
    }
}

void RunMonitor::noteRound(engine::Scene* running) {
    const RoundLog& log = RoundLog::current();
    auto* round = dynamic_cast<StackingRoundScene*>(running);
    // A round's log starts with its first frame; a new number is the running round's.
    if (round != nullptr && log.number > 0 &&
        (rounds_.empty() || rounds_.back().log.number != log.number)) {
        RoundReport report;
        report.scene = sceneName(running);
        // The number is set at once because the check below compares it with the log's; follow()
        // brings the rest.
        report.log.number = log.number;
        rounds_.push_back(std::move(report));
        roundScene_ = running;
    }
    // A log with another number belongs to a round that has no report here, and following it would
    // mix two rounds.
    if (rounds_.empty() || rounds_.back().log.number != log.number) {
        return;
    }
    RoundReport& report = rounds_.back();
    follow(log, report.log);
    // The log is followed even after its scene has gone, so a late flag such as leftForMenu still
    // arrives. The numbers stay as last seen, since another scene's would belong to a different
    // round.
    if (round != nullptr && running == roundScene_) {
        if (auto* quickGame = dynamic_cast<GamePlayScene*>(round)) {
            report.numbers = numbersOf(*quickGame);
        } else {
            report.numbers.widthLevel = round->widthLevel;
        }
    }
}

void RunMonitor::noteScene(const engine::Scene* scene) {
    if (scene == nullptr || scene == lastScene_) {
        return;
    }
    lastScene_ = scene;
    // A new scene may sit where the last round's was freed: it plays that round no more.
    roundScene_ = nullptr;
    const std::string name = sceneName(scene);
    scenes_.push_back(name);
    if (name == "mainMenu" && launchToMenuSeconds_ < 0.0) {
        // The menu's first frame: the time up to it is what the launch took.
        launchToMenuSeconds_ = gameSeconds_ - 1.0 / 60.0;
    }
}

std::string RunMonitor::stateMark() const {
    // A finished mark reads, for example, "quickGame (4 layers) | round 1 quickGame: 2 landings
    // (last 93%), popups 0, continues 0, score 5, floor 2 | diamonds 40".
    std::string mark = scenes_.empty() ? "no scene" : scenes_.back();
    // What stands on the scene itself: popups, adverts and notices come and go there.
    if (const engine::Scene* running = engine::Director::getInstance()->getRunningScene()) {
        mark += " (" + std::to_string(running->getChildrenCount()) + " layers)";
    }
    if (!rounds_.empty()) {
        const RoundReport& round = rounds_.back();
        const RoundLog& log = round.log;
        mark += " | round " + std::to_string(rounds_.size()) + " " + round.scene + ": " +
                std::to_string(log.landings.size()) + " landings";
        if (!log.landings.empty()) {
            mark += " (last " + std::to_string(log.landings.back().accuracy) + "%)";
        }
        mark += ", popups " + std::to_string(log.popups.size());
        if (!log.popups.empty()) {
            mark += " (last " + log.popups.back() + ")";
        }
        mark += ", continues " + std::to_string(log.continues) + ", score " +
                std::to_string(round.numbers.score) + ", floor " +
                std::to_string(round.numbers.floorCount);
    }
    return mark + " | diamonds " + std::to_string(GameDataManager::GetInstance()->totalCoin);
}

void RunMonitor::end(const std::string& reason, int status) {
    // A later call changes neither reason nor status, so a limit and a scenario can both ask for
    // the end.
    if (ended_) {
        return;
    }
    ended_ = true;
    endReason_ = reason;
    endDesktopRun(status);
}

RunSummary RunMonitor::summary() const {
    RunSummary summary;
    summary.endReason = endReason_;
    summary.frames = frames_;
    summary.gameSeconds = gameSeconds_;
    summary.rounds = rounds_;
    // Without a game over the last round is reported. The cast comes before the subtraction so
    // that an empty list gives -1 instead of wrapping around.
    summary.reportedRound =
        reportedRound_ >= 0 ? reportedRound_ : static_cast<int>(rounds_.size()) - 1;
    summary.scenes = scenes_;
    summary.launchToMenuSeconds = launchToMenuSeconds_;
    return summary;
}
