/*
 * Moves a node along a cubic Bezier curve that begins where the node stands at the start. BezierTo
 * takes the configured points as they are and BezierBy offsets them by the start position; both
 * then share BezierTo::update.
 */
#include "engine/actions/bezier_actions.h"

#include "engine/scene/node.h"

namespace engine {
namespace {

// At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, so points 0, 0, 8, 8 give 4.
float cubic(float p0, float p1, float p2, float p3, double t) {
    const double u = 1.0 - t;
    return static_cast<float>(u * u * u * p0 + 3.0 * u * u * t * p1 + 3.0 * u * t * t * p2 +
                              t * t * t * p3);
}

}  // namespace

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return detail::autoreleased(new BezierTo(duration, config));
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    absolute_ = config_;
}

void BezierTo::update(double progress) {
    if (target_ == nullptr) {
        return;
    }
    if (progress >= 1.0) {
        target_->setPosition(absolute_.endPosition);
        return;
    }
    const BezierConfig& c = absolute_;
    target_->setPosition(
        cubic(start_.x, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, progress),
        cubic(start_.y, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, progress));
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return detail::autoreleased(new BezierBy(duration, config));
}

void BezierBy::startWithTarget(Node* target) {
    BezierTo::startWithTarget(target);
    // Needs the start_ just recorded by the base. config_ stays relative, so a restart works from
    // the new position.
    absolute_ = {start_ + config_.controlPoint1, start_ + config_.controlPoint2,
                 start_ + config_.endPosition};
}

}  // namespace engine
