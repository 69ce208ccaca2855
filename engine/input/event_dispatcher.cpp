/*
 * Turns queued touches and text input into calls on registered listeners. The queue functions only
 * append to one list; dispatchQueuedInput takes that list, shows each entry to the observer and
 * routes it to dispatchTouches or dispatchText. Both work on a snapshot made by ordered, and
 * canHear is checked before a listener is called, because handlers may change registrations. A
 * touch meets the one-by-one listeners first, where claiming a finger at Began earns its later
 * phases; what they leave goes to the all-at-once listeners. Fingers live in activeTouches from
 * Began until Ended or Cancelled.
 */
#include "engine/input/event_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/ref.h"
#include "engine/input/event.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// asInputEvent uses these values as an index into its own table, so both orders must match: Ended
// is 2 and picks the third entry.
enum class Phase { Began, Moved, Ended, Cancelled };

// The kind decides which fields count: phase and touches for Touches, text for Text, none of them
// for Backspace and Return.
struct QueuedInput {
    enum class Kind { Touches, Text, Backspace, Return };
    explicit QueuedInput(Kind k) : kind(k) {}
    Kind kind;
    Phase phase = Phase::Began;
    std::vector<std::pair<int, Vec2>> touches;  // id, view point
    std::string text;
};

using ListenerList = std::vector<RefPtr<EventListener>>;

// Nodes in drawing order, skipping hidden subtrees and nodes off the running scene.
void collectInDrawingOrder(Node* node, std::vector<Node*>& out) {
    if (!node->isVisible() || !node->isRunning()) {
        return;
    }
    // The split relies on the children being sorted by local z-order. Children at -1, 0 and 2 come
    // out as -1, the node itself, 0, 2; ordered reads this backwards and asks 2, 0, node, -1.
    const std::vector<Node*>& children = node->getSortedChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        collectInDrawingOrder(children[i], out);
    }
    out.push_back(node);
    for (; i < children.size(); ++i) {
        collectInDrawingOrder(children[i], out);
    }
}

}  // namespace

struct EventDispatcher::Impl {
    ListenerList listeners;  // in registration order
    uint64_t nextOrder = 0;
    std::vector<QueuedInput> queue;
    // Keyed by finger id. The entry is dropped before the Ended or Cancelled handlers run, so
    // getActiveTouchCount no longer counts that finger inside them.
    std::unordered_map<int, RefPtr<Touch>> activeTouches;

    // Asked right before the handler call and not when the order is made: an earlier handler in
    // the same pass may have removed, disabled or paused this listener.
    static bool canHear(const EventListener& listener) {
        return listener.registered_ && listener.enabled_ && !listener.paused_;
    }

