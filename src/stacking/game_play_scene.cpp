// The quick game's round: its start, its scoring and diamonds, and its steps with bonus floors.
#include "stacking/game_play_scene.h"

#include <string>

#include "ads/ads_helper.h"
#include "catalogue/catalogue.h"
#include "data/game_data_manager.h"
#include "engine/actions/actions.h"
#include "engine/render/sprite.h"
#include "engine/widgets/label.h"
#include "stacking/double_diamond_bar.h"
#include "stacking/double_diamond_burst.h"
#include "stacking/game_play_scene_ads_helper_listener.h"
#include "stacking/landing_maths.h"
#include "stacking/round_bodies.h"
#include "stacking/round_log.h"
#include "ui/click_sound.h"

namespace {
const char* const kFont = "fonts/BradBunR.ttf";
}  // namespace

GamePlayScene* GamePlayScene::createScene() {
    return engine::create<GamePlayScene>();
}

bool GamePlayScene::init() {
    // The landing's labels open their fonts and ready their glyphs now, so the first landing
    // does not stall on it.
    engine::Label::createWithTTF("100", kFont, 16)->enableOutline({255, 255, 255, 255}, 1.f);
    engine::Label::createWithTTF(" + 10", kFont, 11);
    return initRound();
}

AdsHelperListener* GamePlayScene::createAdsListener() {
    return new GamePlaySceneAdsHelperListener(this);
}

// The selected tower is looked up on each call, so the picture follows the current choice.
std::string GamePlayScene::floorPicture(int blockIndex) const {
    return towerBlockPath(GameDataManager::GetInstance()->selectedTower, blockIndex);
}

// Resets the round after the common start and puts down the base floor. Its centre is 7 units plus
// half its height above the visible bottom, so its underside is at 7 units: with unit 10 and
// height 40 the centre is at 90 and the underside at 70.
void GamePlayScene::startNewGame() {
    startRoundCommon();
    stepCounter = 1;
    floorsPerStep = 20;
    score = 0;
    floorCount = 2;
    roundDiamonds = 0;
    diamondMultiplier = 1;
    perfectStreak = 0;
    interstitialDue = true;
    scoreLabel->setString(std::to_string(score));
    floorLabel->setString(std::to_string(floorCount));
    showProgress();
    addFloorSprite(floorPicture(0), floorSizes[0],
                   engine::Vec2(visibleCentreX(), layout.visibleOrigin.y + 7.f * layout.unit +
                                                      floorSizes[0].height / 2.f),
                   false, kTowerFloorBody);
    handFirstFloor();
}

// --- landings --------------------------------------------------------------------------------

void GamePlayScene::scoreLanding(float accuracy, engine::Sprite* landedFloor) {
    // The fraction is cut off, not rounded. An accuracy of 89.9 counts as 89, scores 89 and breaks
    // the streak, which needs 90.
    const int k = static_cast<int>(accuracy);
    const engine::Vec2 labelAt(landedFloor->getPositionX(),
                               landedFloor->getPositionY() - 2.f * layout.unit);
    showLandingLabel(std::to_string(k), accuracyColor(k), labelAt);
    perfectStreak = k < 90 ? 0 : perfectStreak + 1;
    score += k;
    floorCount += 1;
    // Raised before showProgress below, so that the bar includes this landing.
    floorsInStep += 1;
    showFloorCount(accuracyColor(k));
    scoreLabel->setString(std::to_string(score));
    showProgress();

    // The multiplier is already in this figure, so landings in double-diamond mode also raise the
    // game-over reward, which is worked out from roundDiamonds.
    const int diamonds = landingDiamonds(k, widthLevel, diamondMultiplier);
    roundDiamonds += diamonds;
    diamondCounter.grant(diamonds);  // stored now; the flight only shows them arriving
    flyDiamonds(labelAt, diamonds);
    RoundLog::current().landings.push_back({k, widthLevel, diamonds});
}

void GamePlayScene::flyDiamonds(const engine::Vec2& from, int diamonds) {
    engine::Sprite* icon = engine::Sprite::create("hub/btn_coin_placeholder_icon.png");
    icon->setContentSize(engine::Size(1.5f * layout.unit, 1.5f * layout.unit));
    icon->setPosition(from);
    engine::Label* amount =
        engine::Label::createWithTTF(" + " + std::to_string(diamonds), kFont, 11);
    amount->setTextColor(engine::Color4B(54, 162, 233, 255));
    // Anchored by its left middle at the icon's right edge, the text grows away from the icon. As
    // a child it also takes part in the icon's scaling.
    amount->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    amount->setPosition(1.5f * layout.unit, 0.75f * layout.unit);
    icon->addChild(amount);
    icon->setScale(0.1f);
    addChild(icon, 10);

    // It hops towards the centre and dips on its way to the counter.
    const float side = from.x <= visibleCentreX() ? 1.f : -1.f;
    // side is 1 on or left of the centre and -1 right of it. With unit 10 and a start at (100,
    // 300) on the left, the hop ends at (130, 300) and is pulled towards (115, 260).
    engine::BezierConfig hop;
    hop.controlPoint1 = from;
    hop.controlPoint2 =
        engine::Vec2(from.x + side * 1.5f * layout.unit, from.y - 4.f * layout.unit);
    hop.endPosition = engine::Vec2(from.x + side * 3.f * layout.unit, from.y);
    // The steps run one after another, so the counter hears of the arrival after 0.2 + 0.1 + 0.5 +
    // 0.5 = 1.3 seconds. The counter's position is read once, when the flight is set up.
    icon->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 2.f), engine::ScaleTo::create(0.1f, 1.f),
        engine::BezierTo::create(0.5f, hop),
        engine::MoveTo::create(0.5f, diamondCounter.iconWorldPosition()),
        engine::CallFunc::create([this, diamonds] { diamondCounter.arrive(diamonds); }),
        engine::RemoveSelf::create()));
}

