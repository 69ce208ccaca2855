/*
 * Follows the double-diamond bar through one run: a pop-in, a countdown that drains the fill, and
 * an end that hides the bar. The bar does not know the multiplier; it reports through two
 * callbacks, and the fixture's start() keeps multiplier_ and ends_ from them as a round would.
 * Time comes from the driver, so the checks can sit a few hundredths of a second on either side of
 * a change. The last test covers the separate particle burst.
 */
#include "stacking/double_diamond_bar.h"

#include <gtest/gtest.h>

#include "engine/render/progress_timer.h"
#include "engine/widgets/label.h"
#include "engine/widgets/particle_system.h"
#include "stacking/double_diamond_burst.h"
#include "tests/stacking/reward_scene_fixture.h"

namespace {

class DoubleDiamondBarTest : public stackvale::test::RewardSceneTest {
  protected:
    void SetUp() override {
        RewardSceneTest::SetUp();
        bar_ = DoubleDiamondBar::create(area_.unit);
        ASSERT_NE(bar_, nullptr);
        scene_->addChild(bar_, 10);
    }
    /// Starts the mode with callbacks that keep the multiplier as the round does.
    void start() {
        bar_->start([this] { multiplier_ = 2; },
                    [this] {
                        multiplier_ = 1;
                        ++ends_;
                    });
    }

    DoubleDiamondBar* bar_ = nullptr;
    int multiplier_ = 1;
    int ends_ = 0;
};

TEST_F(DoubleDiamondBarTest, WaitsHiddenWithItsIconLabelAndHalfFill) {
    const float u = area_.unit;
    EXPECT_FALSE(bar_->isVisible());
    EXPECT_EQ(bar_->getContentSize(), engine::Size(16.f * u, u));
    EXPECT_FLOAT_EQ(bar_->fill()->getPercentage(), 50.f);
    EXPECT_NEAR(bar_->fill()->getBoundingBox().size.height, u, 1e-3f);
    auto* label = dynamic_cast<engine::Label*>(bar_->findDescendantByName("timesLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "X 2");
    EXPECT_EQ(bar_->getChildByName("icon")->getLocalZOrder(), 20);
}

TEST_F(DoubleDiamondBarTest, DoublesOnlyAfterThePopInForAboutTenSeconds) {
    start();
    EXPECT_TRUE(bar_->isVisible());
    EXPECT_FLOAT_EQ(bar_->getScale(), 0.01f);
    // The pop-in ends between 0.79 s and 0.81 s, and the start callback fires then, not when
    // start() is called.
    driver_.advance(0.79);  // a landing now still pays single
    EXPECT_EQ(multiplier_, 1);
    driver_.advance(0.02);
    EXPECT_EQ(multiplier_, 2);
    EXPECT_FLOAT_EQ(bar_->getScale(), 1.f);
    EXPECT_NEAR(bar_->fill()->getPercentage(), 100.f, 0.5f);
    driver_.advance(5.0);
    EXPECT_NEAR(bar_->fill()->getPercentage(), 50.f, 1.f);
    // At 5.81 s in, about 5 s have run since the pop-in. Some 500 ticks are left, so a tick is
    // about 0.01 s and the fill shows the share still to run.
    EXPECT_NEAR(bar_->ticksLeft(), 500, 2);
    driver_.advance(4.98);  // 10.79 s in: the last ticks are still to come
    EXPECT_EQ(multiplier_, 2);
    EXPECT_EQ(ends_, 0);
    EXPECT_TRUE(bar_->isActive());
    driver_.advance(0.03);
    EXPECT_EQ(multiplier_, 1);
    EXPECT_EQ(ends_, 1);
    EXPECT_FALSE(bar_->isVisible());
    EXPECT_FALSE(bar_->isActive());
    EXPECT_FLOAT_EQ(bar_->fill()->getPercentage(), 0.f);
    driver_.advance(2.0);
    EXPECT_EQ(ends_, 1);
}

TEST_F(DoubleDiamondBarTest, AStartWhileRunningChangesNothing) {
    start();
    driver_.advance(3.0);
    const int ticks = bar_->ticksLeft();
    int secondStarts = 0;
    bar_->start([&] { ++secondStarts; }, [&] { ++secondStarts; });
    // This reaches 12 s after the first start. A restart at 3 s would still be running here, so
    // one end shows that the first run kept its own clock.
    driver_.advance(9.0);
    EXPECT_EQ(secondStarts, 0);
    EXPECT_EQ(ends_, 1);  // the first run ended on its own time
    EXPECT_LT(bar_->ticksLeft(), ticks);
}

TEST_F(DoubleDiamondBarTest, AStepChangeOrFallStopsItAtOnceAndItCanRunAgain) {
    start();
    driver_.advance(4.0);
    bar_->stopAndHide();
    EXPECT_FALSE(bar_->isVisible());
    EXPECT_FALSE(bar_->isActive());
    driver_.advance(12.0);
    EXPECT_EQ(ends_, 0);  // the round puts the multiplier back itself

    multiplier_ = 1;
    start();
    // This lies just after the pop-in and before the first tick is taken, so the count can be
    // compared exactly.
    driver_.advance(0.805);
    EXPECT_EQ(multiplier_, 2);
    EXPECT_EQ(bar_->ticksLeft(), DoubleDiamondBar::kTicks);  // a full run again
}

TEST_F(DoubleDiamondBarTest, TheBurstSweepsUnderTheBarAndClearsItself) {
    // The reference keeps the burst alive after it leaves the scene, so its parent can still be
    // read below.
    engine::RefPtr<engine::ParticleSystem> burst = runDoubleDiamondBurst(scene_, area_);
    const float y = area_.visibleOrigin.y + area_.visibleSize.height - 5.f * area_.unit;
    EXPECT_EQ(burst->getParent(), scene_);
    EXPECT_EQ(burst->getLocalZOrder(), 20);
    EXPECT_EQ(burst->getPosition(),
              engine::Vec2(area_.visibleOrigin.x + area_.visibleSize.width, y));
    driver_.step();
    EXPECT_EQ(burst->getParticleCount(), 800u);
    driver_.advance(0.5);
    EXPECT_EQ(burst->getPosition(), engine::Vec2(area_.visibleOrigin.x, y));
    EXPECT_TRUE(driver_.runUntil([&] { return burst->getParent() == nullptr; }, 2.0));
}

}  // namespace
