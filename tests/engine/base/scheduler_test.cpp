/*
 * Checks when scheduled callbacks fire and in what order, by feeding the scheduler chosen time
 * steps. All tests but the last call update on a scheduler of their own, so no real time passes;
 * the last goes through a node and the director's frames. A timer is known by its target's address
 * together with a key, and that pair is what replaces or removes it, while pausing goes by the
 * target alone.
 */
#include "engine/base/scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_env.h"

using engine::Node;
using engine::Scheduler;

namespace {

class SchedulerTest : public stackvale::test::EngineTest {
  protected:
    Scheduler scheduler;
    // Only the addresses of these two matter: they stand for the owners of the timers.
    int targetA = 0;
    int targetB = 0;
};

TEST_F(SchedulerTest, IntervalShorterThanFrameCatchesUpWithinTheFrame) {
    // (interval, repeat, delay, frame dt, frames) -> firings
    struct Case {
        // The repeat field counts the firings after the first, so 0 means once and 9 means ten
        // times. With a delay, the first firing comes when the delay ends, not one interval later:
        // delay 0.5 and interval 0.1 fire at 0.5 and 0.6 within 13 frames of 0.05 s.
        float interval;
        unsigned repeat;
        float delay;
        float dt;
        int frames;
        int expected;
    };
    const Case cases[] = {
        {0.01f, Scheduler::kRepeatForever, 0.f, 1.f / 60.f, 60, 100},  // 1 s of 10 ms ticks
        {0.01f, Scheduler::kRepeatForever, 0.f, 0.25f, 4, 100},        // same second, 4 frames
        {0.01f, 9, 0.f, 1.f, 1, 10},                                   // repeat 9: ten firings
        {0.5f, 0, 0.f, 1.f / 60.f, 120, 1},                            // once
        {0.1f, Scheduler::kRepeatForever, 0.5f, 0.05f, 13, 2},         // delay, then 0.5+0.1
        {0.f, Scheduler::kRepeatForever, 0.f, 0.3f, 5, 5},             // every frame
        {0.f, 2, 1.f, 0.5f, 10, 3},                                    // every frame after delay
        {0.f, Scheduler::kRepeatForever, 1.f, 0.5f, 4, 3},             // once in the delay's frame
    };
    for (const Case& c : cases) {
        // A new scheduler for each row, so that no endless timer from an earlier row is still
        // counting.
        Scheduler local;
        int fired = 0;
        local.schedule([&](float) { ++fired; }, &targetA, c.interval, c.repeat, c.delay, false,
                       "t");
        for (int i = 0; i < c.frames; ++i) {
            local.update(c.dt);
        }
        EXPECT_EQ(fired, c.expected) << "interval " << c.interval << " dt " << c.dt;
    }
}

// The timer is registered first and must still run last. Among the updates the lower number goes
// first, so -5 comes before 5 whatever the order of registration.
TEST_F(SchedulerTest, UpdatesRunByPriorityBeforeTimers) {
    std::vector<std::string> order;
    scheduler.schedule([&](float) { order.push_back("timer"); }, &targetA, 0.f,
                       Scheduler::kRepeatForever, 0.f, false, "t");
    scheduler.scheduleUpdate(
        &targetA, [&](float) { order.push_back("a"); }, 5, false);
    scheduler.scheduleUpdate(
        &targetB, [&](float) { order.push_back("b"); }, -5, false);
    scheduler.update(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "timer"}));
}

TEST_F(SchedulerTest, PausedTargetKeepsItsTimeUntilResumed) {
    int fired = 0;
    scheduler.schedule([&](float) { ++fired; }, &targetA, 1.f, Scheduler::kRepeatForever, 0.f,
                       false, "t");
    scheduler.update(0.6f);
    scheduler.pauseTarget(&targetA);
    EXPECT_TRUE(scheduler.isTargetPaused(&targetA));
    // Time passed while paused is dropped, but the 0.6 s from before is kept: 0.6 + 0.5 passes the
    // interval of 1 s and fires once.
    scheduler.update(5.f);
    EXPECT_EQ(fired, 0);
    scheduler.resumeTarget(&targetA);
    scheduler.update(0.5f);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleAndRescheduleDuringTheTick) {
    int aFired = 0;
    int bFired = 0;
    int replacementFired = 0;
    scheduler.schedule(
        [&](float) {
            ++aFired;
            // The timer a was added first and so runs before b, which must not fire any more
            // although its time has come in the same tick.
            scheduler.unschedule("b", &targetB);
            scheduler.unschedule("a", &targetA);  // itself, while catching up
            // The callback still uses its captures after unscheduling itself, so the scheduler
            // must keep it alive until it returns.
            scheduler.schedule([&](float) { ++replacementFired; }, &targetA, 0.1f, 0, 0.f, false,
                               "a");
        },
        &targetA, 0.1f, Scheduler::kRepeatForever, 0.f, false, "a");
    scheduler.schedule([&](float) { ++bFired; }, &targetB, 0.1f, Scheduler::kRepeatForever, 0.f,
                       false, "b");
    // One second holds ten intervals of 0.1 s, but the timer removes itself in the first firing,
    // and the other nine must not follow.
    scheduler.update(1.f);
    EXPECT_EQ(aFired, 1);
    EXPECT_EQ(bFired, 0);
    EXPECT_EQ(replacementFired, 0);  // added during the tick: runs from the next one
    EXPECT_TRUE(scheduler.isScheduled("a", &targetA));
    scheduler.update(0.1f);
    EXPECT_EQ(replacementFired, 1);
    EXPECT_FALSE(scheduler.isScheduled("a", &targetA));
}

TEST_F(SchedulerTest, SameKeyReplacesTheTimer) {
    int first = 0;
    int second = 0;
    scheduler.schedule([&](float) { ++first; }, &targetA, 0.1f, Scheduler::kRepeatForever, 0.f,
                       false, "k");
    scheduler.schedule([&](float) { ++second; }, &targetA, 0.1f, Scheduler::kRepeatForever, 0.f,
                       false, "k");
    // Firings are due at 0.1, 0.2 and 0.3 s, all for the second callback.
    scheduler.update(0.35f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 3);
}

TEST_F(SchedulerTest, NodeSchedulesPauseOffSceneAndStopOnCleanup) {
    auto* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    Node* node = Node::create();
    // The node has no parent yet, so the test holds it until the scene takes it over.
    node->retain();
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0.f, "tick");
    runFrames(3);
    EXPECT_EQ(ticks, 0);  // not on the running scene yet
    scene->addChild(node);
    runFrames(3);
    EXPECT_EQ(ticks, 3);
    node->removeFromParentAndCleanup(true);
    EXPECT_FALSE(node->isScheduled("tick"));
    // Cleanup deleted the schedule for good, so coming back to the scene does not revive it. The
    // release waits until after addChild, when the scene keeps the node.
    scene->addChild(node);
    node->release();
    runFrames(3);
    EXPECT_EQ(ticks, 3);
}

}  // namespace
