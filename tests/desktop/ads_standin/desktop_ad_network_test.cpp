// The desktop advert network as the game meets it: through AdsHelper, in a running scene, with
// the frame loop driving every answer.
#include "desktop/ads_standin/desktop_ad_network.h"

#include <gtest/gtest.h>

#include <memory>

#include "ads/ads_helper.h"
#include "desktop/ads_standin/advert_overlay.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "tests/ads/ads_test_listener.h"
#include "tests/support/headless_env.h"
#include "tests/support/touch_input.h"

namespace stackvale::test {
namespace {

using Events = std::vector<std::string>;
constexpr float kFrame = 1.f / 60.f;

// The division is cut down to whole frames and the extra one makes up for it, so the frames cover
// at least the time asked for: 0.51 s is 30.6 frames, cut to 30, plus 1 is 31.
int framesFor(float seconds) {
    return static_cast<int>(seconds / kFrame) + 1;
}

// Wires the pieces in the order they depend on each other: a running scene for adverts to appear
// in, a network that answers requests, then the helper whose listener writes each answer into
// events_ as text. Tests compare that list whole, so an extra, missing or misplaced answer fails.
class DesktopAdNetworkTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        director_->setFrameSize({540.f, 960.f});
        director_->setDesignResolutionSize(540.f, 960.f);
        scene_ = engine::Scene::create();
        director_->runWithScene(scene_);
        useFillRate(1.0);
        ads_ = AdsHelper::GetInstance();
        // The helper is shared by all tests in the process, so its states are set back here, or an
        // advert loaded by an earlier test would still count as loaded.
        ads_->interstitialStatus = ADS_NOT_LOADED;
        ads_->rewardedStatus = ADS_NOT_LOADED;
        ads_->setAdsHelperListener(new RecordingAdsListener(&events_));
    }
    void TearDown() override {
        // The listener goes first because it writes into events_. The network is then uninstalled
        // before it is destroyed, so no call can reach a dead object, and both happen before the
        // engine itself is torn down.
        ads_->removeAdsHelperListener();
        engine::JavaStaticCaller::install(nullptr);
        network_.reset();
        EngineTest::TearDown();
    }

    // Swaps in a new network with the given odds: a rate of 1.0 fills every load and 0.0 none. The
    // second value is the share of shows that fail even though the load succeeded.
    void useFillRate(double rate, double showFailureRate = 0.0) {
        network_ = std::make_unique<DesktopAdNetwork>(rate, showFailureRate);
        // The caller gets a plain pointer while network_ keeps ownership, so each replacement must
        // be installed again.
        engine::JavaStaticCaller::install(network_.get());
    }
    void runSeconds(float seconds) { runFrames(framesFor(seconds)); }
    // Brings both kinds of advert to the loaded state and then clears the list, so a test that
    // follows sees only the events of its own show.
    void loadBoth() {
        ads_->loadInterstitialAds();
        ads_->loadVideoRewardedAds();
        runSeconds(DesktopAdNetwork::kLoadDelay);
        events_.clear();
    }
    // The extra frame lets whatever the touch set off, such as closing the advert, take effect
    // before the test looks.
    void tap(const engine::Vec2& world) {
        Finger().tap(world);
        runFrames(1);
    }

    engine::Director* director_ = engine::Director::getInstance();
    engine::Scene* scene_ = nullptr;
    std::unique_ptr<DesktopAdNetwork> network_;
    AdsHelper* ads_ = nullptr;
    Events events_;
};

TEST_F(DesktopAdNetworkTest, InitializationAnswersAfterAShortDelay) {
    ads_->initializeMobileAds();
    // Stops two frames short and then runs three more, so the answer has to fall within a window
    // of three frames around the delay. A single exact frame would make the test depend on float
    // rounding.
    runFrames(framesFor(DesktopAdNetwork::kInitializeDelay) - 2);
    EXPECT_TRUE(events_.empty());
    runFrames(3);
    EXPECT_EQ(events_, Events{"initialized 1"});
}

TEST_F(DesktopAdNetworkTest, LoadsAnswerAfterADelayAtTheFillRate) {
    struct Case {
        double fillRate;
        LOAD_ADS_STT state;
    };
    // A rate of 0 still gets an answer, only with ADS_NOT_LOADED, so the game is not left waiting
    // in ADS_LOADING.
    for (const Case& c : {Case{1.0, ADS_LOADED}, Case{0.0, ADS_NOT_LOADED}}) {
        SCOPED_TRACE(c.fillRate);
        useFillRate(c.fillRate);
        ads_->interstitialStatus = ADS_NOT_LOADED;
        ads_->rewardedStatus = ADS_NOT_LOADED;
        events_.clear();
        ads_->loadInterstitialAds();
        ads_->loadVideoRewardedAds();
        runFrames(framesFor(DesktopAdNetwork::kLoadDelay) - 2);
        EXPECT_EQ(ads_->rewardedStatus, ADS_LOADING);
        runFrames(3);
        EXPECT_EQ(ads_->interstitialStatus, c.state);
        EXPECT_EQ(ads_->rewardedStatus, c.state);
        const std::string state = std::to_string(c.state);
        // Both loads have the same delay, so the answers arrive in the order of the requests.
        EXPECT_EQ(events_, (Events{"interstitialLoaded " + state, "rewardedLoaded " + state}));
    }
}

