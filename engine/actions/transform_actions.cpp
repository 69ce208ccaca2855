/*
 * Moves, scales and rotates a node over time. Each action reads its starting value from the node
 * in startWithTarget, and update then writes a blend of start and end for the given progress. The
 * By actions build on the To actions: they let the parent read the start, then derive the end from
 * it, so the parent's update serves both.
 */
#include "engine/actions/transform_actions.h"

#include "engine/scene/node.h"

namespace engine {
namespace {
// At the end the exact final value, not start + (end - start) with its rounding.
float blend(float from, float to, double progress) {
    // Halfway from 10 to 20 gives 15. Progress above 1 holds the end value.
    return progress >= 1.0 ? to : static_cast<float>(from + (to - from) * progress);
}
}  // namespace

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return detail::autoreleased(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(double progress) {
    if (target_ != nullptr) {
        target_->setPosition(blend(start_.x, end_.x, progress), blend(start_.y, end_.y, progress));
    }
}

MoveBy* MoveBy::create(float duration, const Vec2& offset) {
    return detail::autoreleased(new MoveBy(duration, offset));
}

void MoveBy::startWithTarget(Node* target) {
    MoveTo::startWithTarget(target);
    // Must follow the parent call, which sets start_: from (10, 5) an offset of (3, 0) ends at
    // (13, 5).
    end_ = start_ + offset_;
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return detail::autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(double progress) {
    if (target_ != nullptr) {
        target_->setScale(blend(startX_, endX_, progress), blend(startY_, endY_, progress));
    }
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return detail::autoreleased(new ScaleBy(duration, factorX, factorY));
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Factors multiply the scale found at the start: 2 with a factor of 1.5 ends at 3.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return detail::autoreleased(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateTo::update(double progress) {
    if (target_ != nullptr) {
        // Degrees blend as plain numbers: 350 to 10 turns back through 340 degrees.
        target_->setRotation(blend(start_, end_, progress));
    }
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return detail::autoreleased(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target) {
    RotateTo::startWithTarget(target);
    end_ = start_ + angle_;
}

}  // namespace engine
