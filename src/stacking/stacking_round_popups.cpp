// The popups both rounds share (pause, danger) and the continue, the rewarded videos and the
// coordination that lets the ending popups open only over a quiet screen.
#include <utility>

#include "ads/ads_helper.h"
#include "data/game_data_manager.h"
#include "engine/actions/actions.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/progress_timer.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/widgets/button.h"
#include "stacking/round_bodies.h"
#include "stacking/round_log.h"
#include "stacking/stacking_round_scene.h"
#include "ui/click_sound.h"
#include "ui/node_sizing.h"
#include "ui/popup_animations.h"
#include "ui/popup_layer.h"

namespace {
const char* const kVideoUnavailableKey = "videoUnavailable";
constexpr int kDangerTicks = 501;
}  // namespace

void StackingRoundScene::closeLayer(PopupLayer*& layer) {
    if (layer == nullptr) {
        return;
    }
    PopupLayer* closing = layer;
    layer = nullptr;
    closing->removeAllChildrenWithCleanup(true);
    closing->removeFromParent();
}

engine::Button* StackingRoundScene::addOneShotButton(engine::Node* panel,
                                                     const std::string& picture,
                                                     const std::string& name, float height,
                                                     const engine::Vec2& at,
                                                     std::function<void()> onPress) {
    engine::Button* button = engine::Button::create(picture);
    if (button == nullptr) {
        return nullptr;
    }
    button->addTouchEndedCallback([onPress = std::move(onPress)](engine::Button* pressed) {
        if (!pressed->isEnabled()) {
            return;
        }
        pressed->setEnabled(false);
        playClickSound();
        onPress();
    });
    button->setName(name);
    scaleToHeight(button, height);
    button->setPosition(at);
    panel->addChild(button);
    return button;
}

void StackingRoundScene::popupOpening(const std::string& name) {
    RoundLog::current().popups.push_back(name);
    // The backdrop swallows only fingers that touch after it; one held from before would still
    // end in a drop, or in a press of a HUD button under the popup.
    engine::Director::getInstance()->getEventDispatcher()->cancelTouchesClaimedUnder(this);
}

// --- pause -----------------------------------------------------------------------------------

void StackingRoundScene::showPausePopup() {
    if (pauseLayer != nullptr || hasLeft() || roundFinished()) {
        return;
    }
    popupOpening("pause");
    pauseLayer = openPopupLayer(this, 20);
    GameDataManager* data = GameDataManager::GetInstance();
    struct Item {
        const char* name;
        std::string picture;
        float xUnits;
        std::function<void()> onClick;
    };
    const Item items[] = {
        {"homeButton", "hub/btn_setting_home.png", -5.5f,
         [this] {
             closeLayer(pauseLayer);
             exitToMainMenu();
         }},
        {"soundButton",
         data->soundOn ? "hub/btn_setting_sound_on.png" : "hub/btn_setting_sound_off.png", -2.f,
         [this, data] {
             data->toogleSoundStatus();
             if (auto* button =
                     static_cast<engine::Button*>(pauseLayer->getChildByName("soundButton"))) {
                 button->loadTextureNormal(data->soundOn ? "hub/btn_setting_sound_on.png"
                                                         : "hub/btn_setting_sound_off.png");
             }
         }},
        {"musicButton",
         data->musicOn ? "hub/btn_setting_music_on.png" : "hub/btn_setting_music_off.png", 2.f,
         [this, data] {
             data->toogleMusicStatus();
             if (auto* button =
                     static_cast<engine::Button*>(pauseLayer->getChildByName("musicButton"))) {
                 button->loadTextureNormal(data->musicOn ? "hub/btn_setting_music_on.png"
                                                         : "hub/btn_setting_music_off.png");
             }
             if (data->musicOn) {
                 restartBackgroundMusic();
             } else {
                 stopBackgroundMusic();
             }
         }},
        {"backButton", "hub/btn_setting_back.png", 5.5f, [this] { closeLayer(pauseLayer); }},
    };
    for (const Item& item : items) {
        engine::Button* button = createClickButton(item.picture, item.onClick);
        if (button == nullptr) {
            continue;
        }
        button->setName(item.name);
        scaleToWidth(button, 3.f * layout.unit);
        button->setPosition(layout.visibleSize.width / 2.f + item.xUnits * layout.unit,
                            layout.visibleSize.height / 2.f);
        pauseLayer->addChild(button);
    }
}

// --- danger and continue ---------------------------------------------------------------------

