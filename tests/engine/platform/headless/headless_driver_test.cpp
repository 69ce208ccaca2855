/*
 * Checks the driver that runs the engine frame by frame under a test's control: how it advances
 * time and the clock, waits for a condition, turns gestures into touches and draws while rendering
 * is on. The fixture gives the director a view size, a design size and a running scene, and each
 * test then makes its own driver. Gesture results are gathered by a listener on that scene and
 * compared in world points.
 */
#include "engine/platform/headless/headless_driver.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/clock.h"
#include "engine/input/event.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_env.h"

using namespace engine;

namespace {

class HeadlessDriverTest : public stackvale::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Both sizes have a 9:16 ratio, so one unit of the view is 1.5 design points on either
        // axis.
        Director::getInstance()->setFrameSize({720.f, 1280.f});
        Director::getInstance()->setDesignResolutionSize(1080.f, 1920.f);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    Scene* scene = nullptr;
};

TEST_F(HeadlessDriverTest, TimeRunsInFixedStepsAndMovesTheClock) {
    HeadlessDriver driver;
    const double start = Clock::now();
    const auto framesBefore = Director::getInstance()->getTotalFrames();
    driver.step(60);
    EXPECT_NEAR(Clock::now() - start, 1.0, 1e-5);
    driver.advance(0.5);   // thirty whole steps
    driver.advance(0.01);  // one short frame
    // 60 frames, 30 for the half second and 1 for the remainder make 91, and the time adds up to 1
    // + 0.5 + 0.01 = 1.51 s.
    EXPECT_EQ(Director::getInstance()->getTotalFrames() - framesBefore, 91u);
    EXPECT_NEAR(driver.getElapsed(), 1.51, 1e-5);
    EXPECT_NEAR(Clock::now() - start, 1.51, 1e-5);
}

TEST_F(HeadlessDriverTest, RunUntilStopsWhenTheConditionHoldsOrTheTimeIsUp) {
    HeadlessDriver driver;
    Node* node = Node::create();
    scene->addChild(node);
    node->scheduleOnce([node](float) { node->setTag(42); }, 0.5f, "mark");
    EXPECT_TRUE(driver.runUntil([&] { return driver.findByTag(42) == node; }, 1.0));
    // The condition can only turn true when a frame runs the scheduled callback, so the tolerance
    // is one frame of 1/60 s.
    EXPECT_NEAR(driver.getElapsed(), 0.5, 1.0 / 60.0 + 1e-6);
    const double before = driver.getElapsed();
    EXPECT_FALSE(driver.runUntil([] { return false; }, 0.25));
    EXPECT_NEAR(driver.getElapsed() - before, 0.25, 1.0 / 60.0);
    node->setName("crane");
    EXPECT_EQ(driver.findByName("crane"), node);
    EXPECT_EQ(driver.findByName("nobody"), nullptr);
}

TEST_F(HeadlessDriverTest, GesturesArriveAsTouchesInWorldPoints) {
    HeadlessDriver driver;
    std::vector<Vec2> began, moved, ended;
    auto* listener = EventListenerTouchAllAtOnce::create();
    auto record = [](std::vector<Vec2>& into) {
        // Refers to the caller's vector, not to a local of `record`, so the handler stays valid
        // after `record` returns, as long as the three vectors live.
        return [&into](const std::vector<Touch*>& touches, Event*) {
            for (Touch* t : touches) {
                into.push_back(t->getLocation());
            }
        };
    };
    listener->onTouchesBegan = record(began);
    listener->onTouchesMoved = record(moved);
    listener->onTouchesEnded = record(ended);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          scene);
    auto expectNear = [](const Vec2& a, const Vec2& b) {
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, b.y, 1e-3f);
    };

    driver.tap({540.f, 300.f});
    ASSERT_EQ(began.size(), 1u);
    expectNear(began[0], {540.f, 300.f});
    ASSERT_EQ(ended.size(), 1u);

    began.clear(), moved.clear(), ended.clear();
    driver.drag({100.f, 100.f}, {400.f, 700.f}, 3);
    ASSERT_EQ(moved.size(), 3u);
    // One step of three: 100 + 300 / 3 = 200 across and 100 + 600 / 3 = 300 up. The last step
    // lands on the end point itself.
    expectNear(moved[0], {200.f, 300.f});
    expectNear(moved[2], {400.f, 700.f});

    began.clear(), moved.clear(), ended.clear();
    driver.pinch({540.f, 960.f}, 100.f, 300.f, 2);
    ASSERT_EQ(began.size(), 2u);
    EXPECT_NEAR(began[0].distance(began[1]), 100.f, 1e-3f);
    // Two fingers over two steps give four moves, so entries 2 and 3 are the pair from the last
    // step.
    ASSERT_EQ(moved.size(), 4u);
    EXPECT_NEAR(moved[2].distance(moved[3]), 300.f, 1e-3f);
    expectNear((moved[2] + moved[3]) / 2.f, {540.f, 960.f});
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_EQ(Director::getInstance()->getEventDispatcher()->getActiveTouchCount(), 0u);

    began.clear();
    driver.tapInView({0.f, 0.f});  // top left of the view
    ASSERT_EQ(began.size(), 1u);
    // The view counts y down from its top and the world counts it up from the bottom, so 0 becomes
    // 1920.
    expectNear(began[0], {0.f, 1920.f});
}

TEST_F(HeadlessDriverTest, RenderingBuildsADrawQueueEachFrameWhileEnabled) {
    HeadlessDriver driver;
    driver.enableRendering(true);
    driver.step(3);
    EXPECT_EQ(driver.getRenderBackend().getFramesPresented(), 3u);
    EXPECT_EQ(driver.getRenderBackend().getLastVisibleRect(), Rect(0.f, 0.f, 1080.f, 1920.f));
    driver.enableRendering(false);
    driver.step(3);
    // Three more frames have run, yet the count stays at 3, and the director no longer holds a
    // backend.
    EXPECT_EQ(driver.getRenderBackend().getFramesPresented(), 3u);
    EXPECT_EQ(Director::getInstance()->getRenderBackend(), nullptr);
}

}  // namespace
