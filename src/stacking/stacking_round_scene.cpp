#include "stacking/stacking_round_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ads/ads_helper.h"
#include "catalogue/catalogue.h"
#include "data/game_data_manager.h"
#include "engine/actions/actions.h"
#include "engine/base/random_seed.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_contact.h"
#include "engine/physics/physics_world.h"
#include "engine/render/draw_node.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "flow/scene_leave.h"
#include "stacking/landing_maths.h"
#include "stacking/round_bodies.h"
#include "stacking/round_log.h"
#include "ui/click_sound.h"
#include "ui/popup_layer.h"

namespace {
const char* const kDropSound = "sounds/sdf_drop.mp3";
const char* const kUpdatePhysicsKey = "updatePhysics";
const char* const kChangeStepKey = "updateChangeStep";

int countNodes(const engine::Node* node) {
    int count = 1;
    for (const engine::Node* child : node->getChildren()) {
        count += countNodes(child);
    }
    return count;
}
}  // namespace

StackingRoundScene::~StackingRoundScene() {
    // A scene torn down without leaving (the program ends) still gives its plain objects back.
    delete floorHolder;
    delete sceneBackground;
}

bool StackingRoundScene::initRound() {
    if (!initWithPhysics()) {
        return false;
    }
    std::srand(engine::randomSeedForNow());
    AdsHelper* ads = AdsHelper::GetInstance();
    ads->loadInterstitialAds();

    engine::Director* director = engine::Director::getInstance();
    visibleSize = director->getVisibleSize();
    visibleOrigin = director->getVisibleOrigin();
    const PlayArea area = computePlayArea(visibleSize, visibleOrigin);
    playAreaSize = area.size;
    playAreaOrigin = area.origin;
    unit = area.unit;
    visibleHeight = visibleSize.height;

    initHub();

    canDrop = true;
    for (int level = 0; level < kWidthLevelCount; ++level) {
        floorSizes[level] = engine::Size(levelFloorWidths[level] * unit, kFloorHeightUnits * unit);
    }
    restartMusic();

    // One finger at a time drops the floor; buttons in front take their touches first.
    auto* touch = engine::EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        if (!canDrop || finished_) {
            return false;
        }
        canDrop = false;
        return true;
    };
    touch->onTouchEnded = [this](engine::Touch*, engine::Event*) {
        if (fingerShown && finger != nullptr) {
            finger->removeFromParent();
            finger = nullptr;
        }
        dropTower();
    };
    touch->onTouchCancelled = [this](engine::Touch*, engine::Event*) { canDrop = true; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);

    adsListener_ = AdsListenerRegistration(createAdsListener());
    ads->loadVideoRewardedAds();

    initPhysical();
    startNewGame();
    return true;
}

void StackingRoundScene::initPhysical() {
    engine::PhysicsWorld* world = getPhysicsWorld();
    world->setGravity(engine::Vec2(0.f, -198.f));

    engine::Sprite* sensor = engine::Sprite::create();
    sensor->setContentSize(engine::Size(visibleSize.width * 2.f, unit));
    sensor->setPosition(visibleCentreX(), visibleOrigin.y - 6.f * unit);
    attachRoundBody(sensor, kBottomSensorBody, false);
    addChild(sensor);

    world->setContactBeginListener(
        [this](engine::PhysicsContact& contact) { return onContactBegin(contact); });
    schedule([this](float dt) { updatePhysics(dt); }, 0.f, kUpdatePhysicsKey);
}

void StackingRoundScene::updatePhysics(float dt) {
    // The round's log starts with its first frame: until then the round that left for the menu
    // can still be read.
    if (!logStarted_) {
        logStarted_ = true;
        RoundLog::startNew();
    }
    // Smoothed from the frame's step alone, never from a clock of its own: a recorded run whose
    // frame steps are played back lands every floor where it landed.
    smoothedStep = smoothPhysicsStep(smoothedStep, dt);
    engine::PhysicsWorld* world = getPhysicsWorld();
    for (int i = 0; i < kPhysicsSubSteps; ++i) {
        world->step(smoothedStep);
    }
    countNodesAndBodies();
}

void StackingRoundScene::countNodesAndBodies() {
    RoundLog& log = RoundLog::current();
    log.peakBodies = std::max(log.peakBodies, getPhysicsWorld()->getBodyCount());
    log.peakNodes = std::max(log.peakNodes, countNodes(this));
}