    // Everyone of `type` who would hear an event now, in asking order.
    ListenerList ordered(EventListener::Type type) const {
        // Negative fixed priorities come first, then node listeners, then the other fixed ones:
        // priorities 5, -1 and 0 with one node listener give -1, node, 0, 5. The result holds
        // references, so a listener removed by a handler stays alive until the pass ends.
        ListenerList before, sceneGraph, after;
        std::unordered_map<const Node*, std::vector<EventListener*>> byNode;
        for (const auto& listener : listeners) {
            if (listener->getType() != type) {
                continue;
            }
            if (listener->node_ != nullptr) {
                // Listeners on the same node stay in registration order, because the outer list is
                // in that order.
                byNode[listener->node_].push_back(listener.get());
            } else {
                (listener->fixedPriority_ < 0 ? before : after).push_back(listener);
            }
        }
        // std::sort may swap equal elements, so order_ breaks the tie: of two listeners with
        // priority 3 the one added first is asked first.
        auto byPriority = [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
            return a->fixedPriority_ < b->fixedPriority_ ||
                   (a->fixedPriority_ == b->fixedPriority_ && a->order_ < b->order_);
        };
        std::sort(before.begin(), before.end(), byPriority);
        std::sort(after.begin(), after.end(), byPriority);

        Scene* scene = Director::getInstance()->getRunningScene();
        // Without a running scene the node listeners are left out, while those with a fixed
        // priority are still returned.
        if (!byNode.empty() && scene != nullptr) {
            std::vector<Node*> drawn;
            collectInDrawingOrder(scene, drawn);
            // The node drawn last is in front, hence the walk from the end. Nodes that
            // collectInDrawingOrder skipped are not met here, so their listeners are not asked.
            for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
                auto found = byNode.find(*it);
                if (found != byNode.end()) {
                    sceneGraph.insert(sceneGraph.end(), found->second.begin(), found->second.end());
                }
            }
        }
        ListenerList all = std::move(before);
        all.insert(all.end(), sceneGraph.begin(), sceneGraph.end());
        all.insert(all.end(), after.begin(), after.end());
        return all;
    }

    // Leaves the listener in the list; removeIf erases it. Claims are cleared so that a listener
    // registered again later starts without old fingers.
    void unregister(EventListener* listener) {
        listener->registered_ = false;
        if (listener->getType() == EventListener::Type::TouchOneByOne) {
            static_cast<EventListenerTouchOneByOne*>(listener)->claimedTouches_.clear();
        }
    }

    // A listener holds one registration at a time, so a second add is refused and changes nothing.
    // A null node marks a fixed-priority listener.
    bool add(EventListener* listener, Node* node, int priority) {
        if (listener == nullptr || listener->registered_) {
            return false;
        }
        listener->registered_ = true;
        listener->node_ = node;
        listener->fixedPriority_ = priority;
        // On a node that is not running yet the listener starts paused and stays silent until
        // resumeEventListenersForTarget is called for that node.
        listener->paused_ = node != nullptr && !node->isRunning();
        listener->order_ = nextOrder++;
        listeners.emplace_back(listener);
        return true;
    }

    template <typename Predicate>
    void removeIf(Predicate predicate) {
        // Release only after the list is consistent again: a listener's destruction may free
        // handlers that own nodes whose clean-up calls back into the dispatcher.
        ListenerList removed;
        // The first pass clears the flag and keeps a reference, the second erases by that flag, so
        // the predicate runs once per listener.
        for (auto& listener : listeners) {
            if (predicate(*listener)) {
                unregister(listener.get());
                removed.push_back(listener);
            }
        }
        listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                       [](const auto& l) { return !l->registered_; }),
                        listeners.end());
    }

    // One finger through the one-by-one listeners; true when one of them swallowed it.
    static bool offerOneByOne(const ListenerList& order, Phase phase, Touch* touch) {
        for (const auto& base : order) {
            auto* listener = static_cast<EventListenerTouchOneByOne*>(base.get());
            if (!canHear(*listener)) {
                continue;
            }
            Event event(listener->node_);
            auto& claims = listener->claimedTouches_;
            auto claim = std::find_if(claims.begin(), claims.end(),
                                      [&](const RefPtr<Touch>& t) { return t.get() == touch; });
            bool heard = false;
            // Handlers are called through copies: one may replace itself while it runs.
            if (phase == Phase::Began) {
                const auto began = listener->onTouchBegan;
                // Without a began handler, or when it returns false, there is no claim and the
                // listener hears no later phase of this finger.
                heard = began && began(touch, &event);
                // The handler may have removed its own listener. A claim added after that would
                // stay on a listener that forgetClaims no longer visits.
                if (heard && listener->isRegistered()) {
                    claims.emplace_back(touch);
                }
            } else if (claim != claims.end()) {
                heard = true;
                // The claim goes before the handler is called, because the handler may change
                // claimedTouches_ and so invalidate the iterator. On Moved it stays for the next
                // phase.
                if (phase != Phase::Moved) {
                    claims.erase(claim);
                }
                const auto handler = phase == Phase::Moved   ? listener->onTouchMoved
                                     : phase == Phase::Ended ? listener->onTouchEnded
                                                             : listener->onTouchCancelled;
                if (handler) {
                    handler(touch, &event);
                }
            }
            // Swallowing takes effect only for a finger this listener has claimed; others pass on
            // to the next listener.
            if (heard && listener->isSwallowTouches()) {
                return true;
            }
            // A stopped event counts as swallowed even if the handler did not claim the finger, so
            // the all-at-once listeners miss this phase too.
            if (event.isStopped()) {
                return true;
            }
        }
        return false;
    }

    static void offerAllAtOnce(const ListenerList& order, Phase phase,
                               const std::vector<Touch*>& touches) {
        if (touches.empty()) {
            return;
        }
        // Nothing is claimed here and each phase is offered afresh, so a listener enabled halfway
        // can get Moved without having seen Began.
        for (const auto& base : order) {
            auto* listener = static_cast<EventListenerTouchAllAtOnce*>(base.get());
            if (!canHear(*listener)) {
                continue;
            }
            const auto handler = phase == Phase::Began   ? listener->onTouchesBegan
                                 : phase == Phase::Moved ? listener->onTouchesMoved
                                 : phase == Phase::Ended ? listener->onTouchesEnded
                                                         : listener->onTouchesCancelled;
            if (!handler) {
                continue;
            }
            Event event(listener->node_);
            handler(touches, &event);
            if (event.isStopped()) {
                return;
            }
        }
    }

    void dispatchTouches(Phase phase, const std::vector<std::pair<int, Vec2>>& points) {
        Director* director = Director::getInstance();
        std::vector<RefPtr<Touch>> touches;
        for (const auto& [id, viewPoint] : points) {
            const Vec2 worldPoint = director->convertToGL(viewPoint);
            auto active = activeTouches.find(id);
            if (phase == Phase::Began) {
                if (active != activeTouches.end()) {
                    // A finger id reused without its end: end the stale one so nobody waits on it.
                    dispatchTouches(Phase::Cancelled, {{id, active->second->getLocationInView()}});
                }
                // The nested cancel has erased the old entry, so the iterator found above must not
                // be used from here on; the new touch is stored by id.
                RefPtr<Touch> touch(Touch::create(id, viewPoint, worldPoint));
                activeTouches[id] = touch;
                touches.push_back(touch);
            } else if (active != activeTouches.end()) {
                // Only ids with an active touch get here; a Moved or Ended for an unknown finger
                // is dropped. The local reference keeps the touch alive after its map entry is
                // erased.
                RefPtr<Touch> touch = active->second;
                touch->moveTo(viewPoint, worldPoint);
                if (phase != Phase::Moved) {
                    activeTouches.erase(active);
                }
                touches.push_back(touch);
            }
        }
        if (touches.empty()) {
            return;
        }
        // Made once for the whole batch. The all-at-once order is made after these handlers have
        // run, so it includes listeners they added.
        const ListenerList oneByOne = ordered(EventListener::Type::TouchOneByOne);
        // With fingers 1 and 2 down and 1 swallowed, the all-at-once listeners get a list with 2
        // alone; with both swallowed none of them is called.
        std::vector<Touch*> unswallowed;
        for (const auto& touch : touches) {
            if (!offerOneByOne(oneByOne, phase, touch.get())) {
                unswallowed.push_back(touch.get());
            }
        }
        offerAllAtOnce(ordered(EventListener::Type::TouchAllAtOnce), phase, unswallowed);
        if (phase == Phase::Ended || phase == Phase::Cancelled) {
            // A swallowed or stopped phase may not reach every claimant, and a listener on a
            // hidden node is not asked at all, so claims on finished fingers can remain and are
            // dropped here.
            forgetClaims(touches);
        }
    }

    // A finger that is gone is nobody's any more, paused and disabled listeners included.
    void forgetClaims(const std::vector<RefPtr<Touch>>& touches) {
        for (const auto& listener : listeners) {
            if (listener->getType() != EventListener::Type::TouchOneByOne) {
                continue;
            }
            auto& claims =
                static_cast<EventListenerTouchOneByOne*>(listener.get())->claimedTouches_;
            // Compared by object and not by id: a reused finger id gets a new Touch, whose claims
            // must survive.
            claims.erase(std::remove_if(claims.begin(), claims.end(),
                                        [&](const RefPtr<Touch>& claimed) {
                                            return std::any_of(touches.begin(), touches.end(),
                                                               [&](const auto& t) {
                                                                   return t.get() == claimed.get();
                                                               });
                                        }),
                         claims.end());
        }
    }

    // Text knows no claims and no swallowing: listeners are asked in order until one stops the
    // event.
    void dispatchText(const QueuedInput& input) {
        for (const auto& base : ordered(EventListener::Type::TextInput)) {
            auto* listener = static_cast<EventListenerTextInput*>(base.get());
            if (!canHear(*listener)) {
                continue;
            }
            Event event(listener->node_);
            if (input.kind == QueuedInput::Kind::Text) {
                if (const auto handler = listener->onTextInput) {
                    handler(input.text, &event);
                }
            } else if (const auto handler = input.kind == QueuedInput::Kind::Backspace
                                                ? listener->onBackspace
                                                : listener->onReturn) {
                handler(&event);
            }
            if (event.isStopped()) {
                return;
            }
        }
    }

    void queueTouches(Phase phase, const std::vector<int>& ids, const std::vector<Vec2>& points) {
        QueuedInput input(QueuedInput::Kind::Touches);
        input.phase = phase;
        // The shorter list decides: three ids with two points queue two touches, and if either
        // list is empty no entry is queued.
        for (std::size_t i = 0; i < ids.size() && i < points.size(); ++i) {
            input.touches.emplace_back(ids[i], points[i]);
        }
        if (!input.touches.empty()) {
            queue.push_back(std::move(input));
        }
    }
};

