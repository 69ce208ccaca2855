// The popups both rounds share (pause, danger) and the continue, the rewarded videos and the
// coordination that lets the ending popups open only over a quiet screen.
#include <utility>

#include "engine/actions/actions.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "stacking/round_bodies.h"
#include "stacking/round_log.h"
#include "stacking/stacking_round_scene.h"

void StackingRoundScene::popupOpening(const std::string& name) {
    RoundLog::current().popups.push_back(name);
    // The backdrop swallows only fingers that touch after it; one held from before would still
    // end in a drop, or in a press of a HUD button under the popup.
    engine::Director::getInstance()->getEventDispatcher()->cancelTouchesClaimedUnder(this);
}

// --- pause -----------------------------------------------------------------------------------

void StackingRoundScene::showPausePopup() {
    if (popups_.pauseOpen() || hasLeft() || roundFinished()) {
        return;
    }
    popupOpening("pause");
    popups_.openPause(layout.unit, layout.visibleSize, [this] { exitToMainMenu(); });
}

// --- danger and continue ---------------------------------------------------------------------

void StackingRoundScene::showDangerPopup() {
    popupOpening("danger");
    popups_.openDanger(layout.unit, layout.visibleSize, dangerCountdown,
                       {[this] {
                            showRewardedVideo(VideoReward::continueRound, [this](bool earned) {
                                if (earned) {
                                    processDanger();
                                } else {
                                    onContinueRefused();
                                }
                            });
                        },
                        [this] { onRoundLost(); }});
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
    if (phase_ == RoundPhase::fallen) {
        phase_ = RoundPhase::playing;
    }
    if (changingStep_) {
        // The step change's scroll goes on and hands the next floor when it ends.
    } else if (floorsInStep >= floorsPerStep) {
        processNextStep();
    } else if (floors.size() >= 4) {
        checkFloors();
    } else {
        if (!crane_->holder().isOnCarrying()) {
            needNewFloor = true;
        }
        floorHolderReachedEdge();
    }
    restartMusic();
}

// --- rewarded videos and popup coordination --------------------------------------------------

StackingRoundScene::StackingRoundScene()
    : popups_({this, [this] { closeClosablePopups(); },
               [this] { return slowDownPass_ != nullptr || isRoundBusy(); },
               [this] { return hasLeft(); }, [this] { updateExclamationByAds(); }}) {}

void StackingRoundScene::showRewardedVideo(VideoReward reward,
                                           std::function<void(bool earned)> onClosed) {
    popups_.showVideo(reward, std::move(onClosed));
}

void StackingRoundScene::rewardedVideoClosed(bool earned) {
    popups_.videoClosed(earned);
}

void StackingRoundScene::openWhenPopupsSettled(std::function<void()> open) {
    popups_.openWhenSettled(std::move(open));
}

void StackingRoundScene::popupSettled() {
    popups_.settled();
}
