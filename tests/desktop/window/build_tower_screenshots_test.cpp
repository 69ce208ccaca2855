// Pictures of the build-tower round for a person to look at, taken in a real window: the round
// at its start on the ground block, its HUD slid in with people rising from a landing, the sky
// of its last step, the pause popup, the danger popup and the result popup of a finished and of
// a fallen tower, each kept as build/<preset>/screenshots/build_tower_<name>.png.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "buildtower/build_tower_scene.h"
#include "data/game_data_manager.h"
#include "tests/desktop/window/round_screenshot.h"

namespace stackvale::test {
namespace {

using Ready = std::function<bool(const BuildTowerScene&)>;

struct Shot {
    const char* name;
    int tower;
    const char* autoplay;  ///< the bot's plan, as on the command line
    Ready ready;
};

Ready popup(const char* name, int frames = 60) {
    return after<BuildTowerScene>([name](const BuildTowerScene&) { return popupOpened(name); },
                                  frames);
}

Ready builtAndLanded(int floors, int frames) {
    return after<BuildTowerScene>(
        [floors](const BuildTowerScene& round) { return round.floorsBuilt >= floors; }, frames);
}

const Shot kShots[] = {
    {"start", 0, "perfect", [](const BuildTowerScene&) { return true; }},
    {"hud", 4, "random:0.2", builtAndLanded(6, 8)},
    {"last_step", 2, "perfect", builtAndLanded(46, 8)},
    {"pause", 0, "pause", popup("pause")},
    {"danger", 0, "offset:0.8", popup("danger")},
    {"result", 0, "perfect", popup("buildFinish", 35)},
    {"result_fallen", 7, "offset:0.8,nocontinue", popup("buildFinish", 35)},
};

class BuildTowerScreenshotsTest : public RoundScreenshotTest,
                                  public ::testing::WithParamInterface<Shot> {};

TEST_P(BuildTowerScreenshotsTest, TheRoundIsDrawnAtTheMomentAsked) {
    const Shot& shot = GetParam();
    // The order the city map writes before it starts the round.
    Building order;
    order.towerId = shot.tower;
    order.col = -1;
    order.population = 0;
    GameDataManager::GetInstance()->pendingBuilding = order;
    RoundShotApp app(SceneId::buildTower, shot.autoplay, whenRound<BuildTowerScene>(shot.ready));
    takeScreenshot(std::string("build_tower_") + shot.name, app);
}

INSTANTIATE_TEST_SUITE_P(Moments, BuildTowerScreenshotsTest, ::testing::ValuesIn(kShots),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stackvale::test
