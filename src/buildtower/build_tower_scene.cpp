// The build-tower round's start, its landings that add people, its steps and how it ends or is
// left.
#include "buildtower/build_tower_scene.h"

#include <string>

#include "ads/ads_helper.h"
#include "buildtower/build_tower_result_popup.h"
#include "buildtower/build_tower_scene_ads_helper_listener.h"
#include "catalogue/catalogue.h"
#include "data/game_data_manager.h"
#include "engine/render/sprite.h"
#include "engine/widgets/label.h"
#include "flow/scene_flow.h"
#include "stacking/landing_maths.h"
#include "stacking/round_log.h"

BuildTowerScene* BuildTowerScene::createScene() {
    return engine::create<BuildTowerScene>();
}

// Refuses the round before initRound() runs, since the methods below index the catalogue with
// towerId() without checking it again.
bool BuildTowerScene::init() {
    // The order comes from the city map; a tower outside the catalogue has no pictures or table.
    const int ordered = towerId();
    if (ordered < 0 || ordered >= kTowerCount) {
        return false;
    }
    return initRound();
}

// Read from the pending order at each call and not kept in the scene, so the order must stay in
// place for the whole round; showResultPopup() still reads it after finishBuildTower().
int BuildTowerScene::towerId() const {
    return GameDataManager::GetInstance()->pendingBuilding.towerId;
}

AdsHelperListener* BuildTowerScene::createAdsListener() {
    return new BuildTowerSceneAdsHelperListener(this);
}

std::string BuildTowerScene::floorPicture(int blockIndex) const {
    return towerBlockPath(towerId(), blockIndex);
}

void BuildTowerScene::startNewGame() {
    startRoundCommon();
    const int t = towerId();
    floorsBuilt = 0;
    populationEarned = 0;
    // Width level 0 is the first entry of the tower's row; processNextStep() moves along the row
    // as the level rises.
    floorsPerStep = towerStepFloors[t][0];
    targetFloors = towerTargetFloors[t];
    populationLabel->setString("0");
    showFloorsBuilt();
    // Only the ground block stands: the first drop lands on it.
    handFirstFloor();
}

// --- landings --------------------------------------------------------------------------------

void BuildTowerScene::scoreLanding(float accuracy, engine::Sprite* landedFloor) {
    // People depend on the landing's accuracy, while the floor count goes up by one whatever it
    // was.
    const int people = landingPeople(accuracy);
    showPeopleLabel(people, engine::Vec2(landedFloor->getPositionX(),
                                         landedFloor->getPositionY() - 2.f * layout.unit));
    populationEarned += people;
    populationLabel->setString(std::to_string(populationEarned));
    floorsBuilt += 1;
    floorsInStep += 1;
    showFloorsBuilt();
    // The log keeps the accuracy cut to a whole number, 87.9 as 87, but the people were worked out
    // from the uncut value.
    RoundLog::current().landings.push_back({static_cast<int>(accuracy), widthLevel, 0, people});
}

void BuildTowerScene::showFloorsBuilt() {
    showProgress(floorsBuilt, targetFloors);
    floorsLabel->setString(std::to_string(floorsBuilt) + " / " + std::to_string(targetFloors));
}

void BuildTowerScene::showPeopleLabel(int people, const engine::Vec2& at) {
    const engine::Color3B colour = peopleColor(people);
    engine::Label* label = showLandingLabel(" + " + std::to_string(people), colour, at);
    engine::Sprite* icon = engine::Sprite::create("icon_population.png");
    icon->setContentSize(engine::Size(1.5f * layout.unit, 1.5f * layout.unit));
    // The icon's anchor is the middle of its right edge and x 0 is the label's left edge, so the
    // icon sits just before the text.
    icon->setAnchorPoint(engine::Vec2(1.f, 0.5f));
    icon->setPosition(0.f, label->getContentSize().height / 2.f);
    icon->setColor(colour);
    label->addChild(icon);
}

// --- steps -----------------------------------------------------------------------------------

void BuildTowerScene::processNextStep() {
    // Width levels run from 0 to kWidthLevelCount - 1: with a count of 5, levels 0 to 3 would move
    // up one, and finishing level 4 would complete the building.
    if (widthLevel < kWidthLevelCount - 1) {
        // Raised first, so the table lookup and the background below both work with the new level.
        widthLevel += 1;
        floorsPerStep = towerStepFloors[towerId()][widthLevel];
        sceneBackground->updateCurrentStep(widthLevel);
        startChangeStep(false);
    } else {
        processAddBuilding();
    }
    // Completing a step switches this on again, whatever its value was before.
    continueAvailable = true;
}

void BuildTowerScene::finishChangeStep() {
    handNextFloor();
}

// --- endings ---------------------------------------------------------------------------------

void BuildTowerScene::onRoundLost() {
    // A lost round still gives a building: the floors and people so far are saved, just as when
    // the last step is done.
    processAddBuilding();
}

void BuildTowerScene::onContinueRefused() {
    processAddBuilding();
}

// The ending shared by the last step, a lost round and a refused continue. Should a second of them
// arrive, the check on roundFinished() turns it away, so the building is saved once and one popup
// opens.
void BuildTowerScene::processAddBuilding() {
    if (roundFinished()) {
        return;
    }
    finishRound();
    // Saved before the popup opens, so the result doesn't hang on the button being pressed.
    GameDataManager::GetInstance()->finishBuildTower(floorsBuilt, populationEarned);
    openWhenPopupsSettled([this] { showResultPopup(); });
}

// The interstitial is asked for at the press, but the city map not until the popup has removed
// itself, so the shrinking panel plays to its end before the scene is left.
void BuildTowerScene::showResultPopup() {
    popupOpening("buildFinish");
    BuildTowerResultPopup::open(this, layout.unit, layout.visibleSize,
                                {towerId(), floorsBuilt, populationEarned},
                                {[] { AdsHelper::GetInstance()->showInterstitialAds(); },
                                 [this] { leaveScene(SceneId::cityMap); }});
}

// Unlike the other endings, this one calls neither finishRound() nor finishBuildTower(), and no
// popup opens. The check on hasLeft() keeps a second press from leaving twice.
void BuildTowerScene::exitToMainMenu() {
    if (hasLeft()) {
        return;
    }
    // The order stands as the city map wrote it: nothing of this round is kept.
    RoundLog::current().leftForMenu = true;
    leaveScene(SceneId::mainMenu);
}
