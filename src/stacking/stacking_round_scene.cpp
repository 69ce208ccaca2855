/*
 * Runs a stacking round from set-up to leaving: a finished touch turns the carried floor into a
 * physics body, and the contact listener then decides whether it landed or fell out. A landing is
 * scored and goes to checkFloors(), which either wakes the crane at once or starts the scroll in
 * update(). That scroll trims the tower, waits for it to settle and then owes the crane a floor or
 * ends the step. The crane and the tower meet only through needNewFloor and
 * floorHolderReachedEdge(), so whichever finishes last starts the next sweep. Nearly every entry
 * point checks phase_ first, because contacts, crane moves and scrolls can still arrive after a
 * fall or the round's end.
 */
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

// The node itself counts too: a leaf gives 1, and a node with two leaf children gives 3.
int countNodes(const engine::Node* node) {
    int count = 1;
    for (const engine::Node* child : node->getChildren()) {
        count += countNodes(child);
    }
    return count;
}
}  // namespace

StackingRoundScene::~StackingRoundScene() = default;

bool StackingRoundScene::initRound() {
    if (!initWithPhysics()) {
        return false;
    }
    std::srand(engine::randomSeedForNow());
    AdsHelper* ads = AdsHelper::GetInstance();
    ads->loadInterstitialAds();

    engine::Director* director = engine::Director::getInstance();
    layout = ScreenLayout::current();
    visibleHeight = layout.visibleSize.height;

    // The price labels must exist before startNewGame(): startRoundCommon() writes into
    // boosterPriceLabels_, whose entries start out null. floorSizes is not filled yet while this
    // hook runs.
    initHub();

    canDrop = true;
    for (int level = 0; level < kWidthLevelCount; ++level) {
        // Only the width depends on the level. The height is the same for all levels, so
        // floorHeight() does not change when widthLevel does.
        floorSizes[level] =
            engine::Size(levelFloorWidths[level] * layout.unit, kFloorHeightUnits * layout.unit);
    }
    restartMusic();

    // One finger at a time drops the floor; buttons in front take their touches first.
    auto* touch = engine::EventListenerTouchOneByOne::create();
    // Refusing the touch means no end or cancel follows for it. Accepting it clears canDrop, so a
    // second finger is refused until a cancel or the next sweep sets it again.
    touch->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        if (!canDrop || roundFinished()) {
            return false;
        }
        canDrop = false;
        return true;
    };
    // The hint goes at the first lifted finger, even if dropTower() then finds nothing to drop.
    // canDrop is not given back here; the next sweep does that.
    touch->onTouchEnded = [this](engine::Touch*, engine::Event*) {
        if (fingerShown && finger != nullptr) {
            finger->removeFromParent();
            finger = nullptr;
        }
        dropTower();
    };
    // popupOpening() cancels held touches. Without this, a finger held as a popup opens would
    // leave canDrop false until the crane's next sweep.
    touch->onTouchCancelled = [this](engine::Touch*, engine::Event*) { canDrop = true; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);

    // The listener is installed before the video is asked for, so that an early answer finds it in
    // place.
    adsListener_ = AdsListenerRegistration(createAdsListener());
    ads->loadVideoRewardedAds();

    initPhysical();
    startNewGame();
    return true;
}

