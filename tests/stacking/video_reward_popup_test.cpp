/*
 * Drives the free-coin and bonus popups on a running scene with taps, direct outcome calls and
 * stepped time, then checks what stays on the scene and what was reported. The fixture's callbacks
 * turn each report into a counter or a list entry, so a test can tell a close from a claim and one
 * payment from two. A popup must be opened before its buttons are looked up, since the search
 * starts at popup_. popup_ and layer_ are counted references, so both can still be questioned
 * after they have left the scene.
 */
#include "stacking/video_reward_popup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "stacking/bonus_reward_popup.h"
#include "stacking/free_coin_popup.h"
#include "stacking/loading_indicator.h"
#include "tests/stacking/reward_scene_fixture.h"
#include "ui/popup_animations.h"
#include "ui/popup_layer.h"

namespace {

/// Texts of the labels on a panel, in the order they were added.
std::vector<std::string> panelTexts(const engine::Node* panel) {
    std::vector<std::string> texts;
    for (const engine::Node* child : panel->getChildren()) {
        if (auto* label = dynamic_cast<const engine::Label*>(child)) {
            texts.push_back(label->getString());
        }
    }
    return texts;
}

class VideoRewardPopupTest : public stackvale::test::RewardSceneTest {
  protected:
    /// Callbacks that count what the popup reports, as the scene would hear it.
    RewardPopupCallbacks countingCallbacks() {
        RewardPopupCallbacks callbacks;
        callbacks.onVideoPressed = [this] { ++videoPresses_; };
        callbacks.onClosed = [this] { ++closes_; };
        callbacks.onClaimed = [this](int amount, PopupLayer* layer) {
            claimedAmounts_.push_back(amount);
            claimLayer_ = layer;
        };
        return callbacks;
    }
    VideoRewardPopup* openFreeCoin(bool videoLoaded) {
        popup_ = openFreeCoinPopup(scene_, area_, videoLoaded, countingCallbacks());
        // Read at once, while the popup has its parent, so that a test can still ask about the
        // layer after a close or a claim.
        layer_ = popup_->getParent();
        driver_.advance(0.5);  // popped in
        return popup_.get();
    }
    // Null when the popup has no such node or the node is not a button, so callers can also use it
    // to show that one is missing.
    engine::Button* button(const char* name) const {
        return dynamic_cast<engine::Button*>(popup_->findDescendantByName(name));
    }
    // True for direct children of the scene only, which is where a popup's layer stands.
    bool onScene(const engine::Node* node) const { return node->getParent() == scene_; }

    engine::RefPtr<VideoRewardPopup> popup_;
    engine::RefPtr<engine::Node> layer_;
    int videoPresses_ = 0;
    int closes_ = 0;
    std::vector<int> claimedAmounts_;
    PopupLayer* claimLayer_ = nullptr;
};

TEST_F(VideoRewardPopupTest, OpensOnItsOwnLayerWithTheTurningLightBehindThePanel) {
    openFreeCoin(true);
    const float u = area_.unit;
    EXPECT_TRUE(onScene(layer_.get()));
    EXPECT_EQ(layer_->getLocalZOrder(), 20);
    EXPECT_EQ(layer_->getPosition(), area_.visibleOrigin);
    EXPECT_EQ(layer_->getContentSize(), area_.visibleSize);
    engine::Sprite* panel = popup_->panel();
    EXPECT_FLOAT_EQ(panel->getScale(), 1.f);
    EXPECT_EQ(panel->getContentSize(), engine::Size(16.f * u, 22.f * u));
    EXPECT_EQ(panel->convertToWorldSpaceAR({0.f, 0.f}), area_.visibleCentre());

    auto* light = dynamic_cast<engine::Sprite*>(panel->getChildByTag(VideoRewardPopup::kLightTag));
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->getLocalZOrder(), -1);
    EXPECT_EQ(light->getContentSize(), engine::Size(18.f * u, 18.f * u));
    // The panel is 16u by 22u, so 8u is the middle of its width and 20u is 2u short of its height.
    // The light is 18u square, 2u wider than the panel that covers it.
    EXPECT_EQ(light->getPosition(), engine::Vec2(8.f * u, 20.f * u));
    EXPECT_EQ(light->getBlendFunc(), engine::BlendFunc::screen());
    // The light has been turning since the popup opened, so the turn is measured from here and not
    // from zero. 90 degrees in half a second is 180 a second.
    const float angle = light->getRotation();
    driver_.advance(0.5);
    EXPECT_NEAR(light->getRotation() - angle, 90.f, 0.5f);

