// How a quick game ends: the tower flying apart, the game-over popup with its halved or doubled
// reward, and the way back to the menu with the best results saved.
#include <string>

#include "ads/ads_helper.h"
#include "data/game_data_manager.h"
#include "engine/actions/actions.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "flow/scene_flow.h"
#include "stacking/game_play_scene.h"
#include "stacking/loading_indicator.h"
#include "stacking/round_bodies.h"
#include "stacking/round_log.h"
#include "ui/click_sound.h"
#include "ui/coin_shower.h"
#include "ui/node_sizing.h"
#include "ui/popup_animations.h"
#include "ui/popup_layer.h"

namespace {
const char* const kFont = "fonts/BradBunR.ttf";
}  // namespace

void GamePlayScene::onRoundLost() {
    processGameOver();
}

void GamePlayScene::onContinueRefused() {
    // The tower stays as it fell.
    openWhenPopupsSettled([this] { showGameOverPopup(); });
}

void GamePlayScene::processGameOver() {
    unscheduleAllCallbacks();
    unscheduleUpdate();
    const std::size_t n = floors.size();
    const float d = visibleSize.width / static_cast<float>(n);
    for (std::size_t i = 0; i < n; ++i) {
        engine::Sprite* floor = floors[i];
        detachRoundBody(floor);
        const float t = 0.5f + 0.5f * static_cast<float>(i);
        const float x = visibleOrigin.x + d * static_cast<float>(i + 1);
        std::vector<engine::FiniteTimeAction*> flight = {
            engine::EaseOut::create(
                engine::Spawn::create(
                    engine::MoveTo::create(
                        t, engine::Vec2(x, visibleOrigin.y + visibleSize.height / 2.f +
                                               d * static_cast<float>(i))),
                    engine::RotateBy::create(t, 360.f)),
                2.f),
            engine::EaseIn::create(
                engine::Spawn::create(
                    engine::MoveTo::create(t, engine::Vec2(x, visibleOrigin.y - 8.f * unit)),
                    engine::RotateBy::create(t, 360.f)),
                2.f)};
        if (i + 1 == n) {
            // The last floor is the last to finish.
            flight.push_back(engine::CallFunc::create([this] {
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
    gameOverLayer_ = openPopupLayer(this, 20);
    engine::Sprite* panel = engine::Sprite::create("hub/panel_game_over.png");
    panel->setContentSize(engine::Size(16.f * unit, 20.f * unit));
    panel->setPosition(visibleSize.width / 2.f, visibleSize.height / 2.f);
    gameOverPanel_ = panel;
    const float panelWidth = panel->getContentSize().width;
    const float panelHeight = panel->getContentSize().height;

    engine::Label* scoreText = engine::Label::createWithTTF(std::to_string(score), kFont, 15);
    scoreText->setPosition(panelWidth / 2.f, 11.5f * unit);
    panel->addChild(scoreText);
    engine::Label* reward =
        engine::Label::createWithTTF("+ " + std::to_string(roundDiamonds / 2), kFont, 10);
    reward->setTextColor(engine::Color4B(0, 0, 255, 255));
    reward->enableOutline(engine::Color4B(255, 255, 255, 255), 1.f);
    reward->setPosition(panelWidth / 2.f + unit, 7.5f * unit);
    panel->addChild(reward);
    engine::Sprite* icon = engine::Sprite::create("hub/btn_coin_placeholder_icon.png");
    icon->setContentSize(engine::Size(1.5f * unit, 1.5f * unit));
    icon->setPosition(panelWidth / 2.f - reward->getContentSize().width / 2.f, 7.5f * unit);
    panel->addChild(icon);

    engine::Button* doubleButton = createClickButton("hub/btn_double.png", [this, panel] {
        auto* close = panel->getChildByName("closeButton");
        auto* button = static_cast<engine::Button*>(panel->getChildByName("doubleButton"));
        if (close != nullptr) {
            close->setVisible(false);
        }
        interstitialDue = false;
        button->setEnabled(false);
        showRewardedVideo(5);
    });
    doubleButton->setName("doubleButton");
    scaleToHeight(doubleButton, 2.5f * unit);
    doubleButton->setPosition(panelWidth / 2.f, 3.f * unit);
    panel->addChild(doubleButton);
    if (AdsHelper::GetInstance()->rewardedStatus != ADS_LOADED) {
        doubleButton->setEnabled(false);
        addLoadingIndicator(doubleButton);
        pendingReward = 5;
        AdsHelper::GetInstance()->loadVideoRewardedAds();
    }

    engine::Button* closeButton = createClickButton("hub/btn_close.png", [this] {
        pendingReward = 0;
        claimGameOverReward(false);
    });
    closeButton->setName("closeButton");
    scaleToWidth(closeButton, 2.f * unit);
    closeButton->setPosition(panelWidth - 0.5f * unit, panelHeight - 0.5f * unit);
    panel->addChild(closeButton);

    gameOverLayer_->addChild(panel);
    // The round is over: counted, with its best score and floor, in one write.
    GameDataManager::GetInstance()->finishQuickGame(score, floorCount);
    runPopIn(panel);
}

void GamePlayScene::claimGameOverReward(bool doubled) {
    // Once per popup, whichever of close and the video's outcome comes first.
    if (gameOverPanel_ == nullptr) {
        return;
    }
    engine::Sprite* panel = gameOverPanel_;
    gameOverPanel_ = nullptr;
    pendingReward = 0;
    AdsHelper::GetInstance()->loadInterstitialAds();
    const int reward = doubled ? roundDiamonds : roundDiamonds / 2;
    diamondCounter.grant(reward);  // the reward is the player's from now on
    if (auto* close = static_cast<engine::Button*>(panel->getChildByName("closeButton"))) {
        close->setEnabled(false);
    }
    panel->stopAllActions();
    runShrink(panel, [this, panel, reward] {
        panel->removeFromParent();
        gameOver = true;
        PopupLayer* layer = gameOverLayer_;
        gameOverLayer_ = nullptr;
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
