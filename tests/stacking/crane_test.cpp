/*
 * Drives a crane through sweeps on simulated time and checks where it turns, which way it heads
 * and what it does after a drop. The fixture builds a new crane in the test scene for each test. A
 * test then places the holder, starts a movement, advances the driver and reads the position back.
 * The callback handed to a movement counts arrivals at a turning point, so 0 or 1 tells whether
 * the way has been finished.
 */
#include "stacking/crane.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/scene.h"
#include "tests/support/game_scene_test.h"

namespace {

using engine::Size;
using engine::Vec2;

constexpr float kUnit = 40.f;
const Size kVisible(800.f, 1400.f);
const Vec2 kOrigin(100.f, 0.f);
constexpr float kHeight = 1200.f;

class CraneTest : public stackvale::test::GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        crane_ = std::make_unique<Crane>(scene_, kUnit, Size(7 * kUnit, 2 * kUnit), kVisible,
                                         kOrigin, "tower_3/block_ground.png", 0, kHeight);
    }
    void TearDown() override {
        // Left to the fixture's destructor, the crane would outlive the base class's TearDown.
        crane_.reset();
        GameSceneTest::TearDown();
    }
    // The time to cross one visible width at the holder's velocity, which is less than the full
    // way between the turning points would need at that speed.
    float sweepSeconds() const { return kVisible.width / crane_->holder().velocity; }

    std::unique_ptr<Crane> crane_;
};

TEST_F(CraneTest, StartsCentredAboveTheAreaAndTurnsBeyondEitherSide) {
    const FloorHolder& holder = crane_->holder();
    // The x is the origin's 100 plus half of the 800 wide area.
    EXPECT_EQ(holder.getPosition(), Vec2(500.f, kHeight));
    EXPECT_EQ(holder.getSprite()->getParent(), scene_);
    EXPECT_EQ(holder.getSprite()->getName(), "crane");
    EXPECT_GT(holder.velocity, 0.f);
    // The turning points are 6/10 of the crane's width beyond the visible area's sides.
    const float beyond = holder.getContentSize().width * 0.6f;
    EXPECT_FLOAT_EQ(crane_->leftLimit(), kOrigin.x - beyond);
    EXPECT_FLOAT_EQ(crane_->rightLimit(), kOrigin.x + kVisible.width + beyond);
}

TEST_F(CraneTest, SweepsAwayFromItsSideToTheFarTurningPointInOneAreaWidthsTime) {
    struct Case {
        float startX;
        HolderMotion heading;
        bool toRight;
    };
    // The first two rows sit on both sides of the flip: 500 goes left, 499 goes right. The third
    // covers the whole way between the limits, longer than the visible width, and must still
    // arrive in the same time.
    const Case cases[] = {{500.f, HolderMotion::toLeft, false},  // the centre goes left
                          {499.f, HolderMotion::toRight, true},
                          {crane_->rightLimit(), HolderMotion::toLeft, false}};
    for (const Case& c : cases) {
        crane_->stop();
        crane_->holder().setPosition({c.startX, kHeight});
        int edges = 0;
        crane_->sweep([&edges] { ++edges; });
        EXPECT_EQ(crane_->motion(), c.heading) << c.startX;
        driver_.advance(sweepSeconds() * 0.5);
        EXPECT_EQ(edges, 0) << c.startX;
        driver_.advance(sweepSeconds() * 0.5 + 0.05);
        EXPECT_EQ(edges, 1) << c.startX;
        const float limit = c.toRight ? crane_->rightLimit() : crane_->leftLimit();
        EXPECT_NEAR(crane_->holder().getPosition().x, limit, 0.01f) << c.startX;
    }
}

TEST_F(CraneTest, AfterADropItPausesThenGoesOnTheWayItWasHeading) {
    crane_->holder().setPosition({450.f, kHeight});
    crane_->sweep([] {});
    ASSERT_EQ(crane_->motion(), HolderMotion::toRight);
    driver_.advance(0.2);
    crane_->halt();
    const float droppedAt = crane_->holder().getPosition().x;
    int edges = 0;
    crane_->goOnAfterDrop([&edges] { ++edges; });
    driver_.advance(0.25);
    EXPECT_FLOAT_EQ(crane_->holder().getPosition().x, droppedAt);  // still pausing
    // After the pause the crane moves at its plain velocity, so the remaining time is distance
    // over speed. The waits of 0.25 s and 0.05 s cover the pause, and the last 0.05 s is slack.
    const float rest = (crane_->rightLimit() - droppedAt) / crane_->holder().velocity;
    driver_.advance(0.05 + rest + 0.05);
    EXPECT_EQ(edges, 1);
    EXPECT_NEAR(crane_->holder().getPosition().x, crane_->rightLimit(), 0.01f);
}

TEST_F(CraneTest, AStoppedCraneDoesNotGoOnAfterADropAndAParkedOneWaitsLeftOfTheView) {
    crane_->sweep([] {});
    crane_->parkLeftOfView();
    const float parkedX = kOrigin.x - crane_->holder().getContentSize().width / 2.f;
    EXPECT_FLOAT_EQ(crane_->holder().getPosition().x, parkedX);
    EXPECT_EQ(crane_->motion(), HolderMotion::toLeft);  // parked, its heading kept
    crane_->stop();
    int edges = 0;
    crane_->goOnAfterDrop([&edges] { ++edges; });
    driver_.advance(sweepSeconds() + 1.0);
    EXPECT_EQ(edges, 0);
    EXPECT_FLOAT_EQ(crane_->holder().getPosition().x, parkedX);
}

}  // namespace
