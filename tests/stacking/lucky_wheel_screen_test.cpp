/*
 * Drives the lucky wheel screen through its life: the entrance, a video that leads to a spin and a
 * prize, a video closed early, and closing by button or at once. The fixture opens the screen
 * above a second popup and records its callbacks, while the headless driver moves time on, so the
 * animations are checked at chosen moments. A spin starts only after the spin button has asked for
 * a video and the test has called startSpinLuckyWheel in place of its reward. The second popup
 * must survive whatever the screen does to its own layer.
 */
#include "stacking/lucky_wheel_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "stacking/loading_indicator.h"
#include "stacking/lucky_wheel_draw.h"
#include "tests/stacking/reward_scene_fixture.h"
#include "ui/popup_animations.h"
#include "ui/popup_layer.h"

namespace {

// Holds the screen under test, the layers around it and a record of the callbacks. The counters
// run on when a test opens the screen again, so later checks expect the sum.
class LuckyWheelScreenTest : public stackvale::test::RewardSceneTest {
  protected:
    /// Opens the screen over another popup's layer and lets it slide in.
    void open(bool videoLoaded) {
        other_ = openPopupLayer(scene_);
        RewardPopupCallbacks callbacks;
        callbacks.onVideoPressed = [this] { ++videoPresses_; };
        callbacks.onClosed = [this] { ++closes_; };
        callbacks.onClaimed = [this](int prize, PopupLayer* layer) {
            prizes_.push_back(prize);
            claimLayer_ = layer;
        };
        screen_ = LuckyWheelScreen::open(scene_, area_, videoLoaded, callbacks);
        // Kept now, while the screen is still attached, so that the tests can ask about the layer
        // after the screen has left it.
        layer_ = screen_->getParent();
        // Covers the growth, 0.1 s up and 0.1 s back, and the slides that follow.
        driver_.advance(0.45);
    }
    engine::Button* button(const char* name) const {
        // Gives null when the name is not found below the screen or is not a button; the tests use
        // this to see that a button has gone.
        return dynamic_cast<engine::Button*>(screen_->findDescendantByName(name));
    }
    bool onScene(const engine::Node* node) const { return node->getParent() == scene_; }
    float unit() const { return area_.unit; }
    // The centre in the layer's own coordinates, so the visible origin is not added.
    engine::Vec2 layerCentre() const {
        return {area_.visibleSize.width / 2.f, area_.visibleSize.height / 2.f};
    }

