#include "desktop/autoplay/autoplay_bot.h"

#include <algorithm>
#include <cmath>

#include "city/city_map_scene.h"
#include "data/game_data_manager.h"
#include "desktop/game_run/scene_names.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "menu/main_menu_scene.h"
#include "stacking/floor_holder.h"
#include "stacking/stacking_round_scene.h"

AutoplayBot::AutoplayBot(const AutoplayPlan& plan, unsigned int seed)
    : plan_(plan),
      random_(seed),
      menuTour_(tapper_),
      cityVisit_(tapper_, plan),
      profileTour_(tapper_) {}

void AutoplayBot::frame() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!blockedOn_.empty()) {
        return;
    }
    if (!tapper_.beginFrame()) {
        craneSeen_ = false;  // the crane's motion is measured afresh after a pause
        framesUntouched_ = 0;
        return;
    }
    idleByPlan_ = false;
    if (scene != nullptr) {
        if (auto* round = dynamic_cast<StackingRoundScene*>(scene)) {
            playRound(round);
        } else if (dynamic_cast<MainMenuScene*>(scene) != nullptr) {
            useMenu(scene);
        } else if (auto* city = dynamic_cast<CityMapScene*>(scene)) {
            cityVisit_.frame(city);
        }
    }
    watchForAStall(scene);
}

void AutoplayBot::watchForAStall(engine::Scene* scene) {
    if (!cityVisit_.blockedOn().empty()) {
        blockedOn_ = cityVisit_.blockedOn();
    } else if (!profileTour_.blockedOn().empty()) {
        blockedOn_ = profileTour_.blockedOn();
    }
    framesUntouched_ = tapper_.touchedThisFrame() || idleByPlan_ ? 0 : framesUntouched_ + 1;
    if (!blockedOn_.empty() || framesUntouched_ < kMostUntouchedFrames) {
        return;
    }
    // Nothing touched for a long while: whatever was looked for never came.
    std::string wanted;
    for (const std::string& name : tapper_.missedThisFrame()) {
        wanted += (wanted.empty() ? "" : ", ") + name;
    }
    const std::string where = scene != nullptr ? sceneName(scene) : "no scene";
    blockedOn_ = "nothing to touch for " + std::to_string(kMostUntouchedFrames / 60) +
                 " s of game time on " + where + "; waited for " +
                 (wanted.empty() ? "the " + where + " to move on" : wanted);
}

bool AutoplayBot::finished() const {
    switch (plan_.scenario) {
        case AutoplayPlan::Scenario::menuTour:
            return menuTour_.finished();
        case AutoplayPlan::Scenario::buildTower:
        case AutoplayPlan::Scenario::cityTour:
            return cityVisit_.finished();
        case AutoplayPlan::Scenario::profile:
            return profileTour_.finished();
        case AutoplayPlan::Scenario::rounds:
            break;
    }
    return false;
}

void AutoplayBot::useMenu(engine::Scene* menu) {
    if (plan_.scenario == AutoplayPlan::Scenario::menuTour) {
        menuTour_.frame(menu);
        return;
    }
    // Whatever the menu shows first (the first launch's how-to-play pages, the day's income, a
    // notice) is read to its end and closed; then the next round starts, or the profile's walk.
    if (closeMenuPopup(menu)) {
        return;
    }
    if (plan_.scenario == AutoplayPlan::Scenario::profile) {
        profileTour_.frame(menu);
        return;
    }
    const bool toCity = plan_.scenario == AutoplayPlan::Scenario::buildTower ||
                        plan_.scenario == AutoplayPlan::Scenario::cityTour;
    tapper_.tapButton(menu, toCity ? "cityButton" : "startButton");
}

bool AutoplayBot::closeMenuPopup(engine::Scene* menu) {
    if (!ScreenTapper::popupOpen(menu)) {
        return false;
    }
    for (const char* button : {"nextPageButton", "okButton", "noButton", "closeButton"}) {
        if (tapper_.tapButton(menu, button)) {
            break;
        }
    }
    return true;
}

