/*
 * Moves the floor holder between two turning points outside the visible area by running actions on
 * its sprite. sweep() picks a heading and goOnAfterDrop() resumes it; both end by calling the
 * caller's function, so continued travel depends on that function starting the next sweep. halt()
 * keeps the heading and stop() clears it, which decides whether a later goOnAfterDrop() does
 * anything.
 */
#include "stacking/crane.h"

#include <cmath>
#include <utility>

#include "engine/actions/actions.h"
#include "engine/scene/node.h"

Crane::Crane(engine::Node* scene, float unit, const engine::Size& floorSize,
             const engine::Size& visibleSize, const engine::Vec2& visibleOrigin,
             const std::string& groundPicture, int level, float y)
    : holder_(unit, floorSize, visibleSize, groundPicture),
      visibleWidth_(visibleSize.width),
      visibleLeft_(visibleOrigin.x) {
    holder_.getSprite()->setName("crane");
    const float craneWidth = holder_.getContentSize().width;
    leftLimit_ = visibleOrigin.x - craneWidth * 0.6f;
    rightLimit_ = visibleOrigin.x + visibleSize.width + craneWidth * 0.6f;
    // The holder's velocity is 0 until this call, and both travel methods divide by it.
    holder_.resetSpeed(level);
    holder_.setPosition(engine::Vec2(visibleOrigin.x + visibleSize.width / 2.f, y));
    scene->addChild(holder_.getSprite(), 1);
}

void Crane::sweep(std::function<void()> atEdge) {
    // The time does not depend on the distance: with a visible width of 320 at 160 points per
    // second, a move takes 2 s from the centre or from a turning point.
    const float seconds = visibleWidth_ / holder_.velocity;
    const engine::Vec2 at = holder_.getPosition();
    const bool goLeft = at.x >= visibleLeft_ + visibleWidth_ / 2.f;
    motion_ = goLeft ? HolderMotion::toLeft : HolderMotion::toRight;
    holder_.getSprite()->runAction(engine::Sequence::create(
        engine::MoveTo::create(seconds, engine::Vec2(goLeft ? leftLimit_ : rightLimit_, at.y)),
        engine::CallFunc::create(std::move(atEdge))));
}

// Earlier actions are not stopped here, so a running sweep has to be halted first; after stop()
// the heading is gone and `atEdge` does not run.
void Crane::goOnAfterDrop(std::function<void()> atEdge) {
    if (motion_ == HolderMotion::idle) {
        return;
    }
    const float limit = motion_ == HolderMotion::toRight ? rightLimit_ : leftLimit_;
    const engine::Vec2 at = holder_.getPosition();
    // Here the time follows the distance left: 100 points at 200 points per second take 0.5 s,
    // after the pause.
    const float seconds = std::fabs(at.x - limit) / holder_.velocity;
    holder_.getSprite()->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.3f), engine::MoveTo::create(seconds, engine::Vec2(limit, at.y)),
        engine::CallFunc::create(std::move(atEdge))));
}

void Crane::stop() {
    halt();
    motion_ = HolderMotion::idle;
}

void Crane::halt() {
    holder_.getSprite()->stopAllActions();
}

void Crane::parkLeftOfView() {
    halt();
    holder_.setPosition(
        engine::Vec2(visibleLeft_ - holder_.getContentSize().width / 2.f, holder_.getPosition().y));
}
