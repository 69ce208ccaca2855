/*
 * Fast-forwards a stacking round to a chosen moment before its window shows a frame. The whole
 * play happens inside the launch callback, where a bot and a manual clock drive the director's
 * loop while a headless backend takes the drawing. The fixture fixes the seed, clock and advert
 * state first, and the app must be launched after that.
 */
#include "tests/desktop/window/round_screenshot.h"

#include <algorithm>

#include "ads/ads_helper.h"
#include "app/game_launch.h"
#include "data/game_data_manager.h"
#include "desktop/autoplay/autoplay_bot.h"
#include "engine/base/clock.h"
#include "engine/base/random_seed.h"
#include "engine/jni/java_static_caller.h"
#include "engine/render/headless_render_backend.h"
#include "engine/scene/director.h"
#include "stacking/round_log.h"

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

    // The director is given the address of a local backend, so the window's own must be back in
    // place before this function returns.
    engine::RenderBackend* window = director->getRenderBackend();
    engine::HeadlessRenderBackend unseen;
    director->setRenderBackend(&unseen);
    const float dt = static_cast<float>(director->getAnimationInterval());
    // The condition is tested before each frame, so a scene that is ready at once plays none. At
    // the limit reached_ stays false and launching still succeeds; takeScreenshot then fails the
    // test.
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
    WindowScreenshotTest::SetUp();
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
    // network_ dies with the fixture, so it is uninstalled here first.
    engine::JavaStaticCaller::install(nullptr);
    engine::clearFixedRandomSeed();
    WindowScreenshotTest::TearDown();
}

void RoundScreenshotTest::takeScreenshot(const std::string& file, RoundShotApp& app) {
    // Frame 1 is enough, because the play is over before the window draws.
    ASSERT_NO_FATAL_FAILURE(takeWindowScreenshot(app, {file, 1, true}));
    ASSERT_TRUE(app.reached()) << "the round never reached the moment of the picture";
}

}  // namespace stackvale::test