void AutoplayBot::playRound(StackingRoundScene* scene) {
    if (answerPopups(scene) || useHud(scene)) {
        return;
    }
    aimAndDrop(scene);
}

bool AutoplayBot::answerPopups(engine::Scene* scene) {
    if (!ScreenTapper::popupOpen(scene)) {
        return false;
    }
    if (plan_.openPause && scene->findDescendantByName("backButton") != nullptr) {
        idleByPlan_ = true;
        return true;  // left open, as asked
    }
    if (ScreenTapper::advertShowing(scene)) {
        return true;  // a video is watched to its end
    }
    if (tapper_.usableButton(scene, "continueButton") != nullptr) {
        return plan_.noContinue || tapper_.tapButton(scene, "continueButton");
    }
    if (tapper_.tapButton(scene, "addToCityButton")) {
        return true;  // the build-tower round's result goes to the city
    }
    if (!plan_.noDouble && tapper_.tapButton(scene, "doubleButton")) {
        return true;
    }
    if (plan_.takeRewards) {
        for (const char* offer : {"videoButton", "spinButton"}) {
            // An offer still sliding or fading in is waited for, not closed before it settles.
            if (tapper_.tapButton(scene, offer) || ScreenTapper::buttonOffered(scene, offer)) {
                return true;
            }
        }
    }
    // Anything else open (the game-over popup without its video, an offer not taken) is closed.
    tapper_.tapButton(scene, "closeButton");
    return true;
}

bool AutoplayBot::useHud(StackingRoundScene* scene) {
    if (scene->phase() != RoundPhase::playing) {
        return false;
    }
    if (plan_.openPause && !pauseOpened_ && tapper_.tapButton(scene, "pauseButton")) {
        pauseOpened_ = true;
        return true;
    }
    if (plan_.takeRewards && (tapper_.tapButton(scene, "freeCoinButton") ||
                              tapper_.tapButton(scene, "luckyWheelButton"))) {
        return true;
    }
    const void* topFloor = scene->floors.empty() ? nullptr : scene->floors.back();
    if (plan_.buyBoosters && scene->aimingGuide == nullptr && boughtForFloor_ != topFloor &&
        scene->floorHolder() != nullptr && scene->floorHolder()->isOnCarrying() &&
        GameDataManager::GetInstance()->totalCoin >= scene->targetCost() &&
        tapper_.tapButton(scene, "targetButton")) {
        boughtForFloor_ = topFloor;
        return true;
    }
    return false;
}

void AutoplayBot::aimAndDrop(StackingRoundScene* scene) {
    FloorHolder* crane = scene->floorHolder();
    if (crane == nullptr || scene->phase() != RoundPhase::playing || !scene->canDrop ||
        !crane->isOnCarrying() || scene->floors.empty()) {
        craneSeen_ = false;
        aimDrawn_ = false;
        return;
    }
    if (!aimDrawn_) {
        aimDrawn_ = true;
        aimShare_ = 0.f;
        if (plan_.aim == AutoplayPlan::Aim::offset) {
            aimShare_ = static_cast<float>(plan_.aimShare);
        } else if (plan_.aim == AutoplayPlan::Aim::random) {
            aimShare_ = static_cast<float>(
                std::uniform_real_distribution<double>(-plan_.aimShare, plan_.aimShare)(random_));
        }
    }
    // A tower that has wandered past where the crane turns is aimed at from the turning point.
    const float target =
        std::clamp(scene->floors.back()->getPositionX() + aimShare_ * crane->floorSize.width,
                   scene->leftLimit(), scene->rightLimit());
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
        tapper_.tapAt(engine::Vec2(crane_at.x, crane_at.y - 2.f * crane->getContentSize().height));
        aimDrawn_ = false;
        craneSeen_ = false;
    }
}
