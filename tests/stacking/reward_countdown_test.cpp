/*
 * Checks the countdown that writes the time left into a label and enables a button when a reward
 * is ready. The countdown is scheduled on the label, so starting it again replaces the old one and
 * taking the label off the scene stops it. The tests pass ready times relative to the engine's
 * clock and let the driver run the seconds.
 */
#include "stacking/reward_countdown.h"

#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "tests/stacking/reward_scene_fixture.h"

namespace {

class RewardCountdownTest : public stackvale::test::RewardSceneTest {
  protected:
    void SetUp() override {
        RewardSceneTest::SetUp();
        // Both nodes join the running scene, which the countdown needs for its ticks; the scene
        // then holds them and the raw pointers stay usable.
        button_ = engine::Button::create("hub/btn_free_coin.png");
        label_ = engine::Label::createWithTTF("05:50", "fonts/BradBunR.ttf", 6.f);
        scene_->addChild(button_);
        scene_->addChild(label_);
    }
    int64_t now() const { return engine::Clock::nowSeconds(); }

    engine::Button* button_ = nullptr;
    engine::Label* label_ = nullptr;
    int readyCalls_ = 0;
};

TEST_F(RewardCountdownTest, AReadyRewardShowsReadyAtOnce) {
    // A time of 0 and a time equal to now both count as ready already.
    for (int64_t readyTime : {int64_t{0}, now()}) {
        label_->setString("05:50");
        runRewardCountdown(label_, button_, readyTime, [this] { ++readyCalls_; });
        EXPECT_EQ(label_->getString(), "ready");
        EXPECT_TRUE(button_->isEnabled());
    }
    EXPECT_EQ(readyCalls_, 0);  // nothing became ready: it was
}

TEST_F(RewardCountdownTest, TicksEverySecondAndEnablesTheButtonWhenReady) {
    runRewardCountdown(label_, button_, now() + 125, [this] { ++readyCalls_; });
    EXPECT_FALSE(button_->isEnabled());
    driver_.advance(0.9);
    EXPECT_EQ(label_->getString(), "05:50");  // the old text until the first tick
    // At 1.1 s one tick has passed: 125 - 1 = 124 s, shown as 02:04. The extra tenth keeps later
    // readings clear of the tick.
    driver_.advance(0.2);
    EXPECT_EQ(label_->getString(), "02:04");
    // 66 ticks so far, 125 - 66 = 59.
    driver_.advance(65.0);
    EXPECT_EQ(label_->getString(), "00:59");
    driver_.advance(58.0);
    EXPECT_EQ(label_->getString(), "00:01");
    EXPECT_FALSE(button_->isEnabled());
    driver_.advance(1.0);
    EXPECT_EQ(label_->getString(), "ready");
    EXPECT_TRUE(button_->isEnabled());
    EXPECT_EQ(readyCalls_, 1);
    // The tick must take itself off the label's schedule once the reward is ready.
    EXPECT_FALSE(label_->isScheduled("rewardCountdown"));
}

TEST_F(RewardCountdownTest, ARestartReplacesTheCountdownUnderWay) {
    // As after a claim: the HUD's button is pressed, the time reset and the countdown run again.
    runRewardCountdown(label_, button_, now() + 3);
    driver_.advance(1.1);
    runRewardCountdown(label_, button_, now() + 300);
    EXPECT_FALSE(button_->isEnabled());
    // This runs past the first countdown's end at 3 s. Had it lived on, the button would be
    // enabled; the new one shows 300 - 5 = 295 s.
    driver_.advance(5.0);
    EXPECT_EQ(label_->getString(), "04:55");
    EXPECT_FALSE(button_->isEnabled());
}

TEST_F(RewardCountdownTest, ALabelTakenAwayStopsTicking) {
    // Keeps the label alive after its removal, so the test shows that leaving the scene is enough
    // to stop the ticks.
    engine::RefPtr<engine::Label> kept(label_);
    runRewardCountdown(label_, button_, now() + 2, [this] { ++readyCalls_; });
    label_->removeFromParent();
    driver_.advance(5.0);
    EXPECT_EQ(readyCalls_, 0);
    EXPECT_FALSE(button_->isEnabled());
}

}  // namespace