EventDispatcher::EventDispatcher() : impl_(new Impl) {}

EventDispatcher::~EventDispatcher() {
    // Impl is a complete type only in this file, so the delete has to stand here and not in the
    // header.
    delete impl_;
}

bool EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // Null is refused here because add would take it for a fixed-priority registration.
    return node != nullptr && impl_->add(listener, node, 0);
}

bool EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener,
                                                        int fixedPriority) {
    return impl_->add(listener, nullptr, fixedPriority);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener != nullptr && listener->isRegistered()) {
        impl_->removeIf([listener](const EventListener& l) { return &l == listener; });
    }
}

// Takes claimed fingers away from one-by-one listeners on root and its descendants. The fingers
// stay in activeTouches, so other listeners can still hear their later phases.
void EventDispatcher::cancelTouchesClaimedUnder(Node* root) {
    if (root == nullptr) {
        return;
    }
    auto isUnderRoot = [root](const Node* node) {
        // The walk starts at the node itself, so root counts as under root. A fixed-priority
        // listener has a null node and never matches.
        for (; node != nullptr; node = node->getParent()) {
            if (node == root) {
                return true;
            }
        }
        return false;
    };
    // A copy: cancel handlers may add or remove listeners.
    const ListenerList listeners = impl_->listeners;
    for (const auto& listener : listeners) {
        // The registration check is for listeners that an earlier cancel handler removed while
        // they are still in the copy. Paused and disabled listeners are not skipped, unlike in
        // offerOneByOne: they get their cancel too.
        if (listener->getType() != EventListener::Type::TouchOneByOne ||
            !listener->isRegistered() || !isUnderRoot(listener->node_)) {
            continue;
        }
        auto* oneByOne = static_cast<EventListenerTouchOneByOne*>(listener.get());
        // Forgotten before the handler runs: it may claim or cancel again.
        std::vector<RefPtr<Touch>> taken;
        taken.swap(oneByOne->claimedTouches_);
        for (const auto& touch : taken) {
            Event event(listener->node_);
            if (const auto handler = oneByOne->onTouchCancelled) {
                handler(touch.get(), &event);
            }
        }
    }
}