void StackingRoundScene::initPhysical() {
    engine::PhysicsWorld* world = getPhysicsWorld();
    world->setGravity(engine::Vec2(0.f, -198.f));

    // The sensor's centre is 6 units below the visible bottom and it is 1 unit high, so a floor
    // has to sink 5.5 units out of view to touch it. Twice the screen's width, it also catches
    // floors that topple sideways.
    engine::Sprite* sensor = engine::Sprite::create();
    sensor->setContentSize(engine::Size(layout.visibleSize.width * 2.f, layout.unit));
    sensor->setPosition(visibleCentreX(), layout.visibleOrigin.y - 6.f * layout.unit);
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
    // Each pass advances the world by the whole smoothedStep, so changing the number of passes
    // changes how fast floors fall, not just the precision.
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
    phase_ = RoundPhase::playing;
    canDrop = true;
    needNewFloor = false;
    scrolled = 0.f;
    // The first scroll is 3 units longer than a floor's height, as the ground block starts 2 units
    // above the visible bottom. update() sets this to 0 once that scroll is done.
    extraScroll = 3.f * layout.unit;
    fingerShown = true;
    hubRevealed = false;
    smoothedStep = 0.f;
    for (std::size_t row = 0; row < kBoosterCount; ++row) {
        boosterPrices_[row] = boosterTable()[row].firstPrice;
        boosterPriceLabels_[row]->setString(std::to_string(boosterPrices_[row]));
    }

    // The crane is built from widthLevel and its floor size, so the level must have been reset
    // above.
    crane_ =
        std::make_unique<Crane>(this, layout.unit, floorSizes[widthLevel], layout.visibleSize,
                                layout.visibleOrigin, floorPicture(5), widthLevel,
                                layout.visibleOrigin.y + 8.f * floorHeight() + 1.5f * layout.unit);

    sceneBackground = std::make_unique<SceneBackground>(
        this, GameDataManager::GetInstance()->selectedTheme, layout.visibleSize,
        layout.visibleOrigin, visibleHeight, layout.unit);
    floors.clear();

    // With its centre at 4.5 units and a height of 5, the ground block spans 2 to 7 units above
    // the visible bottom. It is static and already of the tower kind, so the first floor to touch
    // it counts as a landing.
    addFloorSprite(floorPicture(5), engine::Size(9.f * layout.unit, 5.f * layout.unit),
                   engine::Vec2(visibleCentreX(), layout.visibleOrigin.y + 4.5f * layout.unit),
                   false, kTowerFloorBody);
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
    // The newest floor is always last; landFloor() and update() rely on this when they read
    // floors.back().
    floors.push_back(floor);
    return floor;
}

void StackingRoundScene::handFirstFloor() {
    FloorHolder& holder = crane_->holder();
    holder.setPosition(engine::Vec2(visibleCentreX(), holder.getPosition().y));
    // The first floor is put on directly, without needNewFloor, so it neither raises the crane's
    // speed nor calls onFloorTaken().
    holder.putFloor(floorSizes[widthLevel], floorPicture(widthLevel));
    canDrop = true;

    finger = engine::Sprite::create("finger.png");
    finger->setContentSize(engine::Size(4.f * layout.unit, 4.f * layout.unit));
    finger->setPosition(visibleCentreX() + 2.f * layout.unit,
                        holder.getPosition().y - 4.f * floorHeight());
    addChild(finger, 1);
    finger->runAction(engine::RepeatForever::create(engine::Blink::create(2.f, 2)));
}

void StackingRoundScene::handNextFloor() {
    // A crane still carrying (after a continue) must not be handed a second floor later.
    if (!crane_->holder().isOnCarrying()) {
        needNewFloor = true;
    }
    // Called directly instead of waiting for an edge: it takes the owed floor where the crane
    // stands and starts the sweep.
    floorHolderReachedEdge();
}

// --- the drop and the landing ----------------------------------------------------------------

void StackingRoundScene::dropTower() {
    // A second finger, or a touch taken while the crane is empty, finds nothing to drop.
    if (phase_ != RoundPhase::playing || !crane_ || !crane_->holder().isOnCarrying()) {
        return;
    }
    // From here the crane is empty and needNewFloor is left alone, so no second floor is handed
    // out until this one has landed and checkFloors() or update() asks for it.
    crane_->holder().dropFloor();
    removeAimingGuide();
    crane_->halt();
    // Read after halt(), so that the falling floor starts under the place where the crane stopped.
    const engine::Vec2 at = crane_->holder().getPosition();
    addFloorSprite(floorPicture(widthLevel), floorSizes[widthLevel],
                   engine::Vec2(at.x, at.y - 5.f * layout.unit), true, kFallingFloorBody);
    crane_->goOnAfterDrop([this] { floorHolderReachedEdge(); });
}

bool StackingRoundScene::onContactBegin(engine::PhysicsContact& contact) {
    engine::PhysicsBody* bodyA = contact.getBodyA();
    engine::PhysicsBody* bodyB = contact.getBodyB();
    const int kindA = roundBodyKind(bodyA);
    const int kindB = roundBodyKind(bodyB);
    // The sensor is tested first and for either body, so a floor of the tower that slides off
    // loses the round just as a missed drop does.
    if (kindA == kBottomSensorBody || kindB == kBottomSensorBody) {
        loseFloor();
        return true;
    }
    // The two bodies can come in either order. Contacts between two tower floors match neither
    // case and are ignored.
    const bool landing = (kindA == kFallingFloorBody && kindB == kTowerFloorBody) ||
                         (kindA == kTowerFloorBody && kindB == kFallingFloorBody);
    if (landing) {
        landFloor(bodyA, bodyB);
    }
    return true;
}

