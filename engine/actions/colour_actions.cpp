/*
 * Changes a node's opacity or colour over time. Each action records the node's value when it
 * starts and computes every frame from that record, not from the node's current value, so rounding
 * errors do not build up. The fades and TintTo blend towards a fixed end, while TintBy adds a
 * signed offset that wraps around.
 */
#include "engine/actions/colour_actions.h"

#include <cmath>

#include "engine/scene/node.h"

namespace engine {
namespace {

// The channel value at `progress`, rounded, exactly `to` at the end.
uint8_t blendChannel(uint8_t from, uint8_t to, double progress) {
    if (progress >= 1.0) {
        return to;
    }
    // The subtraction is done in int, so falling channels work: from 200 to 100 at 0.25 gives 175.
    return static_cast<uint8_t>(std::lround(from + (to - from) * progress));
}

// from + part of delta, wrapped into 0..255.
uint8_t addWrapped(uint8_t from, int16_t delta, double progress) {
    // The full delta is used as it stands at the end, without rounding.
    const long added = progress >= 1.0 ? delta : std::lround(delta * progress);
    // In C++ the remainder of a negative sum is negative, hence the added 256 and second
    // remainder: 10 - 30 = -20 becomes 236, and 250 + 10 = 260 becomes 4.
    return static_cast<uint8_t>(((from + added) % 256 + 256) % 256);
}

}  // namespace

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return detail::autoreleased(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(double progress) {
    if (target_ != nullptr) {
        target_->setOpacity(blendChannel(start_, end_, progress));
    }
}

FadeIn* FadeIn::create(float duration) {
    return detail::autoreleased(new FadeIn(duration));
}

FadeOut* FadeOut::create(float duration) {
    return detail::autoreleased(new FadeOut(duration));
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    return detail::autoreleased(new TintTo(duration, color));
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(double progress) {
    if (target_ != nullptr) {
        target_->setColor({blendChannel(start_.r, end_.r, progress),
                           blendChannel(start_.g, end_.g, progress),
                           blendChannel(start_.b, end_.b, progress)});
    }
}

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    return detail::autoreleased(new TintBy(duration, deltaRed, deltaGreen, deltaBlue));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintBy::update(double progress) {
    if (target_ != nullptr) {
        target_->setColor({addWrapped(start_.r, deltaR_, progress),
                           addWrapped(start_.g, deltaG_, progress),
                           addWrapped(start_.b, deltaB_, progress)});
    }
}

}  // namespace engine