// Claims survive a pause: a listener resumed before the finger lifts hears the rest of that touch.
void EventDispatcher::pauseEventListenersForTarget(Node* target) {
    for (auto& listener : impl_->listeners) {
        if (listener->node_ == target) {
            listener->paused_ = true;
        }
    }
}

// The paused flag is separate from enabled_, so a listener that was disabled stays silent after
// its node resumes.
void EventDispatcher::resumeEventListenersForTarget(Node* target) {
    for (auto& listener : impl_->listeners) {
        if (listener->node_ == target) {
            listener->paused_ = false;
        }
    }
}

void EventDispatcher::removeEventListenersForTarget(Node* target) {
    // Fixed-priority listeners have no node, so a null target must not reach the comparison.
    if (target != nullptr) {
        impl_->removeIf(
            [target](const EventListener& l) { return l.getSceneGraphNode() == target; });
    }
}

void EventDispatcher::queueTouchesBegan(const std::vector<int>& ids,
                                        const std::vector<Vec2>& viewPoints) {
    impl_->queueTouches(Phase::Began, ids, viewPoints);
}

void EventDispatcher::queueTouchesMoved(const std::vector<int>& ids,
                                        const std::vector<Vec2>& viewPoints) {
    impl_->queueTouches(Phase::Moved, ids, viewPoints);
}