void StackingRoundScene::startRoundCommon() {
    widthLevel = 0;
    floorsInStep = 0;
    continueAvailable = true;
    gameOver = false;
    canDrop = true;
    needNewFloor = false;
    holderMotion = HolderMotion::toLeft;
    scrolled = 0.f;
    extraScroll = 3.f * unit;
    fingerShown = true;
    hubRevealed = false;
    smoothedStep = 0.f;
    pendingReward = 0;
    targetCost = 50;
    slowDownCost = 500;
    targetPriceLabel->setString("50");
    slowDownPriceLabel->setString("500");

    floorHolder = new FloorHolder(unit, floorSizes[widthLevel], visibleSize, floorPicture(5));
    crane()->setName("crane");
    const float craneWidth = floorHolder->getContentSize().width;
    leftLimit = visibleOrigin.x - craneWidth * 0.6f;
    rightLimit = visibleOrigin.x + visibleSize.width + craneWidth * 0.6f;
    floorHolder->resetSpeed(widthLevel);
    floorHolder->setPosition(
        engine::Vec2(visibleCentreX(), visibleOrigin.y + 8.f * floorHeight() + 1.5f * unit));
    addChild(crane(), 1);

    sceneBackground = new SceneBackground(this, GameDataManager::GetInstance()->selectedTheme,
                                          visibleSize, visibleOrigin, visibleHeight, unit);
    floors.clear();

    addFloorSprite(floorPicture(5), engine::Size(9.f * unit, 5.f * unit),
                   engine::Vec2(visibleCentreX(), visibleOrigin.y + 4.5f * unit), false,
                   kTowerFloorBody);
}

engine::Sprite* StackingRoundScene::addFloorSprite(const std::string& picture,
                                                   const engine::Size& size,
                                                   const engine::Vec2& position, bool dynamic,
                                                   RoundBodyKind kind) {
    engine::Sprite* floor = engine::Sprite::create(picture);
    floor->setContentSize(size);
    floor->setPosition(position);
    addChild(floor, 1);
    attachRoundBody(floor, kind, dynamic);
    floors.push_back(floor);
    return floor;
}

void StackingRoundScene::handFirstFloor() {
    floorHolder->setPosition(engine::Vec2(visibleCentreX(), floorHolder->getPosition().y));
    floorHolder->putFloor(floorSizes[widthLevel], floorPicture(widthLevel));
    canDrop = true;

    finger = engine::Sprite::create("finger.png");
    finger->setContentSize(engine::Size(4.f * unit, 4.f * unit));
    finger->setPosition(visibleCentreX() + 2.f * unit,
                        floorHolder->getPosition().y - 4.f * floorHeight());
    addChild(finger, 1);
    finger->runAction(engine::RepeatForever::create(engine::Blink::create(2.f, 2)));
}

void StackingRoundScene::handNextFloor() {
    // A crane still carrying (after a continue) must not be handed a second floor later.
    if (!floorHolder->isOnCarrying()) {
        needNewFloor = true;
    }
    floorHolderReachedEdge();
}

// --- the drop and the landing ----------------------------------------------------------------

void StackingRoundScene::dropTower() {
    // A second finger, or a touch taken while the crane is empty, finds nothing to drop.
    if (gameOver || floorHolder == nullptr || !floorHolder->isOnCarrying()) {
        return;
    }
    floorHolder->dropFloor();
    removeAimingGuide();
    crane()->stopAllActions();
    const engine::Vec2 at = floorHolder->getPosition();
    addFloorSprite(floorPicture(widthLevel), floorSizes[widthLevel],
                   engine::Vec2(at.x, at.y - 5.f * unit), true, kFallingFloorBody);
    continueCraneAfterDrop();
}

void StackingRoundScene::continueCraneAfterDrop() {
    if (holderMotion == HolderMotion::idle) {
        return;
    }
    const float limit = holderMotion == HolderMotion::toRight ? rightLimit : leftLimit;
    const engine::Vec2 at = floorHolder->getPosition();
    const float seconds = std::fabs(at.x - limit) / floorHolder->velocity;
    crane()->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.3f), engine::MoveTo::create(seconds, engine::Vec2(limit, at.y)),
        engine::CallFunc::create([this] { floorHolderReachedEdge(); })));
}

