/*
 * Binds actions to a node and turns frame time into progress for update(): interval actions add up
 * seconds, instant ones go straight to 1.
 */
#include "engine/actions/action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

// originalTarget_ stays, so the manager can still look up a stopped action.
void Action::stop() {
    target_ = nullptr;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    const double duration = getDuration();
    update(duration > 0.0 ? std::min(1.0, elapsed_ / duration) : 1.0);
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float /*dt*/) {
    update(1.0);
    done_ = true;
}

}  // namespace engine
