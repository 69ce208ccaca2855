/*
 * Builds the crane from sprites attached to one body, swaps the floor in its hands and works out
 * its travel speed. The body is held by a RefPtr, while the parts are plain pointers that rely on
 * staying attached to it. putFloor() and dropFloor() change floorSprite and onCarrying together.
 * resetSpeed() sets the sweep time and step that incrementSpeed() counts from, so it has to come
 * first.
 */
#include "stacking/floor_holder.h"

#include "catalogue/catalogue.h"
#include "engine/actions/actions.h"

namespace {

constexpr float kBodyWidthUnits = 8.f;
constexpr float kBodyAspect = 0.4147695724597446f;
constexpr float kFastestSweepTime = 0.5f;
constexpr int kLastLevel = 4;
constexpr float kLastLevelSweepStep = 0.01f;
// The sweep steps are fractions such as 1/15 s that add up to half a second only approximately,
// so the last step before half a second is told apart with a margin far below any step.
constexpr float kSweepTimeMargin = 1e-4f;

engine::Sprite* addPart(engine::Sprite* body, const std::string& path, float scale,
                        const engine::Vec2& anchor, const engine::Vec2& position) {
    auto* part = engine::Sprite::create(path);
    part->setContentSize(part->getContentSize() * scale);
    part->setAnchorPoint(anchor);
    part->setPosition(position);
    // A z of -1 puts the part behind the body, while the floor is added at 0.
    body->addChild(part, -1);
    return part;
}

}  // namespace

FloorHolder::FloorHolder(float unit, const engine::Size& floorSize, const engine::Size& areaSize,
                         const std::string& floorSpritePath)
    : areaSize(areaSize),
      unit(unit),
      floorSize(floorSize),
      floorSpritePath(floorSpritePath),
      body(engine::Sprite::create("clamp/clamp_body.png")) {
    // Scales the body picture to 8 units wide, and the parts reuse the factor to stay in
    // proportion: a picture 400 points wide with a unit of 20 gives 160 / 400 = 0.4.
    const float s = kBodyWidthUnits * unit / body->getContentSize().width;
    const float bodyWidth = kBodyWidthUnits * unit;
    const float bodyHeight = bodyWidth * kBodyAspect;
    body->setContentSize({bodyWidth, bodyHeight});

    const float handY = 2.5f * s * unit;
    leftHand =
        addPart(body.get(), "clamp/clamp_hand_left.png", s, {1.f, 1.f}, {2.5f * s * unit, handY});
    rightHand = addPart(body.get(), "clamp/clamp_hand_right.png", s, {0.f, 1.f},
                        {bodyWidth - 2.5f * s * unit, handY});
    gear = addPart(body.get(), "clamp/clamp_gear.png", s * 2.5f, {0.5f, 0.5f},
                   {bodyWidth / 2.f, bodyHeight});
    auto* rope = engine::Sprite::create("clamp/clamp_rope.png");
    rope->setContentSize({rope->getContentSize().width * s * 2.5f, areaSize.height / 2.f});
    rope->setAnchorPoint({0.5f, 0.f});
    rope->setPosition(bodyWidth / 2.f, bodyHeight);
    body->addChild(rope, -1);

    gear->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.f, 90.f)));
}

FloorHolder::~FloorHolder() {
    if (onCarrying && floorSprite != nullptr) {
        floorSprite->removeFromParentAndCleanup(true);
    }
    // The parts are stopped before the body lets go of its children, since their plain pointers
    // may not be valid afterwards.
    gear->stopAllActions();
    leftHand->stopAllActions();
    rightHand->stopAllActions();
    body->stopAllActions();
    body->removeAllChildrenWithCleanup(true);
    body->removeFromParentAndCleanup(true);
}

void FloorHolder::putFloor(const engine::Size& newFloorSize, const std::string& spritePath) {
    floorSpritePath = spritePath;
    floorSize = newFloorSize;
    // A swing left over from dropFloor() would turn the hands away from the grip set below.
    leftHand->stopAllActions();
    rightHand->stopAllActions();
    // A floor handed over while one is still held replaces it rather than hanging on unseen.
    if (floorSprite != nullptr) {
        floorSprite->removeFromParentAndCleanup(true);
    }
    floorSprite = engine::Sprite::create(spritePath);
    floorSprite->setContentSize(floorSize);
    floorSprite->setPosition(body->getContentSize().width / 2.f, -3.f * unit);
    body->addChild(floorSprite, 0);
    onCarrying = true;

    // The angle in degrees, with the unit cancelling out: a floor 8 units wide gives 10, one 6
    // units wide gives 2 * 10 + 10 = 30.
    const float grip = (kBodyWidthUnits * unit - floorSize.width) * 10.f / unit + 10.f;
    leftHand->setRotation(-grip);
    rightHand->setRotation(grip);
}

void FloorHolder::dropFloor() {
    leftHand->stopAllActions();
    rightHand->stopAllActions();
    leftHand->runAction(engine::Sequence::create(engine::RotateTo::create(0.05f, 20.f),
                                                 engine::RotateTo::create(0.5f, -20.f)));
    rightHand->runAction(engine::Sequence::create(engine::RotateTo::create(0.05f, -20.f),
                                                  engine::RotateTo::create(0.5f, 20.f)));
    if (floorSprite != nullptr) {
        floorSprite->removeFromParentAndCleanup(true);
        // Cleared so that a second drop or the next putFloor() does not touch the removed sprite.
        floorSprite = nullptr;
    }
    onCarrying = false;
}

// `level` indexes the tables without a check, so it must stay within 0 to 4.
void FloorHolder::resetSpeed(int level) {
    sweepTime = levelSweepTimes[level];
    speedUps = 0;
    // Below the last level, the gap down to half a second is spread over 1.5 times the level's
    // floor count. For example, 2 s and 10 floors give 1.5 / 15 = 0.1 s a step.
    sweepStep = level == kLastLevel
                    ? kLastLevelSweepStep
                    : (sweepTime - kFastestSweepTime) / (levelStepFloors[level] * 1.5f);
    velocity = areaSize.width / sweepTime;
}

void FloorHolder::incrementSpeed() {
    ++speedUps;
    // Worked out from the count each time, so rounding errors do not build up from step to step.
    const float t = sweepTime - sweepStep * speedUps;
    // Past this limit the velocity keeps its last value though speedUps still grows. With 2 s and
    // steps of 0.1 s, the 14th speed-up gives 0.6 s and the 15th, at about 0.5 s, changes nothing.
    if (t > kFastestSweepTime + kSweepTimeMargin) {
        velocity = areaSize.width / t;
    }
}
