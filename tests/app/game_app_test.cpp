// The launch as the platform drives it: screen scaling by frame, the frame loop, the first scene.
#include "app/game_app.h"

#include <gtest/gtest.h>

#include "app/splash_scene.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "tests/support/headless_env.h"

namespace stackvale::test {
namespace {

class GameAppTest : public EngineTest {
  protected:
    void TearDown() override {
        // Makes a picture that was asked for but not found fail whichever test was running; the
        // list is read before the base fixture tears down.
        EXPECT_TRUE(engine::TextureCache::getInstance()->getMissingPaths().empty());
        EngineTest::TearDown();
    }
    GameApp app_;
};

TEST_F(GameAppTest, EachScreenGetsThePictureScaleOfItsHeightAndOpensOnTheSplash) {
    struct Case {
        float width, height, contentScale;
    };
    const Case cases[] = {
        {1080.f, 1920.f, 2048.f / 480.f},
        {1024.f, 768.f, 1024.f / 480.f},  // exactly 768 high: the middle set
        {480.f, 640.f, 1024.f / 480.f},
        {480.f, 320.f, 1.f},  // exactly 320 high: the small set
        {240.f, 320.f, 1.f},
    };
    engine::Director* director = engine::Director::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        // Each row is a launch of its own. The frame size has to be set between the reset and the
        // launch, because the launch picks the scale from it.
        director->reset();
        director->setFrameSize({c.width, c.height});
        ASSERT_TRUE(app_.applicationDidFinishLaunching());
        EXPECT_FLOAT_EQ(director->getContentScaleFactor(), c.contentScale);
        // The layout size stays 480 by 320 for portrait and landscape frames alike; what changes
        // with the frame is the picture scale.
        EXPECT_EQ(director->getWinSize(), engine::Size(480.f, 320.f));
        EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
        EXPECT_NE(dynamic_cast<SplashScene*>(director->getRunningScene()), nullptr);
    }
}

TEST_F(GameAppTest, TheFrameLoopStopsInTheBackgroundAndRestartsOnReturn) {
    ASSERT_TRUE(app_.applicationDidFinishLaunching());
    engine::Director* director = engine::Director::getInstance();
    runFrames(2);
    // Taken after two running frames, so the loop is known to have started from the launch state.
    const unsigned long long before = director->getTotalFrames();
    app_.applicationDidEnterBackground();
    runFrames(5);
    EXPECT_EQ(director->getTotalFrames(), before);
    app_.applicationWillEnterForeground();
    runFrames(1);
    // Exactly one more: the five frames asked for in the background are not made up for on return.
    EXPECT_EQ(director->getTotalFrames(), before + 1);
}

}  // namespace
}  // namespace stackvale::test