void EventDispatcher::queueTouchesEnded(const std::vector<int>& ids,
                                        const std::vector<Vec2>& viewPoints) {
    impl_->queueTouches(Phase::Ended, ids, viewPoints);
}

void EventDispatcher::queueTouchesCancelled(const std::vector<int>& ids,
                                            const std::vector<Vec2>& viewPoints) {
    impl_->queueTouches(Phase::Cancelled, ids, viewPoints);
}

void EventDispatcher::queueTextInput(const std::string& text) {
    // Empty text is not queued, so neither the observer nor a handler is called for it.
    if (!text.empty()) {
        QueuedInput input(QueuedInput::Kind::Text);
        input.text = text;
        impl_->queue.push_back(std::move(input));
    }
}

void EventDispatcher::queueBackspace() {
    impl_->queue.emplace_back(QueuedInput::Kind::Backspace);
}

void EventDispatcher::queueReturn() {
    impl_->queue.emplace_back(QueuedInput::Kind::Return);
}

std::size_t EventDispatcher::getActiveTouchCount() const {
    return impl_->activeTouches.size();
}

// Goes through the same functions as the other queue calls, so their rules on empty text and
// unequal lists apply. It is the reverse of asInputEvent: an event given to the observer can be
// queued again.
void EventDispatcher::queueEvent(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    switch (event.kind) {
        case Kind::began:
            queueTouchesBegan(event.ids, event.viewPoints);
            break;
        case Kind::moved:
            queueTouchesMoved(event.ids, event.viewPoints);
            break;
        case Kind::ended:
            queueTouchesEnded(event.ids, event.viewPoints);
            break;
        case Kind::cancelled:
            queueTouchesCancelled(event.ids, event.viewPoints);
            break;
        case Kind::text:
            queueTextInput(event.text);
            break;
        case Kind::backspace:
            queueBackspace();
            break;
        case Kind::returnKey:
            queueReturn();
            break;
    }
}

// The observer is called right before an entry goes to the listeners, whether or not one of them
// hears it. An empty function turns it off.
void EventDispatcher::setDeliveryObserver(std::function<void(const InputEvent&)> observer) {
    deliveryObserver_ = std::move(observer);
}

namespace {

InputEvent asInputEvent(const QueuedInput& input) {
    InputEvent event;
    switch (input.kind) {
        case QueuedInput::Kind::Touches: {
            const InputEvent::Kind phases[] = {InputEvent::Kind::began, InputEvent::Kind::moved,
                                               InputEvent::Kind::ended,
                                               InputEvent::Kind::cancelled};
            event.kind = phases[static_cast<int>(input.phase)];
            for (const auto& [id, point] : input.touches) {
                event.ids.push_back(id);
                event.viewPoints.push_back(point);
            }
            break;
        }
        case QueuedInput::Kind::Text:
            event.kind = InputEvent::Kind::text;
            event.text = input.text;
            break;
        case QueuedInput::Kind::Backspace:
            event.kind = InputEvent::Kind::backspace;
            break;
        case QueuedInput::Kind::Return:
            event.kind = InputEvent::Kind::returnKey;
            break;
    }
    return event;
}

}  // namespace

void EventDispatcher::dispatchQueuedInput() {
    if (impl_->queue.empty()) {
        return;  // most frames: nothing to make or free
    }
    // Input queued by handlers waits for the next frame.
    std::vector<QueuedInput> pending;
    // The swap also keeps the loop below valid: handlers append to the now empty impl_->queue and
    // not to the vector being walked.
    pending.swap(impl_->queue);
    for (const QueuedInput& input : pending) {
        if (deliveryObserver_) {
            deliveryObserver_(asInputEvent(input));
        }
        if (input.kind == QueuedInput::Kind::Touches) {
            impl_->dispatchTouches(input.phase, input.touches);
        } else {
            impl_->dispatchText(input);
        }
    }
}

void EventDispatcher::removeAllEventListeners() {
    // Listeners go first, so input queued while their handlers are being released is cleared with
    // the rest.
    impl_->removeIf([](const EventListener&) { return true; });
    impl_->queue.clear();
    // A finger still down is forgotten: its next Moved or Ended finds no active touch and is
    // ignored until a new Began.
    impl_->activeTouches.clear();
    keyboardRequested_ = false;
}

}  // namespace engine