void StackingRoundScene::showDangerPopup() {
    popupOpening("danger");
    dangerCountdown = 500;
    dangerLayer = openPopupLayer(this, 20);
    engine::Sprite* panel = engine::Sprite::create();
    panel->setContentSize(engine::Size(16.f * layout.unit, 20.f * layout.unit));
    panel->setPosition(layout.visibleSize.width / 2.f, layout.visibleSize.height / 2.f);

    engine::Sprite* dial = engine::Sprite::create("hub/danger_countdown.png");
    dial->setContentSize(engine::Size(8.f * layout.unit, 8.f * layout.unit));
    engine::ProgressTimer* indicator = engine::ProgressTimer::create(dial);
    indicator->setPosition(8.f * layout.unit, 10.f * layout.unit);
    indicator->setPercentage(100.f);
    panel->addChild(indicator);

    engine::Sprite* title = engine::Sprite::create("hub/danger_title.png");
    title->setContentSize(engine::Size(12.f * layout.unit, 3.5f * layout.unit));
    title->setPosition(8.f * layout.unit, 18.f * layout.unit);
    panel->addChild(title);

    // One video per continue, however fast the taps.
    addOneShotButton(panel, "hub/btn_continue.png", "continueButton", 3.f * layout.unit,
                     engine::Vec2(8.f * layout.unit, 1.5f * layout.unit), [this, panel] {
                         panel->stopAllActions();
                         runShrink(panel, [this] {
                             closeLayer(dangerLayer);
                             showRewardedVideo(1);
                         });
                     });
    dangerLayer->addChild(panel);

    panel->setScale(0.1f);
    panel->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.3f, 1.3f), engine::ScaleTo::create(0.1f, 0.8f),
        engine::ScaleTo::create(0.05f, 1.f),
        engine::Repeat::create(engine::Sequence::create(engine::DelayTime::create(0.01f),
                                                        engine::CallFunc::create([this, indicator] {
                                                            dangerTick(indicator);
                                                        })),
                               kDangerTicks),
        engine::ScaleTo::create(0.1f, 0.8f), engine::ScaleTo::create(0.1f, 1.3f),
        engine::ScaleTo::create(0.3f, 0.1f), engine::CallFunc::create([this] {
            closeLayer(dangerLayer);
            onRoundLost();
        })));
}

void StackingRoundScene::dangerTick(engine::ProgressTimer* indicator) {
    indicator->setPercentage(static_cast<float>(dangerCountdown) / 500.f * 100.f);
    --dangerCountdown;
}

void StackingRoundScene::processDanger() {
    ++RoundLog::current().continues;
    // A scroll cut short by the fall must not move or drop floors while they line up; the
    // resume scrolls afresh when it needs to.
    unscheduleUpdate();
    // Each floor stands on the real top of the one below: the ground block is 5 units high.
    float bottom = layout.visibleOrigin.y;
    for (std::size_t i = 0; i < floors.size(); ++i) {
        engine::Sprite* floor = floors[i];
        setRoundBodyDynamic(floor, false);
        // The floor that fell joins the column: it is not a landing to score.
        if (engine::PhysicsBody* body = roundBodyOf(floor)) {
            setRoundBodyKind(body, kTowerFloorBody);
        }
        floor->setRotation(0.f);
        const float height = floor->getContentSize().height;
        const engine::Vec2 target(visibleCentreX(), bottom + height / 2.f);
        bottom += height;
        engine::FiniteTimeAction* move = engine::MoveTo::create(1.f, target);
        if (i + 1 == floors.size()) {
            floor->runAction(engine::Sequence::create(
                move, engine::CallFunc::create([this] { resumeAfterContinue(); })));
        } else {
            floor->runAction(move);
        }
    }
}

void StackingRoundScene::resumeAfterContinue() {
    for (std::size_t i = 1; i < floors.size(); ++i) {
        setRoundBodyDynamic(floors[i], true);
    }
    gameOver = false;
    if (changingStep_) {
        // The step change's scroll goes on and hands the next floor when it ends.
    } else if (floorsInStep >= floorsPerStep) {
        processNextStep();
    } else if (floors.size() >= 4) {
        checkFloors();
    } else {
        if (!floorHolder->isOnCarrying()) {
            needNewFloor = true;
        }
        floorHolderReachedEdge();
    }
    restartMusic();
}

// --- rewarded videos -------------------------------------------------------------------------

void StackingRoundScene::showRewardedVideo(int reward) {
    pendingReward = reward;
    stopBackgroundMusic();
    videoShowing_ = true;
    AdsHelper* ads = AdsHelper::GetInstance();
    if (ads->rewardedStatus != ADS_LOADED) {
        // Nothing to show after all: the same as a video closed before its reward.
        scheduleOnce([this](float) { rewardedVideoClosed(false); }, 0.f, kVideoUnavailableKey);
        return;
    }
    ads->showVideoRewardedAds();
}

void StackingRoundScene::rewardedVideoClosed(bool earned) {
    // A show that failed and a dismissal may both report the same video.
    if (!videoShowing_ || hasLeft()) {
        return;
    }
    videoShowing_ = false;
    AdsHelper::GetInstance()->loadVideoRewardedAds();
    updateExclamationByAds();
    const int reward = pendingReward;
    pendingReward = 0;
    if (reward == 1) {
        if (earned) {
            processDanger();
        } else {
            onContinueRefused();
        }
    } else {
        dispatchReward(reward, earned);
    }
    popupSettled();
}

// --- popup coordination ----------------------------------------------------------------------

void StackingRoundScene::openWhenPopupsSettled(std::function<void()> open) {
    pendingEnding_ = std::move(open);
    settlePopups();
}

void StackingRoundScene::popupSettled() {
    settlePopups();
}

void StackingRoundScene::settlePopups() {
    if (!pendingEnding_ || hasLeft()) {
        return;
    }
    closeLayer(pauseLayer);
    closeClosablePopups();
    if (slowDownLayer != nullptr || videoShowing_ || isRoundBusy()) {
        return;  // asked again when that ends
    }
    std::function<void()> open = std::move(pendingEnding_);
    pendingEnding_ = nullptr;
    open();
}
