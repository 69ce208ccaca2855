/*
 * Plays a stacking round through the headless driver. SetUp brings the shared director, store and
 * advert helper to a known state, and TearDown detaches them again. The helpers look up the
 * running round, run frames until a condition holds and then tap. Drops are aimed by timing the
 * tap against the crane's movement, and results are read from the round log.
 */
#include "tests/support/round_player_fixture.h"

#include <cmath>

#include "ads/ads_helper.h"
#include "app/game_scenes.h"
#include "data/game_data_manager.h"
#include "desktop/ads_standin/advert_overlay.h"
#include "engine/jni/java_static_caller.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/widgets/button.h"
#include "stacking/round_log.h"

namespace stackvale::test {

void RoundPlayerTest::SetUp() {
    EngineTest::SetUp();
    engine::Director* director = engine::Director::getInstance();
    // 960 pixels over 320 points is a scale of 3, so 540 pixels show 180 points of width.
    director->setFrameSize({540.f, 960.f});
    director->setDesignResolutionSize(480.f, 320.f);
    GameDataManager::GetInstance()->loadGameConfigures();
    AdsHelper* ads = AdsHelper::GetInstance();
    // The helper is a singleton, so a listener or an advert status from an earlier test would
    // otherwise carry over.
    ads->removeAdsHelperListener();
    ads->interstitialStatus = ADS_NOT_LOADED;
    ads->rewardedStatus = ADS_NOT_LOADED;
    registerGameScenes();
}

void RoundPlayerTest::TearDown() {
    EXPECT_TRUE(engine::TextureCache::getInstance()->getMissingPaths().empty());
    engine::Director::getInstance()->reset();
    AdsHelper::GetInstance()->removeAdsHelperListener();
    // The caller holds a raw pointer to the network, so it is detached before the network is
    // destroyed.
    engine::JavaStaticCaller::install(nullptr);
    network_.reset();
    engine::TextureCache::getInstance()->removeAllTextures();
    EngineTest::TearDown();
}

void RoundPlayerTest::installAdNetwork(double fillRate) {
    network_ = std::make_unique<DesktopAdNetwork>(fillRate);
    engine::JavaStaticCaller::install(network_.get());
}

void RoundPlayerTest::runFirstScene(engine::Scene* scene) {
    engine::Director::getInstance()->runWithScene(scene);
    driver_.step();
}

StackingRoundScene* RoundPlayerTest::runningRound() const {
    return dynamic_cast<StackingRoundScene*>(engine::Director::getInstance()->getRunningScene());
}

bool RoundPlayerTest::runUntil(const std::function<bool()>& done, double seconds) {
    return driver_.runUntil(done, seconds);
}

bool RoundPlayerTest::waitForFloor(double seconds) {
    return runUntil(
        [this] {
            // Looked up on every check, as the scene may change during the wait; with no round
            // running the wait goes on.
            StackingRoundScene* round = runningRound();
            return round != nullptr && round->floorHolder() != nullptr && round->canDrop &&
                   round->floorHolder()->isOnCarrying() && round->phase() != RoundPhase::fallen;
        },
        seconds);
}

bool RoundPlayerTest::dropAt(float offset, double seconds) {
    if (!waitForFloor(seconds)) {
        return false;
    }
    StackingRoundScene* round = runningRound();
    // A tap lets go two frames after it starts, and the crane moves on meanwhile: as far as it
    // moved in the last frame, twice (its full sweeps are faster than its velocity says).
    float previousX = round->floorHolder()->getPosition().x;
    const bool ready = runUntil(
        [round, offset, &previousX] {
            const float x = round->floorHolder()->getPosition().x;
            const float perFrame = x - previousX;
            previousX = x;
            const float target = round->floors.back()->getPositionX() + offset;
            // At steady speed the predictions lie one frame's movement apart, so half of that
            // catches the nearest one. With x 100, 4 a frame and target 109, the prediction 108 is
            // 1 off, within 2.01, and the tap goes out; a frame later 112 would be 3 off. The 0.01
            // leaves room for rounding.
            return std::fabs(x + 2.f * perFrame - target) <= std::fabs(perFrame) / 2.f + 0.01f;
        },
        seconds);
    if (!ready) {
        return false;
    }
    const engine::Vec2 crane = round->floorHolder()->getPosition();
    // The tap's x is the middle of the screen whatever the offset, because the moment of the tap
    // decides where the floor falls.
    driver_.tap({round->layout.visibleOrigin.x + round->layout.visibleSize.width / 2.f,
                 crane.y - 6.f * round->layout.unit});
    return true;
}

bool RoundPlayerTest::dropToFall(double seconds) {
    if (!waitForFloor(seconds)) {
        return false;
    }
    StackingRoundScene* round = runningRound();
    // Half the visible width plus one unit, on the side of the tower where the crane is now. The
    // wait here and the two in dropAt each get the full `seconds`.
    const float far = round->layout.visibleSize.width / 2.f + round->layout.unit;
    return dropAt(
        round->floorHolder()->getPosition().x < round->floors.back()->getPositionX() ? -far : far,
        seconds);
}

bool RoundPlayerTest::waitForLanding(std::size_t landings, double seconds) {
    return runUntil([landings] { return RoundLog::current().landings.size() >= landings; },
                    seconds);
}

bool RoundPlayerTest::landPerfectly() {
    // Counted before the drop, since waitForLanding takes a total: with 3 landings logged it waits
    // for 4.
    const std::size_t before = RoundLog::current().landings.size();
    return dropAt(0.f) && waitForLanding(before + 1);
}

bool RoundPlayerTest::watchVideo() {
    // Waiting for the advert to appear comes first; otherwise the null before it opens would pass
    // for its end. Needs installAdNetwork() beforehand.
    return runUntil([this] { return network_->getShowingAdvert() != nullptr; }, 2.0) &&
           runUntil([this] { return network_->getShowingAdvert() == nullptr; }, 10.0);
}

bool RoundPlayerTest::closeVideoEarly() {
    if (!runUntil([this] { return network_->getShowingAdvert() != nullptr; }, 2.0)) {
        return false;
    }
    driver_.tap(network_->getShowingAdvert()->getCloseButton()->convertToWorldSpaceAR({}));
    return true;
}

bool RoundPlayerTest::tapNode(const std::string& name) {
    engine::Node* node = driver_.findByName(name);
    if (node == nullptr) {
        return false;
    }
    const engine::Size size = node->getContentSize();
    // The point is in the node's own space, so a 60 x 20 node is tapped at its (30, 10).
    driver_.tap(node->convertToWorldSpace({size.width / 2.f, size.height / 2.f}));
    return true;
}

}  // namespace stackvale::test
