#include "desktop/autoplay/autoplay_bot.h"

#include <algorithm>
#include <cmath>

#include "ads/desktop/advert_overlay.h"
#include "data/game_data_manager.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "stacking/floor_holder.h"
#include "stacking/stacking_round_scene.h"
#include "ui/popup_layer.h"

namespace {

// A button must stand still this long before the bot trusts it (popups spring open).
constexpr int kSteadyFrames = 20;
// After a tap the screen needs a few frames to answer before the next look.
constexpr int kQuietFramesAfterTap = 10;

bool shownOnScreen(const engine::Node* node) {
    for (const engine::Node* n = node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    engine::Director* director = engine::Director::getInstance();
    const engine::Rect screen(director->getVisibleOrigin(), director->getVisibleSize());
    return node->getDisplayedOpacity() > 200 &&
           screen.containsPoint(node->convertToWorldSpaceAR(engine::Vec2(0.f, 0.f)));
}

bool popupOpen(engine::Scene* scene) {
    for (engine::Node* child : scene->getChildren()) {
        if (dynamic_cast<PopupLayer*>(child) != nullptr || dynamic_cast<AdvertOverlay*>(child)) {
            return true;
        }
    }
    return false;
}

}  // namespace

AutoplayBot::AutoplayBot(const AutoplaySpec& spec, unsigned int seed)
    : spec_(spec), random_(seed) {}

void AutoplayBot::frame() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    ++frames_;
    if (scene == nullptr) {
        return;
    }
    if (auto* round = dynamic_cast<StackingRoundScene*>(scene)) {
        playRound(round);
    }
}

void AutoplayBot::playRound(StackingRoundScene* scene) {
    if (quietFrames_ > 0) {
        --quietFrames_;
        craneSeen_ = false;  // the crane's motion is measured afresh after a pause
        return;
    }
    if (answerPopups(scene) || useHud(scene)) {
        return;
    }
    aimAndDrop(scene);
}

bool AutoplayBot::answerPopups(engine::Scene* scene) {
    if (!popupOpen(scene)) {
        return false;
    }
    if (spec_.openPause && scene->findDescendantByName("backButton") != nullptr) {
        return true;  // left open, as asked
    }
    for (engine::Node* child : scene->getChildren()) {
        if (dynamic_cast<AdvertOverlay*>(child) != nullptr) {
            return true;  // a video is watched to its end
        }
    }
    if (usableButton(scene, "continueButton") != nullptr) {
        return spec_.noContinue || tapButton(scene, "continueButton");
    }
    if (!spec_.noDouble && tapButton(scene, "doubleButton")) {
        return true;
    }
    if (spec_.takeRewards && (tapButton(scene, "videoButton") || tapButton(scene, "spinButton"))) {
        return true;
    }
    // Anything else open (the game-over popup without its video, an offer not taken) is closed.
    tapButton(scene, "closeButton");
    return true;
}

bool AutoplayBot::useHud(StackingRoundScene* scene) {
    if (scene->gameOver) {
        return false;
    }
    if (spec_.openPause && !pauseOpened_ && tapButton(scene, "pauseButton")) {
        pauseOpened_ = true;
        return true;
    }
    if (spec_.takeRewards &&
        (tapButton(scene, "freeCoinButton") || tapButton(scene, "luckyWheelButton"))) {
        return true;
    }
    const void* topFloor = scene->floors.empty() ? nullptr : scene->floors.back();
    if (spec_.buyBoosters && scene->aimingGuide == nullptr && boughtForFloor_ != topFloor &&
        scene->floorHolder != nullptr && scene->floorHolder->isOnCarrying() &&
        GameDataManager::GetInstance()->totalCoin >= scene->targetCost &&
        tapButton(scene, "targetButton")) {
        boughtForFloor_ = topFloor;
        return true;
    }
    return false;
}

void AutoplayBot::aimAndDrop(StackingRoundScene* scene) {
    FloorHolder* crane = scene->floorHolder;
    if (crane == nullptr || scene->gameOver || !scene->canDrop || !crane->isOnCarrying() ||
        scene->floors.empty()) {
        craneSeen_ = false;
        aimDrawn_ = false;
        return;
    }
    if (!aimDrawn_) {
        aimDrawn_ = true;
        aimShare_ = 0.f;
        if (spec_.aim == AutoplaySpec::Aim::offset) {
            aimShare_ = static_cast<float>(spec_.aimShare);
        } else if (spec_.aim == AutoplaySpec::Aim::random) {
            aimShare_ = static_cast<float>(
                std::uniform_real_distribution<double>(-spec_.aimShare, spec_.aimShare)(random_));
        }
    }
    // A tower that has wandered past where the crane turns is aimed at from the turning point.
    const float target =
        std::clamp(scene->floors.back()->getPositionX() + aimShare_ * crane->floorSize.width,
                   scene->leftLimit, scene->rightLimit);
    const float x = crane->getPosition().x;
    const float perFrame = craneSeen_ ? x - lastCraneX_ : 0.f;
    stillFrames_ = craneSeen_ && perFrame == 0.f ? stillFrames_ + 1 : 0;
    lastCraneX_ = x;
    craneSeen_ = true;

    // The tap is delivered after this frame's moves, so it drops where the crane is one frame on.
    // Drop when that place is the nearest the crane comes to the aim; a crane standing still
    // (the round's first floor) is dropped where it stands.
    const float now = std::fabs(x - target);
    const float next = std::fabs(x + perFrame - target);
    const float after = std::fabs(x + 2.f * perFrame - target);
    const bool nearest = perFrame != 0.f && next <= now && next <= after;
    if (nearest || stillFrames_ >= 2) {
        const engine::Vec2 crane_at = crane->getPosition();
        tapAt(engine::Vec2(crane_at.x, crane_at.y - 2.f * crane->getContentSize().height));
        aimDrawn_ = false;
        craneSeen_ = false;
    }
}

engine::Button* AutoplayBot::usableButton(engine::Scene* scene, const std::string& name) {
    auto* button = dynamic_cast<engine::Button*>(scene->findDescendantByName(name));
    if (button == nullptr || !button->isEnabled() || !shownOnScreen(button)) {
        steadyButtons_.erase(name);
        return nullptr;
    }
    const engine::Vec2 place = button->convertToWorldSpaceAR(engine::Vec2(0.f, 0.f));
    SteadyButton& seen = steadyButtons_[name];
    if (seen.lastFrame != frames_) {  // counted once a frame, however often it is asked
        seen.frames = seen.place == place ? seen.frames + 1 : 0;
        seen.place = place;
        seen.lastFrame = frames_;
    }
    return seen.frames >= kSteadyFrames ? button : nullptr;
}

bool AutoplayBot::tapButton(engine::Scene* scene, const std::string& name) {
    engine::Button* button = usableButton(scene, name);
    if (button == nullptr) {
        return false;
    }
    tapAt(button->convertToWorldSpaceAR(engine::Vec2(0.f, 0.f)));
    steadyButtons_.erase(name);
    return true;
}

void AutoplayBot::tapAt(const engine::Vec2& world) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 view = director->convertToUI(world);
    const int id = nextTouchId_++;
    director->getEventDispatcher()->queueTouchesBegan({id}, {view});
    director->getEventDispatcher()->queueTouchesEnded({id}, {view});
    quietFrames_ = kQuietFramesAfterTap;
}