TEST_F(DesktopAdNetworkTest, AVideoWatchedToTheEndPaysThenCloses) {
    loadBoth();
    ads_->showVideoRewardedAds();
    runFrames(1);
    AdvertOverlay* advert = network_->getShowingAdvert();
    ASSERT_NE(advert, nullptr);
    EXPECT_EQ(advert->getParent(), scene_);
    EXPECT_EQ(advert->getLocalZOrder(), DesktopAdNetwork::kOverlayZOrder);
    EXPECT_EQ(advert->getSecondsLeft(), DesktopAdNetwork::kRewardedVideoSeconds);
    EXPECT_EQ(events_, Events{"rewardedFullScreen 1"});

    runSeconds(DesktopAdNetwork::kRewardedVideoSeconds - 1.f);
    // About a second remains at most, and the counter reads 1, not 0: it rounds up what is left.
    EXPECT_EQ(advert->getSecondsLeft(), 1);
    EXPECT_EQ(events_, Events{"rewardedFullScreen 1"});  // no reward before the end
    runSeconds(1.1f);
    // The reward comes before the dismissal, so by the time the game hears of the closing it
    // already knows whether the video was earned. The overlay has left the scene too, so advert
    // must not be used from here on.
    EXPECT_EQ(events_, (Events{"rewardedFullScreen 1", "earned 1", "rewardedDismissed"}));
    EXPECT_EQ(network_->getShowingAdvert(), nullptr);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(DesktopAdNetworkTest, AFailedShowSaysSoOnceAndNeverDismisses) {
    // Loads succeed but every show fails, which separates a failed show from an advert that was
    // never loaded.
    useFillRate(1.0, 1.0);
    loadBoth();
    ads_->showVideoRewardedAds();
    // Runs past the full length of a video, so a late reward or dismissal would still be caught.
    runSeconds(DesktopAdNetwork::kRewardedVideoSeconds + 1.f);
    EXPECT_EQ(network_->getShowingAdvert(), nullptr);
    EXPECT_EQ(events_, Events{"rewardedFullScreen 0"});
}

TEST_F(DesktopAdNetworkTest, ClosingEarlyOnlyDismissesAndTheSceneBelowGetsNoTouch) {
    int sceneTouches = 0;
    auto* below = engine::EventListenerTouchOneByOne::create();
    // Counts the touch and claims it by returning true. The count must stay 0, which shows that
    // the overlay keeps touches from the scene beneath.
    below->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++sceneTouches, true; };
    director_->getEventDispatcher()->addEventListenerWithSceneGraphPriority(below, scene_);

    loadBoth();
    ads_->showVideoRewardedAds();
    runSeconds(2.f);
    ASSERT_NE(network_->getShowingAdvert(), nullptr);
    engine::Button* close = network_->getShowingAdvert()->getCloseButton();
    ASSERT_NE(close, nullptr);
    // The position is relative to the button's anchor point, so (0, 0) gives that point in world
    // coordinates, wherever the layout put the button.
    tap(close->convertToWorldSpaceAR({0.f, 0.f}));
    // No "earned" between the two: closing before the end gives up the reward.
    EXPECT_EQ(events_, (Events{"rewardedFullScreen 1", "rewardedDismissed"}));
    EXPECT_EQ(network_->getShowingAdvert(), nullptr);
    EXPECT_EQ(sceneTouches, 0);

    events_.clear();
    // loadBoth filled this kind as well, so it can be shown without another load.
    ads_->showInterstitialAds();
    runFrames(1);
    tap({10.f, 10.f});  // anywhere but the close button: the advert stays
    ASSERT_NE(network_->getShowingAdvert(), nullptr);
    // Left alone, an interstitial closes by itself when its time is up, and no reward event
    // belongs to it.
    runSeconds(DesktopAdNetwork::kInterstitialSeconds);
    EXPECT_EQ(events_, (Events{"interstitialFullScreen 1", "interstitialDismissed"}));
    EXPECT_EQ(sceneTouches, 0);
}

TEST_F(DesktopAdNetworkTest, AnAdvertWhoseSceneGoesAwayStillCloses) {
    loadBoth();
    ads_->showVideoRewardedAds();
    runFrames(1);
    // The overlay is a child of the old scene and leaves with it. The network must still report
    // the dismissal, or the game would wait for an advert that no longer exists. scene_ is not
    // used after this.
    director_->replaceScene(engine::Scene::create());
    runFrames(2);
    EXPECT_EQ(events_, (Events{"rewardedFullScreen 1", "rewardedDismissed"}));
    EXPECT_EQ(network_->getShowingAdvert(), nullptr);
}

TEST_F(DesktopAdNetworkTest, ANetworkGoneMidAdvertTakesTheAdvertWithIt) {
    loadBoth();
    ads_->showInterstitialAds();
    runFrames(1);
    ASSERT_EQ(scene_->getChildrenCount(), 1u);
    engine::JavaStaticCaller::install(nullptr);
    network_.reset();
    // The overlay is gone at once, without a frame having run, so destroying the network is what
    // removes it. No dismissal is reported in this case.
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    runFrames(2);  // nothing of the old network may run now
    EXPECT_EQ(events_, Events{"interstitialFullScreen 1"});
}

TEST_F(DesktopAdNetworkTest, RatingShowsAShortMessage) {
    ads_->rateThisGame();
    // The message is in the scene straight after the call, with no frame run, and is the only
    // child, so index 0 is certain to be it.
    ASSERT_EQ(scene_->getChildrenCount(), 1u);
    auto* message = dynamic_cast<engine::Label*>(scene_->getChildren()[0]);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getString(), "Thanks for rating Stackvale!");
    runSeconds(DesktopAdNetwork::kMessageSeconds);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace stackvale::test
