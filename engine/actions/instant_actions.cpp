/*
 * Does one thing per update, whatever the progress: calls a function, removes the node or sets its
 * visibility; those that act on the node do nothing without a target.
 */
#include "engine/actions/instant_actions.h"

#include "engine/scene/node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    return detail::autoreleased(new CallFunc(std::move(function)));
}

void CallFunc::update(double /*progress*/) {
    if (function_) {
        function_();
    }
}

RemoveSelf* RemoveSelf::create() {
    return detail::autoreleased(new RemoveSelf());
}

void RemoveSelf::update(double /*progress*/) {
    if (target_ != nullptr) {
        // Cleaning up the node can stop this very action, so target_ is not used afterwards.
        target_->removeFromParentAndCleanup(true);
    }
}

Show* Show::create() {
    return detail::autoreleased(new Show());
}

void Show::update(double /*progress*/) {
    if (target_ != nullptr) {
        target_->setVisible(true);
    }
}

Hide* Hide::create() {
    return detail::autoreleased(new Hide());
}

void Hide::update(double /*progress*/) {
    if (target_ != nullptr) {
        target_->setVisible(false);
    }
}

}  // namespace engine
