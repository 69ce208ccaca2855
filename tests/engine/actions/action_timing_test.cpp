// Time-exactness: composites carry left-over time from part to part, so their length and the
// number of parts completed never depend on the frame rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_env.h"

using namespace engine;

namespace {

// Gives each test one node on a running scene, so that the node's count of running actions tells
// when the timing under test is over.
class ActionTimingTest : public stackvale::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }

    // Runs frames with the given step pattern until the node has no action left; returns the
    // time taken, or -1 after `limit` seconds.
    double runUntilIdle(const std::vector<float>& steps, double limit = 20.0) {
        // The steps are used in turn and start over, so a pattern with one entry is a steady frame
        // rate. The returned time is the sum of whole frames, which can go past the end of the
        // action by up to one step.
        double elapsed = 0.0;
        for (std::size_t i = 0; node->getNumberOfRunningActions() > 0; ++i) {
            if (elapsed > limit) {
                // A negative time fails the caller's lower bound, so an action that never ends
                // becomes a failure and not a hang.
                return -1.0;
            }
            const float dt = steps[i % steps.size()];
            runFrames(1, dt);
            elapsed += dt;
        }
        return elapsed;
    }

    Node* node = nullptr;
};

// Three steady rates and one uneven pattern, whose steps run from shorter than a 0.01 s tick to
// five ticks long.
const std::vector<std::vector<float>> kFramePatterns = {
    {1.f / 60.f}, {1.f / 30.f}, {0.25f}, {0.007f, 0.031f, 0.0166f, 0.002f, 0.05f}};

TEST_F(ActionTimingTest, FiveHundredAndOneTicksTakeTheirTimeAtAnyFrameRate) {
    for (const auto& steps : kFramePatterns) {
        int ticks = 0;
        // A round lasts 0.01 s, so a 0.25 s frame has to complete 25 of them. Losing the left-over
        // time at each round would make the slower rates take longer.
        node->runAction(Repeat::create(
            Sequence::create(DelayTime::create(0.01f), CallFunc::create([&] { ++ticks; })), 501));
        const double took = runUntilIdle(steps);
        EXPECT_EQ(ticks, 501);
        // Finished in the first frame that reaches 5.01 s.
        const float longestStep = *std::max_element(steps.begin(), steps.end());
        // 501 rounds of 0.01 s make 5.01 s. At 0.25 s a frame that takes 21 frames, or 5.25 s,
        // which is below the bound of 5.26. The small tolerance is for float steps added up.
        EXPECT_GE(took, 5.01 - 1e-4) << "first step " << steps[0];
        EXPECT_LT(took, 5.01 + longestStep) << "first step " << steps[0];
    }
}

TEST_F(ActionTimingTest, TicksCompletedFollowTheElapsedTimeFrameByFrame) {
    int ticks = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.01f), CallFunc::create([&] { ++ticks; }))));
    double elapsed = 0.0;
    // The uneven pattern: after its first three frames 0.007, 0.038 and 0.0546 s have passed, so
    // 0, 3 and 5 ticks are due.
    const std::vector<float>& steps = kFramePatterns.back();
    for (int frame = 0; frame < 200; ++frame) {
        const float dt = steps[frame % steps.size()];
        runFrames(1, dt);
        elapsed += dt;
        const double exact = elapsed / 0.01;
        // Right at a boundary, rounding could put the tick in this frame or the next, so those
        // frames are not compared.
        if (std::abs(exact - std::round(exact)) > 1e-3) {  // away from a tick boundary
            ASSERT_EQ(ticks, static_cast<int>(std::floor(exact))) << "after " << elapsed << " s";
        }
    }
}

TEST_F(ActionTimingTest, SequenceCarriesLeftOverTimeIntoTheNextPart) {
    std::vector<FiniteTimeAction*> steps;
    for (int i = 0; i < 10; ++i) {
        steps.push_back(MoveBy::create(0.01f, {1.f, 0.f}));
    }
    node->runAction(Sequence::create(steps));
    runFrames(1, 0.025f);  // two parts done, the third halfway
    EXPECT_NEAR(node->getPositionX(), 2.5f, 1e-4f);
    // Only 0.075 s of the sequence is left, so the surplus of this frame must not move the node
    // beyond 10.
    runFrames(1, 1.f);
    EXPECT_EQ(node->getPositionX(), 10.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, CallbacksWithinOneFrameRunInOrderOnceEachWithEndStatesApplied) {
    std::vector<std::string> order;
    // The parts last 0.001, 0.002 and 0.001 s, together far less than one frame, so all three
    // callbacks fall in the first. The second one records the position to show that the move
    // before it had already reached its end.
    node->runAction(Sequence::create(
        CallFunc::create([&] { order.push_back("a"); }), MoveTo::create(0.001f, {33.3f, -7.1f}),
        CallFunc::create([&] { order.push_back("b@" + std::to_string(node->getPositionX())); }),
        DelayTime::create(0.002f),
        Spawn::create(ScaleTo::create(0.001f, 2.f), FadeOut::create(0.f)),
        CallFunc::create([&] { order.push_back("c"); })));
    runFrames(1);
    // Further frames would reveal a callback that runs twice.
    runFrames(3);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b@" + std::to_string(33.3f), "c"}));
    EXPECT_EQ(node->getPosition(), Vec2(33.3f, -7.1f));
    EXPECT_EQ(node->getScale(), 2.f);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionTimingTest, DurationsEndOnTheFrameThatReachesThem) {
    // (duration, dt) -> frames to finish
    struct Case {
        float duration;
        float dt;
        int frames;
    };
    // The 0.35 s move at 0.1 s a frame needs 3.5 frames and so ends on the 4th. A zero duration
    // still takes one frame, as the action counts as running until then. In the first case, 60
    // rounded steps must not need a 61st.
    const Case cases[] = {{1.f, 1.f / 60.f, 60},
                          {0.5f, 1.f / 30.f, 15},
                          {0.1f, 0.3f, 1},
                          {0.f, 1.f / 60.f, 1},
                          {0.35f, 0.1f, 4}};
    for (const Case& c : cases) {
        // The node starts from the origin again, since the last case left it at the target.
        node->setPosition(0.f, 0.f);
        node->runAction(MoveTo::create(c.duration, {100.f, 50.f}));
        int frames = 0;
        // The cap turns an action that never ends into a wrong frame count.
        while (node->getNumberOfRunningActions() > 0 && frames < 1000) {
            runFrames(1, c.dt);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << c.duration << " s at " << c.dt;
        EXPECT_EQ(node->getPosition(), Vec2(100.f, 50.f));
    }
}

TEST_F(ActionTimingTest, RepeatOfRelativeMovesAddsUpExactly) {
    node->runAction(Repeat::create(MoveBy::create(0.05f, {0.f, 2.5f}), 8));
    // 0.12 / 0.05 is 2.4 rounds, and 2.4 times 2.5 is 6.
    runFrames(1, 0.12f);  // two rounds and 40 % of the third
    EXPECT_NEAR(node->getPositionY(), 6.f, 1e-4f);
    // This brings the time to 0.52 s, past the 0.4 s that eight rounds take. The sum must be
    // exactly 8 times 2.5, with no rounding left over from the partial frame.
    runFrames(2, 0.2f);
    EXPECT_EQ(node->getPositionY(), 20.f);
}

}  // namespace
