/*
 * Runs actions grouped by node. addAction files an action under its node's element, and update
 * walks the elements in order and steps the actions of those not paused. Removal goes through
 * clearSlot, which empties the slot, then stops and releases the action; sweep later drops empty
 * slots, idle elements and the hold on their nodes. The stepping flag separates the two phases:
 * while it is set nothing is compacted, so the indexes update works with stay valid.
 */
#include "engine/actions/action_manager.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/actions/action.h"
#include "engine/scene/node.h"

namespace engine {

struct ActionManager::Impl {
    struct Element {
        Node* target = nullptr;        // retained while the element exists
        std::vector<Action*> actions;  // retained; a removed action leaves an empty slot
        bool paused = false;
    };

    // Elements in the order their nodes first ran an action, so frames are deterministic.
    std::vector<Element*> elements;
    // Holds the same elements as the vector, keyed by node; an element must enter and leave both
    // together.
    std::unordered_map<const Node*, Element*> byTarget;
    // While stepping, removals only empty slots; the sweep afterwards compacts the lists and
    // releases nodes, so nothing the running step still uses disappears under it.
    bool stepping = false;

    Element* find(const Node* target) const {
        auto it = byTarget.find(target);
        return it == byTarget.end() ? nullptr : it->second;
    }

    // The slot is emptied before stop(), so anything stop() calls no longer finds the action here.
    // The release comes last because it may free the action.
    void clearSlot(Element& element, std::size_t index) {
        Action* action = element.actions[index];
        element.actions[index] = nullptr;
        if (action->getTarget() != nullptr) {
            action->stop();
        }
        action->release();
    }

    void sweep() {
        std::vector<Node*> released;
        // This predicate also does the work: it compacts one element's list and, if nothing is
        // left, unregisters and deletes the element. remove_if calls it once per element, so a
        // deleted one is not visited again.
        auto emptyElement = [&](Element* element) {
            auto& list = element->actions;
            list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
            if (!list.empty()) {
                return false;
            }
            byTarget.erase(element->target);
            released.push_back(element->target);
            delete element;
            return true;
        };
        elements.erase(std::remove_if(elements.begin(), elements.end(), emptyElement),
                       elements.end());
        // Last, since releasing a node may free nodes whose own clean-up comes back here.
        for (Node* target : released) {
            target->release();
        }
    }

    void sweepUnlessStepping() {
        if (!stepping) {
            sweep();
        }
    }
};

ActionManager::ActionManager() : impl_(new Impl) {}

ActionManager::~ActionManager() {
    // Also sweeps, which deletes the elements and releases their nodes before the Impl goes.
    removeAllActions();
    delete impl_;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    // An action bound to a node already (running, or part of a running composite) has one owner.
    if (action == nullptr || target == nullptr || action->getTarget() != nullptr) {
        return;
    }
    Impl::Element* element = impl_->find(target);
    if (element == nullptr) {
        element = new Impl::Element;
        element->target = target;
        // Counts only for a new element; a node that already has one keeps its own pause state.
        element->paused = paused;
        target->retain();
        impl_->elements.push_back(element);
        impl_->byTarget[target] = element;
    }
    action->retain();
    element->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) {
        return;
    }
    // The original target is used because stop() clears the current one. A part of a composite is
    // bound to the node but not in this list, so it is left alone.
    Impl::Element* element = impl_->find(action->getOriginalTarget());
    if (element == nullptr) {
        return;
    }
    auto& list = element->actions;
    auto it = std::find(list.begin(), list.end(), action);
    if (it != list.end()) {
        impl_->clearSlot(*element, static_cast<std::size_t>(it - list.begin()));
        impl_->sweepUnlessStepping();
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    // Removes the first match only; without a match, removeAction gets null and returns.
    removeAction(getActionByTag(tag, target));
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Impl::Element* element = impl_->find(target);
    if (element == nullptr) {
        return;
    }
    // An index stays usable if a stop() adds an action and the list grows; an iterator would not.
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i] != nullptr) {
            impl_->clearSlot(*element, i);
        }
    }
    impl_->sweepUnlessStepping();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (tag == Action::kInvalidTag) {
        return nullptr;
    }
    if (const Impl::Element* element = impl_->find(target)) {
        for (Action* action : element->actions) {
            if (action != nullptr && action->getTag() == tag) {
                return action;
            }
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Impl::Element* element = impl_->find(target);
    if (element == nullptr) {
        return 0;
    }
    // Slots emptied during the current frame are not counted.
    return static_cast<std::size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                                  [](const Action* a) { return a != nullptr; }));
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t count = 0;
    for (const Impl::Element* element : impl_->elements) {
        count += getNumberOfRunningActionsInTarget(element->target);
    }
    return count;
}

// Does nothing for a node without an element, and the request is not remembered.
void ActionManager::pauseTarget(Node* target) {
    if (Impl::Element* element = impl_->find(target)) {
        element->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Impl::Element* element = impl_->find(target)) {
        element->paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Impl::Element* element = impl_->find(target);
    return element != nullptr && element->paused;
}

void ActionManager::update(float dt) {
    // A step that calls update() again gets no nested pass.
    if (impl_->stepping) {
        return;
    }
    impl_->stepping = true;
    // Only what existed when the frame began runs in it: actions added meanwhile start next frame.
    const std::size_t elementCount = impl_->elements.size();
    for (std::size_t e = 0; e < elementCount; ++e) {
        // No element is deleted while stepping, so this pointer holds even if a step adds elements
        // and the vector reallocates.
        Impl::Element* element = impl_->elements[e];
        const std::size_t actionCount = element->actions.size();
        // The pause flag is read before each action, so a step that pauses its own node holds back
        // the rest of that node's actions.
        for (std::size_t i = 0; i < actionCount && !element->paused; ++i) {
            Action* action = element->actions[i];
            if (action == nullptr) {
                continue;
            }
            // The step may remove the action (say, by cleaning up its node): keep it alive.
            RefPtr<Action> running(action);
            action->step(dt);
            // The slot differs if the step removed its own action; clearSlot has then already
            // stopped and released it, and must not run again for this index.
            if (element->actions[i] == action && action->isDone()) {
                impl_->clearSlot(*element, i);
            }
        }
    }
    impl_->stepping = false;
    impl_->sweep();
}

void ActionManager::removeAllActions() {
    for (Impl::Element* element : impl_->elements) {
        for (std::size_t i = 0; i < element->actions.size(); ++i) {
            if (element->actions[i] != nullptr) {
                impl_->clearSlot(*element, i);
            }
        }
    }
    // Inside a step the emptied elements wait for the sweep that closes update().
    impl_->sweepUnlessStepping();
}

}  // namespace engine