    // The references keep the nodes alive after they leave the scene, since the tests go on to
    // read their state.
    engine::RefPtr<LuckyWheelScreen> screen_;
    engine::RefPtr<engine::Node> layer_;
    engine::RefPtr<PopupLayer> other_;
    int videoPresses_ = 0;
    int closes_ = 0;
    std::vector<int> prizes_;
    // Compared with layer_ by address and not dereferenced.
    PopupLayer* claimLayer_ = nullptr;
};

TEST_F(LuckyWheelScreenTest, GrowsAndSlidesItsTitleAndSpinButtonIn) {
    // Opened by hand because open() would run past the entrance, whose starting positions are
    // checked here.
    other_ = openPopupLayer(scene_);
    screen_ = LuckyWheelScreen::open(scene_, area_, true, {});
    const float u = unit();
    const float w = area_.visibleSize.width;
    const engine::Vec2 c = layerCentre();
    engine::Node* title = screen_->getChildByName("title");
    engine::Node* container = screen_->getChildByName("wheelContainer");
    ASSERT_NE(title, nullptr);
    ASSERT_EQ(screen_->wheel()->getParent(), container);
    engine::Button* spin = button("spinButton");
    engine::Button* close = button("closeButton");
    EXPECT_EQ(screen_->getParent()->getLocalZOrder(), 20);
    EXPECT_FLOAT_EQ(container->getScale(), 0.1f);
    EXPECT_EQ(container->getContentSize(), engine::Size(14.f * u, 20.f * u));
    EXPECT_EQ(screen_->wheel()->getPosition(), engine::Vec2(7.f * u, 13.f * u));
    EXPECT_EQ(title->getPosition(), engine::Vec2(-8.5f * u, c.y + 13.f * u));
    EXPECT_NEAR(spin->getBoundingBox().size.height, 3.f * u, 1e-3f);
    // The spin button waits just beyond the right edge: the width plus half its own.
    EXPECT_FLOAT_EQ(spin->getPositionX(), w + spin->getBoundingBox().size.width / 2.f);
    EXPECT_EQ(close->getOpacity(), 0);
    EXPECT_NEAR(close->getBoundingBox().size.width, 3.f * u, 1e-3f);

    driver_.advance(0.1);
    // The wheel shoots past its size to 1.5 in the first tenth of a second and settles at 1 in the
    // second.
    EXPECT_FLOAT_EQ(container->getScale(), 1.5f);
    driver_.advance(0.1);
    EXPECT_FLOAT_EQ(container->getScale(), 1.f);
    driver_.advance(0.25);  // the slides start in the frame after the growth ends
    EXPECT_EQ(title->getPosition(), c + engine::Vec2(0.f, 13.f * u));
    EXPECT_EQ(spin->getPosition(), c - engine::Vec2(0.f, 13.f * u));
    EXPECT_EQ(close->getPosition(), c + engine::Vec2(8.f * u, 8.f * u));
    EXPECT_EQ(close->getOpacity(), 255);
    EXPECT_TRUE(spin->isEnabled());
}

TEST_F(LuckyWheelScreenTest, AWatchedVideoSpinsTheWheelOntoTheDrawnPrize) {
    open(true);
    tapOn(button("spinButton"));
    EXPECT_EQ(videoPresses_, 1);
    EXPECT_TRUE(screen_->isBusy());
    EXPECT_FALSE(button("closeButton")->isVisible());

    // Seeding twice with the same value lets the test draw the segment first and have the screen
    // draw the same one.
    std::srand(7);
    const int expected = drawWheelSegment();
    std::srand(7);
    screen_->startSpinLuckyWheel();
    ASSERT_EQ(screen_->segment(), expected);
    const float end = wheelEndAngle(expected);
    // The whole spin lasts 8 s. A quarter of the way in, the easing gives 0.5 * (2 * 0.25)^2 =
    // 0.125 of the end angle, and at half time exactly half.
    driver_.advance(2.0);  // eased in and out at rate 2: an eighth of the way after a quarter
    EXPECT_NEAR(screen_->wheel()->getRotation(), end * 0.125f, 0.5f);
    driver_.advance(2.0);
    EXPECT_NEAR(screen_->wheel()->getRotation(), end * 0.5f, 0.5f);
    EXPECT_FALSE(screen_->closeNow());  // a spin is waited for
    EXPECT_TRUE(prizes_.empty());
    // Ends at 8.01 s, just past the end of the spin, so the prize has been handed over in this
    // step.
    driver_.advance(4.01);
    EXPECT_FLOAT_EQ(screen_->wheel()->getRotation(), end);
    EXPECT_EQ(prizes_, std::vector<int>{wheelRewards[static_cast<std::size_t>(expected)]});
    EXPECT_EQ(claimLayer_, layer_.get());
    EXPECT_FALSE(screen_->isOpen());
    EXPECT_FALSE(screen_->isBusy());
    EXPECT_EQ(button("closeButton"), nullptr);

    driver_.advance(0.65);  // the screen has left; its layer stays for the shower
    EXPECT_EQ(screen_->getChildrenCount(), 0u);
    EXPECT_TRUE(onScene(layer_.get()));
    EXPECT_TRUE(onScene(other_.get()));
    // Winning does not count as closing: the claim gets the layer instead, and onClosed stays
    // silent.
    EXPECT_EQ(closes_, 0);
    screen_->startSpinLuckyWheel();  // nothing left to spin
    EXPECT_EQ(prizes_.size(), 1u);
}

TEST_F(LuckyWheelScreenTest, AVideoClosedBeforeItsRewardGivesTheCloseButtonBack) {
    open(true);
    tapOn(button("spinButton"));
    screen_->videoClosedWithoutReward();
    EXPECT_FALSE(screen_->isBusy());
    EXPECT_TRUE(button("closeButton")->isVisible());
    // The video has been used up, so the way out comes back but not a second spin.
    EXPECT_FALSE(button("spinButton")->isEnabled());
    tapOn(button("closeButton"));
    driver_.advance(0.65);
    EXPECT_EQ(closes_, 1);
    EXPECT_TRUE(prizes_.empty());
    EXPECT_FALSE(onScene(layer_.get()));
    EXPECT_TRUE(onScene(other_.get()));
}

TEST_F(LuckyWheelScreenTest, ClosingLeavesByTheSlidesOrAtOnce) {
    open(false);
    engine::Button* spin = button("spinButton");
    EXPECT_FALSE(spin->isEnabled());
    ASSERT_NE(spin->getChildByTag(kLoadingIndicatorTag), nullptr);
    // Without a loaded video the button shows the loading indicator and a tap must not ask for
    // one.
    tapOn(spin);
    EXPECT_EQ(videoPresses_, 0);

    // The button leaves its parent during the closing; this reference keeps it readable
    // afterwards.
    engine::RefPtr<engine::Button> keptSpin(spin);
    tapOn(button("closeButton"));
    EXPECT_EQ(spin->getChildByTag(kLoadingIndicatorTag), nullptr);
    EXPECT_EQ(button("closeButton"), nullptr);
    // After 0.21 s the spin button has slid out on the left, but the screen counts as open until
    // its last slide ends and onClosed is called.
    driver_.advance(0.21);
    EXPECT_FLOAT_EQ(spin->getPositionX(), -8.5f * unit());
    EXPECT_EQ(spin->getParent(), nullptr);
    EXPECT_TRUE(screen_->isOpen());
    EXPECT_EQ(closes_, 0);
    driver_.advance(0.4);
    EXPECT_EQ(closes_, 1);
    EXPECT_FALSE(onScene(layer_.get()));
    EXPECT_TRUE(onScene(other_.get()));

    // At once, for a popup that must open now: during the slide-in and during the leaving.
    open(true);
    EXPECT_TRUE(screen_->closeNow());
    EXPECT_FALSE(onScene(layer_.get()));
    open(true);
    // Closing at once must also cut short a leaving that is under way, without reporting it twice.
    tapOn(button("closeButton"));
    driver_.advance(0.1);
    EXPECT_TRUE(screen_->closeNow());
    EXPECT_FALSE(onScene(layer_.get()));
    driver_.advance(1.0);
    // One ordinary close and two immediate ones; the extra second shows that no leftover animation
    // reports a fourth.
    EXPECT_EQ(closes_, 3);
}

}  // namespace
