/*
 * Computes the scale of something pressed and released as a function of time: setPressed starts a
 * move, advance passes the time and scale reads the result.
 */
#include "engine/widgets/press_scale.h"

#include <algorithm>

namespace engine {
namespace {

float easeOut(float t) {
    return 1.f - (1.f - t) * (1.f - t);
}

// The usual back easing: overshoots by about a tenth of the way, then settles.
float easeBackOut(float t) {
    constexpr float kOvershoot = 1.70158f;
    const float u = t - 1.f;
    return 1.f + (kOvershoot + 1.f) * u * u * u + kOvershoot * u * u;
}

}  // namespace

void PressScale::setPressed(bool pressed) {
    if (pressed == pressed_) {
        return;
    }
    // Must be read before pressed_ and elapsed_ change, so that a release halfway through a press
    // starts from the current scale without a jump.
    from_ = scale();
    pressed_ = pressed;
    elapsed_ = 0.f;
    duration_ = pressed ? kPressSeconds : kReleaseSeconds;
}

void PressScale::advance(float seconds) {
    // Capping at duration_ keeps t at 1 or below.
    elapsed_ = std::min(duration_, elapsed_ + std::max(0.f, seconds));
}

float PressScale::scale() const {
    const float target = pressed_ ? kPressedScale : 1.f;
    if (!isMoving()) {
        return target;
    }
    const float t = elapsed_ / duration_;
    return from_ + (target - from_) * (pressed_ ? easeOut(t) : easeBackOut(t));
}

void PressScale::reset() {
    pressed_ = false;
    from_ = 1.f;
    elapsed_ = duration_ = 0.f;
}

}  // namespace engine
