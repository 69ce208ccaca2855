/*
 * Plays a list of pictures on a sprite by turning progress into a frame index. Animation holds the
 * paths and the delay per frame, whose product gives Animate its duration. A new start forgets
 * what was shown, so the first picture is set again even if its index is unchanged.
 */
#include "engine/actions/animate.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite.h"

namespace engine {

Animation* Animation::create(const std::vector<std::string>& framePaths, float delayPerFrame) {
    return detail::autoreleased(new Animation(framePaths, delayPerFrame));
}

float Animation::getDuration() const {
    return static_cast<float>(framePaths_.size() * static_cast<double>(delayPerFrame_));
}

Animate* Animate::create(Animation* animation) {
    return animation == nullptr ? nullptr : detail::autoreleased(new Animate(animation));
}

Animate::Animate(Animation* animation)
    : ActionInterval(animation->getDuration()), animation_(animation) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    anyShown_ = false;
}

void Animate::update(double progress) {
    const auto& frames = animation_->getFramePaths();
    auto* sprite = dynamic_cast<Sprite*>(target_);
    // The cast also gives null for a stopped action, whose target_ is null.
    if (sprite == nullptr || frames.empty()) {
        return;
    }
    const std::size_t last = frames.size() - 1;
    // With 4 frames, progress 0.6 gives floor(2.4), frame 2.
    const std::size_t frame =
        progress >= 1.0
            ? last
            : std::min(last, static_cast<std::size_t>(std::floor(progress * frames.size())));
    // Changing the picture goes through the texture cache: only when the frame changes.
    if (!anyShown_ || frame != shownFrame_) {
        sprite->setTexture(frames[frame]);
        shownFrame_ = frame;
        anyShown_ = true;
    }
}

}  // namespace engine
