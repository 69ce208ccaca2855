#include "tests/support/quick_game_fixture.h"

#include <cmath>

#include "ads/ads_helper.h"
#include "app/scene_flow.h"
#include "data/game_data_manager.h"
#include "engine/jni/java_static_caller.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "stacking/round_log.h"

namespace stackvale::test {

void QuickGameTest::SetUp() {
    EngineTest::SetUp();
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize({540.f, 960.f});
    director->setDesignResolutionSize(480.f, 320.f);
    GameDataManager::GetInstance()->loadGameConfigures();
    AdsHelper* ads = AdsHelper::GetInstance();
    ads->removeAdsHelperListener();
    ads->interstitialStatus = ADS_NOT_LOADED;
    ads->rewardedStatus = ADS_NOT_LOADED;
    registerGameScenes();
}

void QuickGameTest::TearDown() {
    EXPECT_TRUE(engine::TextureCache::getInstance()->getMissingPaths().empty());
    engine::Director::getInstance()->reset();
    AdsHelper::GetInstance()->removeAdsHelperListener();
    engine::JavaStaticCaller::install(nullptr);
    network_.reset();
    engine::TextureCache::getInstance()->removeAllTextures();
    EngineTest::TearDown();
}

GamePlayScene* QuickGameTest::startGame(double fillRate) {
    network_ = std::make_unique<DesktopAdNetwork>(fillRate);
    engine::JavaStaticCaller::install(network_.get());
    game_ = GamePlayScene::createScene();
    engine::Director::getInstance()->runWithScene(game_);
    driver_.step();
    return game_;
}

GamePlayScene* QuickGameTest::running() const {
    return dynamic_cast<GamePlayScene*>(engine::Director::getInstance()->getRunningScene());
}

bool QuickGameTest::runUntil(const std::function<bool()>& done, double seconds) {
    return driver_.runUntil(done, seconds);
}

bool QuickGameTest::waitForFloor(double seconds) {
    return runUntil(
        [this] {
            GamePlayScene* game = running();
            return game != nullptr && game->floorHolder != nullptr && game->canDrop &&
                   game->floorHolder->isOnCarrying() && !game->gameOver;
        },
        seconds);
}

bool QuickGameTest::dropAt(float offset, double seconds) {
    if (!waitForFloor(seconds)) {
        return false;
    }
    GamePlayScene* game = running();
    // A tap lets go two frames after it starts, and the crane moves on meanwhile: as far as it
    // moved in the last frame, twice (its full sweeps are faster than its velocity says).
    float previousX = game->floorHolder->getPosition().x;
    const bool ready = runUntil(
        [game, offset, &previousX] {
            const float x = game->floorHolder->getPosition().x;
            const float perFrame = x - previousX;
            previousX = x;
            const float target = game->floors.back()->getPositionX() + offset;
            return std::fabs(x + 2.f * perFrame - target) <= std::fabs(perFrame) / 2.f + 0.01f;
        },
        seconds);
    if (!ready) {
        return false;
    }
    const engine::Vec2 crane = game->floorHolder->getPosition();
    driver_.tap(
        {game->visibleOrigin.x + game->visibleSize.width / 2.f, crane.y - 6.f * game->unit});
    return true;
}

bool QuickGameTest::dropToFall(double seconds) {
    if (!waitForFloor(seconds)) {
        return false;
    }
    GamePlayScene* game = running();
    const float far = game->visibleSize.width / 2.f + game->unit;
    return dropAt(
        game->floorHolder->getPosition().x < game->floors.back()->getPositionX() ? -far : far,
        seconds);
}

bool QuickGameTest::waitForLanding(std::size_t landings, double seconds) {
    return runUntil([landings] { return RoundLog::current().landings.size() >= landings; },
                    seconds);
}

bool QuickGameTest::landPerfectly() {
    const std::size_t before = RoundLog::current().landings.size();
    return dropAt(0.f) && waitForLanding(before + 1);
}

bool QuickGameTest::tapNode(const std::string& name) {
    engine::Node* node = driver_.findByName(name);
    if (node == nullptr) {
        return false;
    }
    const engine::Size size = node->getContentSize();
    driver_.tap(node->convertToWorldSpace({size.width / 2.f, size.height / 2.f}));
    return true;
}

}  // namespace stackvale::test
