/*
 * Checks the frame times the director passes on when its loop is stopped, restarted or started
 * twice. A scene with a timer records the time of each frame that runs, so `frames_` shows both
 * how many frames ran and how long each was said to last.
 */
#include "engine/scene/director.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/scene.h"
#include "tests/support/headless_env.h"

namespace {

class DirectorTest : public stackvale::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = engine::Scene::create();
        director()->runWithScene(scene_);
        // An interval of 0 makes the timer fire in every frame.
        scene_->schedule([this](float dt) { frames_.push_back(dt); }, 0.f, "frames");
    }
    static engine::Director* director() { return engine::Director::getInstance(); }

    engine::Scene* scene_ = nullptr;
    std::vector<float> frames_;
};

TEST_F(DirectorTest, TheFirstFrameAfterComingBackLastsOneFrameInterval) {
    director()->setAnimationInterval(1.0 / 60.0);
    director()->mainLoop(0.02f);
    director()->stopAnimation();
    director()->mainLoop(0.02f);  // stopped: nothing runs
    director()->startAnimation();
    director()->mainLoop(42.f);  // the whole time away, as a front end would measure it
    director()->mainLoop(0.03f);
    // Four calls leave three entries, since the stopped one ran no frame. The 42 seconds away are
    // replaced by the interval of 1/60, and the frame after that has its own time again.
    ASSERT_EQ(frames_.size(), 3u);
    EXPECT_FLOAT_EQ(frames_[0], 0.02f);
    EXPECT_FLOAT_EQ(frames_[1], 1.f / 60.f);
    EXPECT_FLOAT_EQ(frames_[2], 0.03f);
}

TEST_F(DirectorTest, StartingARunningLoopKeepsItsFrameTimes) {
    // The loop is already running, so this must not count as coming back: 0.05 would then be
    // replaced by the frame interval.
    director()->startAnimation();
    director()->mainLoop(0.05f);
    ASSERT_EQ(frames_.size(), 1u);
    EXPECT_FLOAT_EQ(frames_[0], 0.05f);
}

}  // namespace
