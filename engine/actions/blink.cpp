/*
 * Blinks a node: each blink hides it for the first half and shows it for the second, and the
 * visibility found at the start returns at the end or on stop().
 */
#include "engine/actions/blink.h"

#include <cmath>

#include "engine/scene/node.h"

namespace engine {

Blink* Blink::create(float duration, unsigned times) {
    return detail::autoreleased(new Blink(duration, times));
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originallyVisible_ = target->isVisible();
}

void Blink::update(double progress) {
    if (target_ == nullptr) {
        return;
    }
    if (progress >= 1.0 || times_ == 0) {
        target_->setVisible(originallyVisible_);
        return;
    }
    // With 3 blinks, progress 0.25 gives 0.75: shown.
    const double blinkProgress = std::fmod(progress * times_, 1.0);
    target_->setVisible(blinkProgress >= 0.5);
}

void Blink::stop() {
    // Cut short, the node must not stay hidden.
    if (target_ != nullptr) {
        target_->setVisible(originallyVisible_);
    }
    ActionInterval::stop();
}

}  // namespace engine