    // Comparing the whole list also shows that the panel has no second label.
    EXPECT_EQ(panelTexts(panel), std::vector<std::string>{"+ 5000"});
    engine::Button* video = button("videoButton");
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->isEnabled());
    EXPECT_EQ(video->getChildByTag(kLoadingIndicatorTag), nullptr);
    EXPECT_NEAR(video->getBoundingBox().size.height, 3.f * u, 1e-3f);
    EXPECT_EQ(video->getPosition(), engine::Vec2(8.f * u, 4.f * u));
    engine::Button* close = button("closeButton");
    ASSERT_NE(close, nullptr);
    EXPECT_NEAR(close->getBoundingBox().size.width, 2.f * u, 1e-3f);
    EXPECT_EQ(close->getPosition(), engine::Vec2(15.f * u, 19.5f * u));
}

TEST_F(VideoRewardPopupTest, WithoutAVideoItsButtonWaitsWithTheTurningIndicator) {
    openFreeCoin(false);
    engine::Button* video = button("videoButton");
    EXPECT_FALSE(video->isEnabled());
    engine::Node* indicator = video->getChildByTag(kLoadingIndicatorTag);
    ASSERT_NE(indicator, nullptr);
    // The indicator is a square as tall as the button's own content.
    const float height = video->getContentSize().height;
    EXPECT_EQ(indicator->getContentSize(), engine::Size(height, height));
    const float angle = indicator->getRotation();
    driver_.advance(1.0);
    EXPECT_NEAR(indicator->getRotation() - angle, 180.f, 0.5f);
    // The tap lands on a disabled button, so it must not be reported as a press.
    tapOn(video);
    EXPECT_EQ(videoPresses_, 0);
    tapOn(button("closeButton"));  // the one way out
    driver_.advance(0.5);
    EXPECT_EQ(closes_, 1);
    EXPECT_FALSE(onScene(layer_.get()));
}