void StackingRoundScene::landFloor(engine::PhysicsBody* bodyA, engine::PhysicsBody* bodyB) {
    // Marking both as tower floors makes a landing count once: if the same floor touches the tower
    // again, the pair is tower and tower, which onContactBegin() skips.
    setRoundBodyKind(bodyA, kTowerFloorBody);
    setRoundBodyKind(bodyB, kTowerFloorBody);
    // A floor that comes down after a fall joins the tower unscored: a scroll now would fight
    // the continue's line-up or the fly-away.
    if (phase_ != RoundPhase::playing) {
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
    // Each puff is anchored at its inner bottom corner, one unit inside the floor's edge, so it
    // grows outwards. On a floor 9 units wide the anchors are at 1 and 8 units.
    const Puff puffs[] = {{"smook_left.png", {1.f, 0.f}, layout.unit},
                          {"smook_right.png", {0.f, 0.f}, width - layout.unit}};
    for (const Puff& puff : puffs) {
        engine::Sprite* smoke = engine::Sprite::create(puff.picture);
        smoke->setContentSize(engine::Size(5.f * layout.unit, 3.f * layout.unit));
        smoke->setAnchorPoint(puff.anchor);
        smoke->setPosition(puff.x, -0.5f * layout.unit);
        smoke->setScale(0.5f);
        landed->addChild(smoke, -1);
        smoke->runAction(
            engine::Sequence::create(engine::Spawn::create(engine::ScaleTo::create(0.2f, 1.f),
                                                           engine::FadeOut::create(0.2f)),
                                     engine::RemoveSelf::create()));
    }
    const engine::Node* nodeA = bodyA->getNode();
    const engine::Node* nodeB = bodyB->getNode();
    // Scoring comes before checkFloors(), which may hand out the next floor at once and call
    // onFloorTaken().
    scoreLanding(landingAccuracy(nodeA->getPositionX(), nodeB->getPositionX(),
                                 nodeA->getContentSize().width),
                 landed);
    checkFloors();
}

void StackingRoundScene::loseFloor() {
    // Several floors may reach the sensor in one collapse; only the first changes the phase and
    // gets past this check.
    if (phase_ != RoundPhase::playing) {
        return;
    }
    // The hook runs while the phase is still playing and the crane has not been parked.
    onFall();
    phase_ = RoundPhase::fallen;
    crane_->stop();
    crane_->parkLeftOfView();
    stopAllActions();
    if (AdsHelper::GetInstance()->rewardedStatus == ADS_LOADED && continueAvailable) {
        // Spent before the popup opens, which may be later if something is busy. A second fall in
        // the same step therefore goes straight to onRoundLost().
        continueAvailable = false;
        openWhenPopupsSettled([this] { showDangerPopup(); });
    } else {
        onRoundLost();
    }
}

// --- scroll and settle -----------------------------------------------------------------------

void StackingRoundScene::checkFloors() {
    // Starting from the ground block alone, landings make 2, 3 and then 4 floors. The fourth
    // starts the scroll, which removes the lowest, so from then on each landing makes 4 again. No
    // floor is owed here: update() sees to that once the tower is still.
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
    if (holderMotion() == HolderMotion::idle) {
        floorHolderReachedEdge();
    }
}

void StackingRoundScene::update(float /*dt*/) {
    if (roundFinished()) {
        unscheduleUpdate();
        return;
    }
    // The tower moves 1 point a frame, whatever the frame's length. With a floor height of 40 and
    // an extraScroll of 30, this branch runs for 70 frames.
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
    // The code from here on repeats every frame until the tower settles; the size check makes the
    // removal happen once. The second floor is frozen before the lowest goes, so the tower never
    // stands on nothing.
    if (floors.size() == 4) {
        setRoundBodyDynamic(floors[1], false);
        floors.front()->removeFromParent();
        floors.erase(floors.begin());
        standBottomFloorOnVisibleBottom();
    }
    engine::PhysicsBody* top = roundBodyOf(floors.back());
    // The top floor must be slower than 0.1 vertically before the round goes on. A floor without a
    // body counts as settled.
    if (top != nullptr && std::fabs(top->getVelocity().y) >= 0.1f) {
        return;
    }
    unscheduleUpdate();
    // The floor fell during the scroll. Handing out the next one is left to resumeAfterContinue().
    if (phase_ == RoundPhase::fallen) {
        return;
    }
    if (floorsInStep < floorsPerStep) {
        if (!crane_->holder().isOnCarrying()) {
            needNewFloor = true;
        }
        // A moving crane picks up the owed floor at its next edge; an idle one has to be woken.
        if (holderMotion() == HolderMotion::idle) {
            floorHolderReachedEdge();
        }
    } else {
        processNextStep();
    }
}

void StackingRoundScene::standBottomFloorOnVisibleBottom() {
    // Not at y = 0: on windows wider than the design the visible area starts higher, and a floor
    // put below it would soon reach the sensor under the screen.
    floors.front()->setPositionY(layout.visibleOrigin.y + floorHeight() / 2.f);
    // The floor may have been frozen while tilted, and as a static body it would not right itself.
    floors.front()->setRotation(0.f);
}

void StackingRoundScene::startChangeStep(bool moveTower) {
    changingStep_ = true;
    changeStepMovesTower_ = moveTower;
    // This counter is shared with update()'s scroll, so that scroll must be unscheduled before a
    // step change starts.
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
    // With a floor height of 40 this takes 120 frames: the sky moves 600 points, and the tower 120
    // if it moves at all.
    if (scrolled < 3.f * floorHeight()) {
        return;
    }
    extraScroll = 0.f;
    unschedule(kChangeStepKey);
    changingStep_ = false;
    floorsInStep = 0;
    // Uses widthLevel as it stands now, so a level changed only in finishChangeStep() would come
    // too late for the speed.
    crane_->holder().resetSpeed(widthLevel);
    finishChangeStep();
}

// --- crane travel ----------------------------------------------------------------------------

void StackingRoundScene::floorHolderReachedEdge() {
    // The round may have ended while a move or a pass was on its way here.
    if (!crane_) {
        return;
    }
    // Stopping first keeps a wake-up call from leaving two sweeps running at once.
    crane_->stop();
    // After a fall the crane stays parked until the round goes on.
    if (phase_ == RoundPhase::fallen) {
        return;
    }
    FloorHolder& holder = crane_->holder();
    // An empty crane that is owed nothing stays idle here until a landing or a finished scroll
    // calls again.
    if (!holder.isOnCarrying()) {
        if (needNewFloor) {
            // Cleared before the call below, which then finds the crane carrying and goes on to
            // the sweep. onFloorTaken() therefore runs with the crane already moving.
            needNewFloor = false;
            holder.putFloor(floorSizes[widthLevel], floorPicture(widthLevel));
            holder.incrementSpeed();
            floorHolderReachedEdge();
            onFloorTaken();
        }
        return;
    }
    canDrop = true;
    // Each sweep ends by calling this method again, which keeps the crane going to and fro.
    crane_->sweep([this] { floorHolderReachedEdge(); });
}

void StackingRoundScene::resetFloorHolderSpeed() {
    if (!crane_) {
        return;
    }
    // Restarts the sweep from where the crane is, without handing out a floor or giving canDrop
    // back.
    crane_->stop();
    if (phase_ == RoundPhase::fallen) {
        return;
    }
    crane_->sweep([this] { floorHolderReachedEdge(); });
}

void StackingRoundScene::restartMusic() {
    restartBackgroundMusic();
}

void StackingRoundScene::finishRound() {
    if (roundFinished()) {
        return;
    }
    phase_ = RoundPhase::finished;
    canDrop = false;
    changingStep_ = false;
    // The callbacks must stop before the sky and crane are deleted, since update() and
    // updateChangeStep() use both without checking them.
    unscheduleAllCallbacks();
    unscheduleUpdate();
    removeAimingGuide();
    sceneBackground.reset();
    crane_.reset();
}

void StackingRoundScene::leaveScene(SceneId destination) {
    if (hasLeft()) {
        return;
    }
    finishRound();
    // Set after finishRound(), which would otherwise return early or overwrite it.
    phase_ = RoundPhase::left;
    // Released before the scene goes, so that a late advert event does not reach a scene that has
    // been left.
    adsListener_.release();
    leaveSceneFor(*this, destination);
    // The children are gone by now, so every pointer to them is dropped rather than left dangling.
    floors.clear();
    finger = nullptr;
    aimingGuide = nullptr;
    bottomBar = nullptr;
    popups_.forgetOpenPopups();
    slowDownPass_ = nullptr;
}
