/*
 * Wraps an interval action and bends its progress along a power curve. ActionEase retains the
 * inner action, takes over its duration and passes start, update and stop on to it; the subclasses
 * supply the curve.
 */
#include "engine/actions/ease_actions.h"

#include <cmath>

namespace engine {

ActionEase::ActionEase(ActionInterval* inner, float rate)
    : ActionInterval(inner->getDuration()), rate_(rate), inner_(inner) {
    inner_->retain();
}

ActionEase::~ActionEase() {
    inner_->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (inner_->getTarget() != nullptr) {
        inner_->stop();
    }
    ActionInterval::stop();
}

void ActionEase::update(double progress) {
    // The curve is skipped at the end, so the inner action receives exactly 1.
    inner_->update(progress >= 1.0 ? 1.0 : ease(progress));
}

EaseIn* EaseIn::create(ActionInterval* inner, float rate) {
    return inner == nullptr ? nullptr : detail::autoreleased(new EaseIn(inner, rate));
}

double EaseIn::ease(double t) const {
    return std::pow(t, rate_);
}

EaseOut* EaseOut::create(ActionInterval* inner, float rate) {
    return inner == nullptr ? nullptr : detail::autoreleased(new EaseOut(inner, rate));
}

double EaseOut::ease(double t) const {
    return std::pow(t, 1.0 / rate_);
}

EaseInOut* EaseInOut::create(ActionInterval* inner, float rate) {
    return inner == nullptr ? nullptr : detail::autoreleased(new EaseInOut(inner, rate));
}

double EaseInOut::ease(double t) const {
    // The second half mirrors the first: with rate 2, 0.25 gives 0.125 and 0.75 gives 0.875.
    t *= 2.0;
    if (t < 1.0) {
        return 0.5 * std::pow(t, rate_);
    }
    return 1.0 - 0.5 * std::pow(2.0 - t, rate_);
}

}  // namespace engine