bool StackingRoundScene::onContactBegin(engine::PhysicsContact& contact) {
    engine::PhysicsBody* bodyA = contact.getBodyA();
    engine::PhysicsBody* bodyB = contact.getBodyB();
    const int kindA = roundBodyKind(bodyA);
    const int kindB = roundBodyKind(bodyB);
    if (kindA == kBottomSensorBody || kindB == kBottomSensorBody) {
        loseFloor();
        return true;
    }
    const bool landing = (kindA == kFallingFloorBody && kindB == kTowerFloorBody) ||
                         (kindA == kTowerFloorBody && kindB == kFallingFloorBody);
    if (landing) {
        landFloor(bodyA, bodyB);
    }
    return true;
}

void StackingRoundScene::landFloor(engine::PhysicsBody* bodyA, engine::PhysicsBody* bodyB) {
    setRoundBodyKind(bodyA, kTowerFloorBody);
    setRoundBodyKind(bodyB, kTowerFloorBody);
    // A floor that comes down after a fall joins the tower unscored: a scroll now would fight
    // the continue's line-up or the fly-away.
    if (gameOver) {
        return;
    }
    playEffect(kDropSound);
    engine::Sprite* landed = floors.back();
    const float width = landed->getContentSize().width;
    struct Puff {
        const char* picture;
        engine::Vec2 anchor;
        float x;
    };
    const Puff puffs[] = {{"smook_left.png", {1.f, 0.f}, unit},
                          {"smook_right.png", {0.f, 0.f}, width - unit}};
    for (const Puff& puff : puffs) {
        engine::Sprite* smoke = engine::Sprite::create(puff.picture);
        smoke->setContentSize(engine::Size(5.f * unit, 3.f * unit));
        smoke->setAnchorPoint(puff.anchor);
        smoke->setPosition(puff.x, -0.5f * unit);
        smoke->setScale(0.5f);
        landed->addChild(smoke, -1);
        smoke->runAction(
            engine::Sequence::create(engine::Spawn::create(engine::ScaleTo::create(0.2f, 1.f),
                                                           engine::FadeOut::create(0.2f)),
                                     engine::RemoveSelf::create()));
    }
    const engine::Node* nodeA = bodyA->getNode();
    const engine::Node* nodeB = bodyB->getNode();
    scoreLanding(landingAccuracy(nodeA->getPositionX(), nodeB->getPositionX(),
                                 nodeA->getContentSize().width),
                 landed);
    checkFloors();
}

void StackingRoundScene::loseFloor() {
    if (gameOver || finished_) {
        return;
    }
    onFall();
    gameOver = true;
    crane()->stopAllActions();
    holderMotion = HolderMotion::idle;
    floorHolder->setPosition(engine::Vec2(
        visibleOrigin.x - floorHolder->getContentSize().width / 2.f, floorHolder->getPosition().y));
    stopAllActions();
    if (AdsHelper::GetInstance()->rewardedStatus == ADS_LOADED && continueAvailable) {
        continueAvailable = false;
        openWhenPopupsSettled([this] { showDangerPopup(); });
    } else {
        onRoundLost();
    }
}

// --- scroll and settle -----------------------------------------------------------------------

void StackingRoundScene::checkFloors() {
    if (floors.size() == 4) {
        scrolled = 0.f;
        scheduleUpdate();
        if (!hubRevealed) {
            hubRevealed = true;
            revealHub();
        }
        return;
    }
    fingerShown = false;
    needNewFloor = true;
    // The crane may have reached its edge before the floor landed; nothing else would wake it.
    if (holderMotion == HolderMotion::idle) {
        floorHolderReachedEdge();
    }
}

void StackingRoundScene::update(float /*dt*/) {
    if (finished_) {
        unscheduleUpdate();
        return;
    }
    if (scrolled < floorHeight() + extraScroll) {
        for (engine::Sprite* floor : floors) {
            floor->setPositionY(floor->getPositionY() - 1.f);
        }
        sceneBackground->scrollDown(1.f);
        scrolled += 1.f;
        return;
    }
    extraScroll = 0.f;
    fingerShown = false;
    if (floors.size() == 4) {
        setRoundBodyDynamic(floors[1], false);
        floors.front()->removeFromParent();
        floors.erase(floors.begin());
        standBottomFloorOnVisibleBottom();
    }
    engine::PhysicsBody* top = roundBodyOf(floors.back());
    if (top != nullptr && std::fabs(top->getVelocity().y) >= 0.1f) {
        return;
    }
    unscheduleUpdate();
    if (gameOver) {
        return;
    }
    if (floorsInStep < floorsPerStep) {
        if (!floorHolder->isOnCarrying()) {
            needNewFloor = true;
        }
        if (holderMotion == HolderMotion::idle) {
            floorHolderReachedEdge();
        }
    } else {
        processNextStep();
    }
}