void GamePlayScene::showFloorCount(const engine::Color3B& colour) {
    floorLabel->setString(std::to_string(floorCount));
    floorLabel->setTextColor(engine::Color4B(colour.r, colour.g, colour.b, 255));
}

void GamePlayScene::showProgress() {
    StackingRoundScene::showProgress(floorsInStep, floorsPerStep);
}

void GamePlayScene::onFloorTaken() {
    // The streak is spent here even when the mode is already running and startDoubleDiamondMode
    // returns at once.
    if (perfectStreak == 3) {
        perfectStreak = 0;
        startDoubleDiamondMode();
    }
}

void GamePlayScene::startDoubleDiamondMode() {
    // The multiplier changes only when the bar calls back, so the bar is asked too; otherwise a
    // start that has not yet reported could be doubled.
    if (diamondMultiplier != 1 || doubleDiamondBar->isActive()) {
        return;
    }
    playEffect("sounds/sdf_diamond_double.mp3");
    runDoubleDiamondBurst(this, layout);
    doubleDiamondBar->start([this] { diamondMultiplier = 2; },
                            [this] {
                                // Good landings made during the mode do not count towards the next
                                // one.
                                perfectStreak = 0;
                                diamondMultiplier = 1;
                            });
}

void GamePlayScene::endDoubleDiamondMode() {
    // Set here directly, so the doubling ends without depending on a callback from the bar.
    diamondMultiplier = 1;
    doubleDiamondBar->stopAndHide();
}

void GamePlayScene::onFall() {
    endDoubleDiamondMode();
}

// --- steps -----------------------------------------------------------------------------------

void GamePlayScene::processNextStep() {
    endDoubleDiamondMode();
    // The last width level is kWidthLevelCount - 1. With a count of 5, levels 0 to 3 go on to
    // narrower floors, while level 4 keeps its width and just starts another step.
    if (widthLevel < kWidthLevelCount - 1) {
        // The bodies come off for the whole change, while actions bring in new floors.
        // finishChangeStep puts them back.
        for (engine::Sprite* floor : floors) {
            detachRoundBody(floor);
        }
        addMoreFloor();
    } else {
        floorsInStep = 0;
        stepCounter += 1;
        floorsPerStep = quickGameStepFloors(widthLevel, stepCounter);
        showProgress();
        if (AdsHelper::GetInstance()->rewardedStatus == ADS_LOADED) {
            showBonusRewardPopup();
        } else {
            handNextFloor();
        }
    }
    // Set on both paths, so each new step brings a new continue.
    continueAvailable = true;
}

void GamePlayScene::addMoreFloor() {
    // Calls itself again from each bonus floor's arrival until the tower has 5 floors. A tower of
    // 3 gets two bonus floors, then one of the new width, and goes into startChangeStep with 6.
    const bool bonus = floors.size() < 5;
    if (!bonus) {
        // The level is raised before the picture and size are chosen below, which is what makes
        // this floor the first narrower one.
        widthLevel += 1;
        stepCounter += 1;
        floorsPerStep = quickGameStepFloors(widthLevel, stepCounter);
        sceneBackground->updateCurrentStep(widthLevel);
    }
    // Bonus floors are of the old width; the last one is the first floor of the new width.
    engine::Sprite* floor = engine::Sprite::create(floorPicture(widthLevel));
    floor->setContentSize(floorSizes[widthLevel]);
    // Lines up with the third floor from the bottom, or with the top one in a shorter tower: with
    // 2 floors the index is min(2, 1) = 1. The tower must not be empty.
    const float x = floors[std::min<std::size_t>(2, floors.size() - 1)]->getPositionX();
    floor->setPosition(x, layout.visibleOrigin.y + visibleHeight);
    addChild(floor, 1);
    const engine::Vec2 onTop(x, floors.back()->getPositionY() + floorHeight());
    floor->runAction(
        engine::Sequence::create(engine::EaseIn::create(engine::MoveTo::create(1.f, onTop), 3.f),
                                 engine::CallFunc::create([this, floor, bonus] {
                                     // The floor joins the list only on arrival. This must come
                                     // before the next addMoreFloor, which reads the list's size
                                     // to choose between another bonus floor and the end of the
                                     // topping up.
                                     floorCount += 1;
                                     floorLabel->setString(std::to_string(floorCount));
                                     floors.push_back(floor);
                                     if (bonus) {
                                         addMoreFloor();
                                     } else {
                                         startChangeStep(true);
                                     }
                                 })));
}

void GamePlayScene::finishChangeStep() {
    // Takes the three lowest floors away, each from the scene before its pointer leaves the list.
    // It needs at least three; addMoreFloor has brought the tower to 6 or more, so three or more
    // remain.
    for (int i = 0; i < 3; ++i) {
        floors.front()->removeFromParent();
        floors.erase(floors.begin());
    }
    // Bodies return only to the floors that stay. The bottom one gets a different last argument
    // from the rest, so this has to follow the removal, when index 0 is the new bottom floor.
    for (std::size_t i = 0; i < floors.size(); ++i) {
        attachRoundBody(floors[i], kTowerFloorBody, i != 0);
    }
    standBottomFloorOnVisibleBottom();
    showProgress();
    // The bonus is offered only if its video is ready. Otherwise the next floor is handed out at
    // once, a call the popup's callbacks make in the other case.
    if (AdsHelper::GetInstance()->rewardedStatus == ADS_LOADED) {
        showBonusRewardPopup();
    } else {
        handNextFloor();
    }
}
