// The service screens' alert: its box and texts, CLOSE removing it before the callback runs,
// touches kept from what lies beneath, and its place over the visible area under any parent.
#include "profile/tov_hub_alert_layer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/ref.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "tests/support/service_screen_fixture.h"

namespace stackvale::test {
namespace {

const std::string kCannotConnect = "Cannot connect to server, please try again later";

// Shows alerts in the scene of the base fixture. Tests look for the parts beneath a given alert by
// name, so they depend on the name constants of TovHubAlertLayer.
class TovHubAlertLayerTest : public ServiceScreenTest {
  protected:
    TovHubAlertLayer* show(
        engine::Node* parent, const std::string& title, const std::string& message,
        std::function<void()> callback = [] {}) {
        TovHubAlertLayer* alert = TovHubAlertLayer::create();
        alert->show(parent, 1, title, message, std::move(callback));
        return alert;
    }
    // Gives null when the node is absent or is not a label, since dynamic_cast covers both.
    static engine::Label* label(engine::Node* alert, const char* name) {
        return dynamic_cast<engine::Label*>(findUnder(alert, name));
    }
};

TEST_F(TovHubAlertLayerTest, TheBoxHoldsTheTitleAndTheRedMessageWrappedWithinSevenUnits) {
    const std::string longMessage =
        "The tower service is taking a break while the cranes are serviced, please come back "
        "in a little while";
    const std::string longTitle = "A TITLE FAR TOO LONG FOR THE BOX, IT GOES ON AND ON AND ON";
    TovHubAlertLayer* alert = show(scene_, longTitle, longMessage);
    // Sizes and places in the box are multiples of this unit. With a unit of 20 the box is 160 by
    // 120 and the message area 140 by 60, which leaves 10 free on either side.
    const float u = alert->layout().serviceUnit;
    EXPECT_EQ(alert->getParent(), scene_);

    engine::Node* box = findUnder(alert, TovHubAlertLayer::kBoxName);
    EXPECT_EQ(box->getContentSize(), engine::Size(8.f * u, 6.f * u));
    EXPECT_EQ(box->getPosition(), engine::Vec2(160.f, 240.f));

    engine::Label* title = label(alert, TovHubAlertLayer::kTitleName);
    EXPECT_EQ(title->getString(), longTitle);
    EXPECT_EQ(title->getPosition(), engine::Vec2(4.f * u, 5.25f * u));
    EXPECT_FLOAT_EQ(title->getTextSize().height, title->getLineHeight()) << "one line";
    // The title is not wrapped: it stays on one line even when that makes it wider than the
    // message area.
    EXPECT_GT(title->getTextSize().width, 7.f * u);

    engine::Label* message = label(alert, TovHubAlertLayer::kMessageName);
    EXPECT_EQ(message->getString(), longMessage);
    EXPECT_EQ(message->getPosition(), engine::Vec2(4.f * u, 3.f * u));
    // The content size is the fixed area given to the message, while getTextSize below measures
    // the text laid out in it.
    EXPECT_EQ(message->getContentSize(), engine::Size(7.f * u, 3.f * u));
    EXPECT_EQ(message->getTextColor(), engine::Color4B(255, 0, 0, 255));
    EXPECT_EQ(message->getHorizontalAlignment(), engine::TextHAlignment::Center);
    EXPECT_LE(message->getTextSize().width, 7.f * u);
    EXPECT_GE(message->getTextSize().height, 2.f * message->getLineHeight()) << "it wraps";

    auto* close =
        dynamic_cast<engine::Button*>(findUnder(alert, TovHubAlertLayer::kCloseButtonName));
    EXPECT_EQ(close->getTitleText(), "CLOSE");
    // The button's content size is that of its unscaled picture, so the scale has to bring it to
    // one unit. A picture 80 high with a unit of 20 needs a scale of 0.25.
    EXPECT_FLOAT_EQ(close->getContentSize().height * close->getScale(), u);
    EXPECT_EQ(close->getPosition(), engine::Vec2(4.f * u, 0.75f * u));
}

TEST_F(TovHubAlertLayerTest, CloseRemovesTheAlertBeforeItsCallbackWhichMayCloseWhatIsBeneath) {
    engine::RefPtr<engine::Node> beneath(engine::Node::create());  // kept to look at afterwards
    scene_->addChild(beneath.get());
    // Declared before the callback that captures it and filled once show returns, well before the
    // tap. The reference keeps the alert alive so that the callback can inspect it after its
    // removal.
    engine::RefPtr<TovHubAlertLayer> alert;
    bool alertGoneFirst = false;
    int calls = 0;
    alert = show(beneath.get(), "NETWORK ERROR", kCannotConnect, [&] {
        ++calls;
        // This can only be checked inside the callback: after the tap the alert is gone whichever
        // came first.
        alertGoneFirst = alert->getParent() == nullptr && alert->getChildrenCount() == 0;
        beneath->removeFromParent();
    });
    ASSERT_TRUE(tap(TovHubAlertLayer::kCloseButtonName));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(alertGoneFirst);
    EXPECT_EQ(beneath->getParent(), nullptr);
    EXPECT_EQ(find(TovHubAlertLayer::kBoxName), nullptr);
}

TEST_F(TovHubAlertLayerTest, NothingBeneathTheAlertTakesATouch) {
    int pressesBeneath = 0;
    auto* beneath = engine::Button::create("tov_service/gui/btn_green.png");
    // Enlarged until it reaches under the point (10, 10), as the last tap of the test proves.
    beneath->setScale(10.f);
    beneath->setPosition(160.f, 240.f);
    beneath->addTouchEndedCallback([&](engine::Button*) { ++pressesBeneath; });
    scene_->addChild(beneath);
    int closes = 0;
    show(scene_, "NETWORK ERROR", kCannotConnect, [&] { ++closes; });
    // One tap outside the box and one on the message: neither may reach the button beneath or
    // close the alert.
    driver_.tap({10.f, 10.f});
    ASSERT_TRUE(tap(TovHubAlertLayer::kMessageName));
    EXPECT_EQ(pressesBeneath, 0);
    EXPECT_EQ(closes, 0);
    ASSERT_TRUE(tap(TovHubAlertLayer::kCloseButtonName));
    EXPECT_EQ(closes, 1);
    driver_.tap({10.f, 10.f});
    EXPECT_EQ(pressesBeneath, 1) << "once the alert is gone the game beneath answers again";
}

TEST_F(TovHubAlertLayerTest, TheAlertCoversTheVisibleAreaUnderASceneAndUnderALayerOnIt) {
    // A tall window crops the design's sides: the visible area starts right of the origin.
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(320.f, 480.f);
    // Filling a height of 640 from 480 takes a scale of 4/3, so with the sides cropped 240 of the
    // 320 units stay visible. The origin is then (40, 0) and the centre (160, 240).
    director->setFrameSize({320.f, 640.f});
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    ASSERT_GT(origin.x, 0.f);
    const engine::Vec2 centre(origin.x + visible.width / 2.f, origin.y + visible.height / 2.f);

    // This parent already stands at the visible origin, so the alert must not add the origin
    // again. Its own position differs under the two parents, but both must give the same place in
    // the world.
    auto* layerAtOrigin = engine::Node::create();
    layerAtOrigin->setPosition(origin);
    scene_->addChild(layerAtOrigin);
    for (engine::Node* parent : {static_cast<engine::Node*>(scene_), layerAtOrigin}) {
        TovHubAlertLayer* alert = show(parent, "NETWORK ERROR", kCannotConnect);
        engine::Node* box = findUnder(alert, TovHubAlertLayer::kBoxName);
        const engine::Size size = box->getContentSize();
        // Compared in world space, because the box's position relative to its parent would not
        // show an offset further up the tree.
        EXPECT_EQ(box->convertToWorldSpace({size.width / 2.f, size.height / 2.f}), centre);
        EXPECT_EQ(alert->convertToWorldSpace({0.f, 0.f}), origin);
        alert->removeFromParent();
    }
}

}  // namespace
}  // namespace stackvale::test