// Each case opens a new popup above another layer, leaves by one route, waits as long as that
// route takes, and then checks the reports, the popup's state and both layers.
TEST_F(VideoRewardPopupTest, EachWayOutRemovesOnlyItsOwnLayer) {
    // Another popup's layer stands beneath this one and must outlive it.
    struct Case {
        const char* how;
        std::function<void()> leave;
        // Game time the route needs to finish; the loop adds 0.05 s of slack.
        double seconds;
        int closes;
        std::vector<int> claimed;
        bool layerStays;  // for the shower
    };
    // The lambdas reach popup_ through this when they are called, so they act on the popup opened
    // in their own pass though the table is built before it. The first three routes report one
    // close and no payment; only the watched video pays, and it reports no close.
    const Case cases[] = {
        {"close button", [this] { tapOn(button("closeButton")); }, 0.5, 1, {}, false},
        {"closed at once", [this] { EXPECT_TRUE(popup_->closeNow()); }, 0.0, 1, {}, false},
        {"video closed before its reward",
         [this] {
             // The press makes the popup wait for an outcome, which the test then gives by hand.
             // Without a reward the outcome is an ordinary close.
             tapOn(button("videoButton"));
             popup_->claim(false);
         },
         0.5,
         1,
         {},
         false},
        {"video watched",
         [this] {
             tapOn(button("videoButton"));
             popup_->claim(true);
         },
         1.0,
         0,
         {5000},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // All cases share one fixture, so the records start afresh; otherwise the second case
        // would also count the first one's close.
        closes_ = 0;
        claimedAmounts_.clear();
        claimLayer_ = nullptr;
        engine::RefPtr<PopupLayer> other = openPopupLayer(scene_);
        openFreeCoin(true);
        c.leave();
        driver_.advance(c.seconds + 0.05);
        EXPECT_EQ(closes_, c.closes);
        EXPECT_EQ(claimedAmounts_, c.claimed);
        EXPECT_FALSE(popup_->isOpen());
        EXPECT_FALSE(popup_->isBusy());
        EXPECT_EQ(popup_->panel(), nullptr);
        EXPECT_EQ(onScene(layer_.get()), c.layerStays);
        if (c.layerStays) {
            // The claim hands over the popup's own layer, still on the scene but emptied of the
            // button.
            EXPECT_EQ(claimLayer_, layer_.get());
            EXPECT_EQ(layer_->findDescendantByName("videoButton"), nullptr);
        }
        EXPECT_TRUE(onScene(other.get()));
        // Takes away the other layer, and the claimed one where it stayed, so the next case starts
        // on an empty scene.
        scene_->removeAllChildren();
    }
}

TEST_F(VideoRewardPopupTest, WhileTheVideoIsOutThePopupWaitsAndCannotBeClosed) {
    openFreeCoin(true);
    tapOn(button("videoButton"));
    EXPECT_EQ(videoPresses_, 1);
    EXPECT_FALSE(button("closeButton")->isVisible());
    EXPECT_FALSE(button("videoButton")->isEnabled());
    EXPECT_TRUE(popup_->isBusy());
    // While the popup is busy closeNow refuses and returns false, so a caller must not take the
    // popup as gone.
    EXPECT_FALSE(popup_->closeNow());
    tapOn(button("videoButton"));
    EXPECT_EQ(videoPresses_, 1);

    popup_->claim(true);
    // 0.45 s is still inside the half-second pause.
    driver_.advance(0.45);
    EXPECT_FLOAT_EQ(popup_->panel()->getScale(), 1.f);  // the half-second pause before the shrink
    EXPECT_TRUE(popup_->isBusy());
    EXPECT_FALSE(popup_->closeNow());
    popup_->claim(true);  // a second outcome pays nothing more
    // 0.45 and 0.6 make 1.05 s since the first claim, enough for the pause and the shrink.
    driver_.advance(0.6);
    EXPECT_EQ(claimedAmounts_, std::vector<int>{5000});
    EXPECT_TRUE(popup_->closeNow());  // gone already: nothing to do
    // Neither the claim nor the closeNow after it counts as a close.
    EXPECT_EQ(closes_, 0);
}

TEST_F(VideoRewardPopupTest, ClosedDuringItsPopInOrShrinkItGoesAtOnce) {
    // Opened without the helper, which would wait until the pop-in is over.
    popup_ = openFreeCoinPopup(scene_, area_, true, countingCallbacks());
    layer_ = popup_->getParent();
    driver_.advance(0.1);
    EXPECT_TRUE(popup_->closeNow());
    EXPECT_FALSE(onScene(layer_.get()));
    EXPECT_EQ(closes_, 1);

    // closes_ still holds 1 from the first half, so the 2 expected at the end means exactly one
    // more close.
    openFreeCoin(true);
    tapOn(button("closeButton"));
    driver_.advance(0.2);
    tapOn(button("closeButton"));  // a second press while shrinking is no second close
    // closeNow cuts the shrink short and succeeds. The second that follows gives any leftover
    // animation time to report the close again, which it must not.
    EXPECT_TRUE(popup_->closeNow());
    driver_.advance(1.0);
    EXPECT_EQ(closes_, 2);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(VideoRewardPopupTest, TheBonusPaysFiveThousandAWidthLevelAndShowsTheStep) {
    struct Case {
        int widthLevel;
        int stepCounter;
        int amount;
    };
    // The amount is 5000 times the width level, so level 3 pays 15000. The last row keeps level 4
    // at step 9 and still pays 20000: the step is shown but does not change the amount.
    const Case cases[] = {{1, 1, 5000}, {2, 2, 10000}, {3, 3, 15000}, {4, 4, 20000}, {4, 9, 20000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stepCounter);
        EXPECT_EQ(bonusRewardAmount(c.widthLevel), c.amount);
        popup_ = openBonusRewardPopup(scene_, area_, true, c.stepCounter, c.widthLevel,
                                      countingCallbacks());
        EXPECT_EQ(popup_->amount(), c.amount);
        // The step's label comes before the amount's. Both are there as soon as the popup opens,
        // so no time is stepped.
        EXPECT_EQ(
            panelTexts(popup_->panel()),
            (std::vector<std::string>{std::to_string(c.stepCounter), std::to_string(c.amount)}));
        EXPECT_EQ(button("videoButton")->getPosition(),
                  engine::Vec2(8.f * area_.unit, 3.f * area_.unit));
        scene_->removeAllChildren();
    }
}

}  // namespace
