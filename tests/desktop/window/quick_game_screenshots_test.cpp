// Pictures of the quick game for a person to look at, taken in a real window: the round at its
// start, the sky of each step, every popup, the aiming guide, the double-diamond bar and the
// diamond shower, each kept as build/<preset>/screenshots/round_<name>.png.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "stacking/game_play_scene.h"
#include "tests/desktop/window/round_screenshot.h"

namespace stackvale::test {
namespace {

using Ready = std::function<bool(const GamePlayScene&)>;

struct Shot {
    const char* name;
    const char* autoplay;  ///< the bot's plan, as on the command line
    Ready ready;
};

Ready popup(const char* name, int frames = 60) {
    return after<GamePlayScene>([name](const GamePlayScene&) { return popupOpened(name); }, frames);
}

Ready floorReached(int count) {
    return [count](const GamePlayScene& scene) { return scene.floorCount >= count; };
}

// The shower's diamonds are the only pictures of their kind.
bool showerRunning(const GamePlayScene& scene) {
    int diamonds = 0;
    for (engine::Node* child : scene.getChildren()) {
        diamonds += child->getLocalZOrder() == 21 && child->getName().empty() ? 1 : 0;
    }
    return diamonds >= 20;
}

const Shot kShots[] = {
    {"start", "perfect", [](const GamePlayScene&) { return true; }},
    {"step0", "perfect", floorReached(12)},
    {"step1", "perfect", floorReached(34)},
    {"step2", "perfect", floorReached(64)},
    {"step3", "perfect", floorReached(110)},
    {"step4", "perfect", floorReached(150)},
    {"pause", "pause", popup("pause")},
    {"danger", "offset:0.8", popup("danger")},
    // Taken once the popup has settled, before the bot answers it.
    {"game_over", "offset:0.8,nocontinue,nodouble", popup("gameOver", 30)},
    {"free_diamonds", "rewards", popup("freeDiamonds", 35)},
    {"lucky_wheel", "rewards", popup("luckyWheel", 30)},
    {"bonus", "perfect", popup("bonus", 35)},
    {"aiming_guide", "boosters",
     after<GamePlayScene>([](const GamePlayScene& scene) { return scene.aimingGuide != nullptr; },
                          20)},
    {"double_bar", "perfect", floorReached(6)},
    {"shower", "rewards", after<GamePlayScene>(showerRunning, 25)},
};

class QuickGameScreenshotsTest : public RoundScreenshotTest,
                                 public ::testing::WithParamInterface<Shot> {};

TEST_P(QuickGameScreenshotsTest, TheRoundIsDrawnAtTheMomentAsked) {
    const Shot& shot = GetParam();
    RoundShotApp app(SceneId::quickGame, shot.autoplay, whenRound<GamePlayScene>(shot.ready));
    takeScreenshot(std::string("round_") + shot.name, app);
}

INSTANTIATE_TEST_SUITE_P(Moments, QuickGameScreenshotsTest, ::testing::ValuesIn(kShots),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stackvale::test
