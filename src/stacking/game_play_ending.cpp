// How a quick game ends: the tower flying apart, the game-over popup with its halved or doubled
// reward, and the way back to the menu with the best results saved.
#include <utility>
#include <vector>

#include "ads/ads_helper.h"
#include "data/game_data_manager.h"
#include "engine/actions/actions.h"
#include "engine/render/sprite.h"
#include "flow/scene_flow.h"
#include "stacking/game_over_popup.h"
#include "stacking/game_play_scene.h"
#include "stacking/round_bodies.h"
#include "stacking/round_log.h"
#include "ui/coin_shower.h"
#include "ui/popup_layer.h"

void GamePlayScene::onRoundLost() {
    processGameOver();
}

void GamePlayScene::onContinueRefused() {
    // The tower stays as it fell.
    openWhenPopupsSettled([this] { showGameOverPopup(); });
}

// Sends each floor up in turn to its own column and then down below the screen. It needs at least
// one floor, since the popup is opened from the last floor's flight.
void GamePlayScene::processGameOver() {
    // The round's timers and per-frame update stop first, so they do not work on floors that are
    // flying off.
    unscheduleAllCallbacks();
    unscheduleUpdate();
    const std::size_t n = floors.size();
    // The columns share the width evenly. With 5 floors on a width of 500, d is 100: floor 0 peaks
    // at x 100 and floor 4 at x 500, 400 higher than floor 0.
    const float d = layout.visibleSize.width / static_cast<float>(n);
    for (std::size_t i = 0; i < n; ++i) {
        engine::Sprite* floor = floors[i];
        detachRoundBody(floor);
        // This is the time of one leg, and there are two. Floor 0 is gone after 1 second, floor 4
        // after 5 seconds.
        const float t = 0.5f + 0.5f * static_cast<float>(i);
        const float x = layout.visibleOrigin.x + d * static_cast<float>(i + 1);
        std::vector<engine::FiniteTimeAction*> flight = {
            engine::EaseOut::create(
                engine::Spawn::create(
                    engine::MoveTo::create(t, engine::Vec2(x, layout.visibleOrigin.y +
                                                                  layout.visibleSize.height / 2.f +
                                                                  d * static_cast<float>(i))),
                    engine::RotateBy::create(t, 360.f)),
                2.f),
            engine::EaseIn::create(
                engine::Spawn::create(
                    engine::MoveTo::create(
                        t, engine::Vec2(x, layout.visibleOrigin.y - 8.f * layout.unit)),
                    engine::RotateBy::create(t, 360.f)),
                2.f)};
        if (i + 1 == n) {
            // The last floor is the last to finish.
            flight.push_back(engine::CallFunc::create([this] {
                // Earlier floors have left the scene by now but stayed in the list, so the list is
                // emptied as a whole before the popup opens.
                floors.clear();
                openWhenPopupsSettled([this] { showGameOverPopup(); });
            }));
        }
        flight.push_back(engine::RemoveSelf::create());
        floor->runAction(engine::Sequence::create(flight));
    }
}

void GamePlayScene::showGameOverPopup() {
    popupOpening("gameOver");
    const bool loaded = AdsHelper::GetInstance()->rewardedStatus == ADS_LOADED;
    GameOverPopup::Callbacks callbacks;
    callbacks.onDoublePressed = [this] {
        // Cleared at the press, before the outcome is known, so a video that earns nothing also
        // leaves the round without an interstitial.
        interstitialDue = false;
        showRewardedVideo(VideoReward::doubledReward,
                          [this](bool earned) { claimGameOverReward(earned); });
    };
    callbacks.onClosePressed = [this] { claimGameOverReward(false); };
    gameOverPopup_ = GameOverPopup::open(this, layout.unit, layout.visibleSize, score,
                                         roundDiamonds / 2, loaded, std::move(callbacks));
    // The popup was built from the same reading of the status, so a video is requested exactly
    // when the double button started off.
    if (!loaded) {
        AdsHelper::GetInstance()->loadVideoRewardedAds();
    }
    // The round is over: counted, with its best score and floor, in one write.
    GameDataManager::GetInstance()->finishQuickGame(score, floorCount);
}

void GamePlayScene::claimGameOverReward(bool doubled) {
    // Once per popup, whichever of close and the video's outcome comes first.
    if (gameOverPopup_ == nullptr) {
        return;
    }
    GameOverPopup* popup = gameOverPopup_;
    // Cleared before the shrink starts, so a claim that arrives during the animation returns
    // above.
    gameOverPopup_ = nullptr;
    // Requested this early, the interstitial has the time of the shrink and the shower to load
    // before its status is checked.
    AdsHelper::GetInstance()->loadInterstitialAds();
    // The doubled reward is the whole of roundDiamonds, not twice the rounded half: 7 gives 7 or
    // 3. Either comes on top of what scoreLanding granted during the round.
    const int reward = doubled ? roundDiamonds : roundDiamonds / 2;
    diamondCounter.grant(reward);  // the reward is the player's from now on
    // The shower is the free function, not the scene's method of the same name, so it is not
    // counted in showersRunning_. Its end leads to the menu.
    popup->shrinkAway([this, reward](PopupLayer* layer) {
        ::showCoinClaimAnimation(this, diamondCounter, layer, reward, [this] {
            RoundLog::current().gameOverPaid = true;
            AdsHelper* ads = AdsHelper::GetInstance();
            if (interstitialDue && ads->interstitialStatus == ADS_LOADED) {
                ads->showInterstitialAds();
            }
            exitToMainMenu();
        });
    });
}

// The hasLeft check lets just the first of several calls save and leave. The two bests are raised
// separately, so they may come from different rounds.
void GamePlayScene::exitToMainMenu() {
    if (hasLeft()) {
        return;
    }
    GameDataManager* data = GameDataManager::GetInstance();
    if (score > data->bestScore) {
        data->bestScore = score;
    }
    if (floorCount > data->bestFloor) {
        data->bestFloor = floorCount;
    }
    data->saveBest();
    RoundLog::current().leftForMenu = true;
    leaveScene(SceneId::mainMenu);
}
