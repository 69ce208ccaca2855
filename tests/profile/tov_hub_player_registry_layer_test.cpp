// The registry layer against the player service on loopback: it shows while a new player is
// registered and confirmed, goes before it reports, reports a failure without showing anything,
// and stays silent when its host went first.
#include "profile/tov_hub_player_registry_layer.h"

#include <gtest/gtest.h>

#include "engine/base/ref.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/storage/key_value_store.h"
#include "engine/widgets/button.h"
#include "profile/tov_hub_alert_layer.h"
#include "service/tov_hub_service.h"
#include "tests/support/service_screen_fixture.h"

namespace stackvale::test {
namespace {

// Keeps each report in the order it came. Comparing the whole list with a single value therefore
// also fails if the layer reports twice.
class TovHubPlayerRegistryLayerTest : public ServiceScreenTest {
  protected:
    /// Adds a registry layer to `host` at z 12, as the main menu does, and starts it.
    TovHubPlayerRegistryLayer* start(engine::Node* host) {
        TovHubPlayerRegistryLayer* layer = TovHubPlayerRegistryLayer::create();
        host->addChild(layer, 12);
        // The layer is put on its host before it is started, because for a confirmed player it
        // reports and leaves again within this very call.
        layer->startRegistry(host, [this](bool confirmed) { reports_.push_back(confirmed); });
        return layer;
    }
    std::vector<bool> reports_;
};

TEST_F(TovHubPlayerRegistryLayerTest, ANewPlayerSeesTheTurningIndicatorUntilConfirmed) {
    // The layer takes itself off the scene when it is done. This reference keeps it alive so that
    // its parent and children can still be looked at afterwards.
    engine::RefPtr<TovHubPlayerRegistryLayer> layer(start(scene_));
    engine::Node* indicator =
        findUnder(layer.get(), TovHubPlayerRegistryLayer::kLoadingIndicatorName);
    ASSERT_NE(indicator, nullptr);
    const float u = layer->layout().serviceUnit;
    EXPECT_TRUE(indicator->isVisible());
    EXPECT_EQ(indicator->getContentSize(), engine::Size(2.f * u, 2.f * u));
    // The middle of a scene of 320 by 480.
    EXPECT_EQ(indicator->getPosition(), engine::Vec2(160.f, 240.f));
    EXPECT_TRUE(reports_.empty());
    const float before = indicator->getRotation();
    driver_.advance(0.25);
    EXPECT_NE(indicator->getRotation(), before) << "it turns while it waits";

    ASSERT_TRUE(waitFor([this] { return !reports_.empty(); }, 15.0));
    EXPECT_EQ(reports_, std::vector<bool>{true});
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_TRUE(TovHubService::GetInstance()->getServiceStatus());
    EXPECT_NE(TovHubService::GetInstance()->playerId, 0);
}

TEST_F(TovHubPlayerRegistryLayerTest, AConfirmedPlayerIsReportedAndTheLayerGoneBeforeStartReturns) {
    ASSERT_TRUE(confirmPlayer());
    engine::RefPtr<TovHubPlayerRegistryLayer> layer(start(scene_));
    // No frames are run in between: the report has to be there as soon as start returns, so a
    // caller must be ready for its callback before it starts the layer.
    EXPECT_EQ(reports_, std::vector<bool>{true});
    EXPECT_EQ(layer->getParent(), nullptr);
}

TEST_F(TovHubPlayerRegistryLayerTest, AFailedRegistrationGoesQuietlyAndReportsFalse) {
    PlayerServiceFixture stopped;
    ASSERT_TRUE(stopped.started()) << stopped.error();
    stopped.stop();
    // Has to come before the layer is started, so that its request goes to the service that no
    // longer answers.
    TovHubService::GetInstance()->configure(stopped.settings());
    engine::RefPtr<TovHubPlayerRegistryLayer> layer(start(scene_));
    ASSERT_TRUE(waitFor([this] { return !reports_.empty(); }, 15.0));
    EXPECT_EQ(reports_, std::vector<bool>{false});
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(find(TovHubAlertLayer::kBoxName), nullptr) << "the caller shows the alert";
    // The 0 is the default for a missing key, so a failed registration must leave no player id in
    // the store.
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getIntegerForKey("TOVHUB_GAME_ID_KEY", 0), 0);
}

TEST_F(TovHubPlayerRegistryLayerTest, NothingBeneathTakesATouchAndAGoneHostHearsNothing) {
    int pressesBeneath = 0;
    auto* beneath = engine::Button::create("tov_service/gui/btn_green.png");
    // Made ten times as large and placed in the middle, so the first tap would press it if the
    // layer let the touch through.
    beneath->setScale(10.f);
    beneath->setPosition(160.f, 240.f);
    beneath->addTouchEndedCallback([&](engine::Button*) { ++pressesBeneath; });
    scene_->addChild(beneath);
    // A host of its own, apart from the scene, so that it can be taken away together with the
    // layer while the scene stays.
    engine::Node* host = engine::Node::create();
    scene_->addChild(host);
    engine::RefPtr<TovHubPlayerRegistryLayer> layer(start(host));
    driver_.tap({160.f, 240.f});
    driver_.tap({10.f, 470.f});
    EXPECT_EQ(pressesBeneath, 0);

    host->removeFromParent();  // the menu left while the player was being registered
    // A count of 1 means that just this test's reference is left. Until the answer comes,
    // something else still holds the layer, even though its host is off the scene.
    ASSERT_TRUE(waitFor([&] { return layer->getReferenceCount() == 1; }, 15.0))
        << "the answer came and let the layer go";
    // The host went before the answer, so neither true nor false may be reported, although the
    // registration itself succeeded.
    EXPECT_TRUE(reports_.empty());
    EXPECT_TRUE(TovHubService::GetInstance()->getServiceStatus()) << "the player is still stored";
}

}  // namespace
}  // namespace stackvale::test
