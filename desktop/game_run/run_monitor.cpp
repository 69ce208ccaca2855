#include "desktop/game_run/run_monitor.h"

#include <algorithm>

#include "desktop/game_run/scene_names.h"
#include "desktop/run_end.h"
#include "engine/scene/director.h"
#include "stacking/game_play_scene.h"

namespace {

// Long enough for a popup to spring open and settle.
constexpr int kPopupSettleFrames = 60;

RoundNumbers numbersOf(const GamePlayScene& scene) {
    return {scene.score, scene.floorCount, scene.widthLevel, scene.stepCounter,
            scene.roundDiamonds};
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
    noteScene(running);
    auto* quickGame = dynamic_cast<GamePlayScene*>(running);
    if (quickGame != nullptr) {
        if (quickGame != watchedScene_ && watchedScene_ != nullptr) {
            endedRound_ = running_;
        }
        watchedScene_ = quickGame;
        running_ = numbersOf(*quickGame);
    }

    const RoundLog& before = RoundLog::previous();
    const std::vector<std::string>& popups = RoundLog::current().popups;
    if (!untilPopup_.empty() && framesSincePopup_ < 0 &&
        std::find(popups.begin(), popups.end(), untilPopup_) != popups.end()) {
        framesSincePopup_ = 0;
    }
    if (framesSincePopup_ >= 0) {
        ++framesSincePopup_;
    }
    // A round that left for the menu stays the current log until the next round starts.
    const RoundLog& current = RoundLog::current();
    const bool currentEnded = current.leftForMenu && current.gameOverPaid;
    if (untilGameOver_ && (currentEnded || (before.leftForMenu && before.gameOverPaid))) {
        reportEndedRound_ = !currentEnded;
        end("gameOver");
    } else if (untilFloor_ > 0 && quickGame != nullptr && running_.floorCount >= untilFloor_) {
        end("floor");
    } else if (framesSincePopup_ >= kPopupSettleFrames) {
        end("popup");
    } else if (endAfterFrames_ > 0 && frames_ >= endAfterFrames_) {
        end("frames");
    }
}

void RunMonitor::noteScene(const engine::Scene* scene) {
    if (scene == nullptr || scene == lastScene_) {
        return;
    }
    lastScene_ = scene;
    const std::string name = sceneName(scene);
    scenes_.push_back(name);
    if (name == "mainMenu" && launchToMenuSeconds_ < 0.0) {
        // The menu's first frame: the time up to it is what the launch took.
        launchToMenuSeconds_ = gameSeconds_ - 1.0 / 60.0;
    }
}

void RunMonitor::end(const char* reason) {
    if (ended_) {
        return;
    }
    ended_ = true;
    endReason_ = reason;
    endDesktopRun(0);
}

RunSummary RunMonitor::summary() const {
    RunSummary summary;
    summary.endReason = endReason_;
    summary.frames = frames_;
    summary.gameSeconds = gameSeconds_;
    summary.round = reportEndedRound_ ? RoundLog::previous() : RoundLog::current();
    summary.numbers = reportEndedRound_ ? endedRound_ : running_;
    summary.scenes = scenes_;
    summary.launchToMenuSeconds = launchToMenuSeconds_;
    return summary;
}
