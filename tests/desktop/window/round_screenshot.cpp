#include "tests/desktop/window/round_screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "ads/ads_helper.h"
#include "app/game_launch.h"
#include "data/game_data_manager.h"
#include "desktop/autoplay/autoplay_bot.h"
#include "engine/base/clock.h"
#include "engine/base/random_seed.h"
#include "engine/jni/java_static_caller.h"
#include "engine/platform/sdl/sdl_application.h"
#include "engine/render/headless_render_backend.h"
#include "engine/scene/director.h"
#include "stacking/round_log.h"
#include "tests/desktop/window/label_contrast.h"

namespace stackvale::test {
namespace {
// Far more than any shot needs; a shot that never comes fails instead of hanging.
constexpr int kMostFrames = 60 * 60 * 30;
}  // namespace

bool RoundShotApp::applicationDidFinishLaunching() {
    GameDataManager::GetInstance()->loadGameConfigures();
    prepareGameLaunch();
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = createScene(scene_);
    if (scene == nullptr) {
        return false;
    }
    director->runWithScene(scene);
    AutoplayPlan plan;
    std::string error;
    parseAutoplayPlan(autoplay_, plan, error);
    AutoplayBot bot(plan, 11);

    engine::RenderBackend* window = director->getRenderBackend();
    engine::HeadlessRenderBackend unseen;
    director->setRenderBackend(&unseen);
    const float dt = static_cast<float>(director->getAnimationInterval());
    for (int frame = 0; frame < kMostFrames; ++frame) {
        engine::Scene* running = director->getRunningScene();
        if (running != nullptr && ready_(*running)) {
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

bool popupOpened(const char* name) {
    const auto& popups = RoundLog::current().popups;
    return std::find(popups.begin(), popups.end(), name) != popups.end();
}

void RoundScreenshotTest::SetUp() {
    EngineTest::SetUp();
    engine::setFixedRandomSeed(5);
    engine::Clock::setManual(1.8e9);
    engine::JavaStaticCaller::install(&network_);
    AdsHelper::GetInstance()->rewardedStatus = ADS_NOT_LOADED;
    AdsHelper::GetInstance()->interstitialStatus = ADS_NOT_LOADED;
    // The log is the process's: a popup of the last shot's round must not count for this one.
    RoundLog::current() = RoundLog();
    RoundLog::previous() = RoundLog();
}

void RoundScreenshotTest::TearDown() {
    engine::JavaStaticCaller::install(nullptr);
    engine::clearFixedRandomSeed();
    EngineTest::TearDown();
}

void RoundScreenshotTest::takeScreenshot(const std::string& file, RoundShotApp& app) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs a display: run under xvfb-run, as scripts/test.sh and CI do";
    }
    const std::string folder = std::string(STACKVALE_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(folder);

    engine::SdlApplicationOptions options;
    options.windowSize = {540.f, 960.f};
    options.screenshotPath = folder + "/" + file + ".png";
    options.screenshotFrames = 1;
    options.sound = false;
    stackvale::test::expectWhiteLabelsReadable(options);
    engine::SdlApplication application(app, options);
    ASSERT_EQ(application.run(), 0);
    ASSERT_TRUE(app.reached()) << "the round never reached the moment of the picture";

    SDL_Surface* picture = IMG_Load(options.screenshotPath.c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 540);
    EXPECT_EQ(picture->h, 960);
    SDL_FreeSurface(picture);
}

}  // namespace stackvale::test