void StackingRoundScene::standBottomFloorOnVisibleBottom() {
    // Not at y = 0: on windows wider than the design the visible area starts higher, and a floor
    // put below it would soon reach the sensor under the screen.
    floors.front()->setPositionY(visibleOrigin.y + floorHeight() / 2.f);
    floors.front()->setRotation(0.f);
}

void StackingRoundScene::startChangeStep(bool moveTower) {
    changingStep_ = true;
    changeStepMovesTower_ = moveTower;
    scrolled = 0.f;
    schedule([this](float dt) { updateChangeStep(dt); }, 0.f, kChangeStepKey);
}

void StackingRoundScene::updateChangeStep(float /*dt*/) {
    if (changeStepMovesTower_) {
        for (engine::Sprite* floor : floors) {
            floor->setPositionY(floor->getPositionY() - 1.f);
        }
    }
    sceneBackground->scrollDown(5.f);
    scrolled += 1.f;
    if (scrolled < 3.f * floorHeight()) {
        return;
    }
    extraScroll = 0.f;
    unschedule(kChangeStepKey);
    changingStep_ = false;
    floorsInStep = 0;
    floorHolder->resetSpeed(widthLevel);
    finishChangeStep();
}

// --- crane travel ----------------------------------------------------------------------------

void StackingRoundScene::floorHolderReachedEdge() {
    // The round may have ended while a move or a pass was on its way here.
    if (floorHolder == nullptr) {
        return;
    }
    crane()->stopAllActions();
    holderMotion = HolderMotion::idle;
    // After a fall the crane stays parked until the round goes on.
    if (gameOver) {
        return;
    }
    if (!floorHolder->isOnCarrying()) {
        if (needNewFloor) {
            needNewFloor = false;
            floorHolder->putFloor(floorSizes[widthLevel], floorPicture(widthLevel));
            floorHolder->incrementSpeed();
            floorHolderReachedEdge();
            onFloorTaken();
        }
        return;
    }
    canDrop = true;
    const float seconds = visibleSize.width / floorHolder->velocity;
    const engine::Vec2 at = floorHolder->getPosition();
    const bool goLeft = at.x >= visibleCentreX();
    holderMotion = goLeft ? HolderMotion::toLeft : HolderMotion::toRight;
    crane()->runAction(engine::Sequence::create(
        engine::MoveTo::create(seconds, engine::Vec2(goLeft ? leftLimit : rightLimit, at.y)),
        engine::CallFunc::create([this] { floorHolderReachedEdge(); })));
}

void StackingRoundScene::resetFloorHolderSpeed() {
    if (floorHolder == nullptr) {
        return;
    }
    crane()->stopAllActions();
    if (gameOver) {
        holderMotion = HolderMotion::idle;
        return;
    }
    const float seconds = visibleSize.width / floorHolder->velocity;
    const engine::Vec2 at = floorHolder->getPosition();
    const bool goLeft = at.x >= visibleCentreX();
    holderMotion = goLeft ? HolderMotion::toLeft : HolderMotion::toRight;
    crane()->runAction(engine::Sequence::create(
        engine::MoveTo::create(seconds, engine::Vec2(goLeft ? leftLimit : rightLimit, at.y)),
        engine::CallFunc::create([this] {
            holderMotion = HolderMotion::idle;
            crane()->stopAllActions();
            floorHolderReachedEdge();
        })));
}

void StackingRoundScene::restartMusic() {
    restartBackgroundMusic();
}

void StackingRoundScene::finishRound() {
    if (finished_) {
        return;
    }
    finished_ = true;
    canDrop = false;
    changingStep_ = false;
    unscheduleAllCallbacks();
    unscheduleUpdate();
    removeAimingGuide();
    delete sceneBackground;
    sceneBackground = nullptr;
    delete floorHolder;
    floorHolder = nullptr;
}

void StackingRoundScene::leaveScene(SceneId destination) {
    if (left_) {
        return;
    }
    finishRound();
    left_ = true;
    adsListener_.release();
    leaveSceneFor(*this, destination);
    floors.clear();
    finger = nullptr;
    aimingGuide = nullptr;
    bottomBar = nullptr;
    pauseLayer = dangerLayer = slowDownLayer = nullptr;
}
