// Pictures of the quick game for a person to look at, taken in a real window: the round at its
// start, the sky of each step, every popup, the aiming guide, the double-diamond bar and the
// diamond shower. The bot plays each round to the moment wanted as fast as the machine allows
// (frames drawn into the headless queue), then the window draws that frame and keeps it as
// build/<preset>/screenshots/round_<name>.png.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "ads/ads_helper.h"
#include "ads/desktop/desktop_ad_network.h"
#include "app/game_launch.h"
#include "app/scene_flow.h"
#include "data/game_data_manager.h"
#include "desktop/autoplay/autoplay_bot.h"
#include "engine/base/clock.h"
#include "engine/base/random_seed.h"
#include "engine/platform/application.h"
#include "engine/platform/sdl/sdl_application.h"
#include "engine/render/headless_render_backend.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "stacking/game_play_scene.h"
#include "stacking/round_log.h"
#include "tests/support/headless_env.h"

namespace {

struct Shot {
    const char* name;
    const char* autoplay;  ///< the bot's spec, as on the command line
    std::function<bool(const GamePlayScene&)> ready;
};

bool popupOpened(const char* name) {
    const auto& popups = RoundLog::current().popups;
    return std::find(popups.begin(), popups.end(), name) != popups.end();
}

/// True `frames` frames after `condition` first held.
std::function<bool(const GamePlayScene&)> after(std::function<bool(const GamePlayScene&)> condition,
                                                int frames) {
    auto since = std::make_shared<int>(-1);
    return [condition, frames, since](const GamePlayScene& scene) {
        if (*since < 0 && condition(scene)) {
            *since = 0;
        }
        return *since >= 0 && ++*since >= frames;
    };
}

std::function<bool(const GamePlayScene&)> popup(const char* name, int frames = 60) {
    return after([name](const GamePlayScene&) { return popupOpened(name); }, frames);
}

std::function<bool(const GamePlayScene&)> floorReached(int count) {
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
    {"game_over", "offset:0.8,nocontinue", popup("gameOver")},
    {"free_diamonds", "rewards", popup("freeDiamonds", 35)},
    {"lucky_wheel", "rewards", popup("luckyWheel", 30)},
    {"bonus", "perfect", popup("bonus", 35)},
    {"aiming_guide", "boosters",
     after([](const GamePlayScene& scene) { return scene.aimingGuide != nullptr; }, 20)},
    {"double_bar", "perfect", floorReached(6)},
    {"shower", "rewards", after(showerRunning, 25)},
};

// Far more than any shot needs; a shot that never comes fails instead of hanging.
constexpr int kMostFrames = 60 * 60 * 30;

// Launches a quick game and plays it headless up to the shot; the window then draws it.
class ShotApp : public engine::ApplicationDelegate {
  public:
    explicit ShotApp(const Shot& shot) : shot_(shot) {}

    bool applicationDidFinishLaunching() override {
        GameDataManager::GetInstance()->loadGameConfigures();
        prepareGameLaunch();
        engine::Director* director = engine::Director::getInstance();
        engine::Scene* scene = createScene(SceneId::quickGame);
        if (scene == nullptr) {
            return false;
        }
        director->runWithScene(scene);
        AutoplaySpec spec;
        std::string error;
        parseAutoplaySpec(shot_.autoplay, spec, error);
        AutoplayBot bot(spec, 11);

        engine::RenderBackend* window = director->getRenderBackend();
        engine::HeadlessRenderBackend unseen;
        director->setRenderBackend(&unseen);
        const float dt = static_cast<float>(director->getAnimationInterval());
        for (frames_ = 0; frames_ < kMostFrames; ++frames_) {
            auto* round = dynamic_cast<GamePlayScene*>(director->getRunningScene());
            if (round != nullptr && shot_.ready(*round)) {
                reached_ = true;
                break;
            }
            engine::Clock::advance(dt);
            director->mainLoop(dt);
            bot.frame();
        }
        director->setRenderBackend(window);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    bool reached() const { return reached_; }

  private:
    const Shot& shot_;
    int frames_ = 0;
    bool reached_ = false;
};

class QuickGameScreenshotsTest : public stackvale::test::EngineTest,
                                 public ::testing::WithParamInterface<Shot> {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::setFixedRandomSeed(5);
        engine::Clock::setManual(1.8e9);
        engine::JavaStaticCaller::install(&network_);
        AdsHelper::GetInstance()->rewardedStatus = ADS_NOT_LOADED;
        AdsHelper::GetInstance()->interstitialStatus = ADS_NOT_LOADED;
    }
    void TearDown() override {
        engine::JavaStaticCaller::install(nullptr);
        engine::clearFixedRandomSeed();
        EngineTest::TearDown();
    }

    DesktopAdNetwork network_{1.0};
};

TEST_P(QuickGameScreenshotsTest, TheRoundIsDrawnAtTheMomentAsked) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs a display: run under xvfb-run, as scripts/test.sh and CI do";
    }
    const Shot& shot = GetParam();
    const std::string folder = std::string(STACKVALE_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(folder);

    engine::SdlApplicationOptions options;
    options.windowSize = {540.f, 960.f};
    options.screenshotPath = folder + "/round_" + shot.name + ".png";
    options.screenshotFrames = 1;
    options.sound = false;
    ShotApp delegate(shot);
    engine::SdlApplication application(delegate, options);
    ASSERT_EQ(application.run(), 0);
    ASSERT_TRUE(delegate.reached()) << "the round never reached the moment of the picture";

    SDL_Surface* picture = IMG_Load(options.screenshotPath.c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 540);
    EXPECT_EQ(picture->h, 960);
    SDL_FreeSurface(picture);
}

INSTANTIATE_TEST_SUITE_P(Moments, QuickGameScreenshotsTest, ::testing::ValuesIn(kShots),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
