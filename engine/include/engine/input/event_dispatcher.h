// Delivers touches and typed text to listeners. Listeners with scene-graph priority belong to a
// node and are asked front-most first (the reverse of drawing order over the running scene,
// negative-z children included), and only while the node and all its parents are running and
// visible. Fixed-priority listeners are asked by their number, lowest first: negative numbers
// before the scene-graph listeners, zero and positive ones after.
//
// The backend queues touches in view coordinates (pixels, y down) and text as it is typed; the
// director dispatches the queue once a frame. Listeners may be added or removed from handlers:
// a removed listener is not asked again, an added one is first asked with the next event.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

class EventListener;
class Node;

/// One input as the backend queued it: a touch phase with its fingers (view pixels), or a key.
struct InputEvent {
    enum class Kind { began, moved, ended, cancelled, text, backspace, returnKey };
    Kind kind = Kind::began;
    std::vector<int> ids;
    std::vector<Vec2> viewPoints;
    std::string text;  ///< for `text`
};

class EventDispatcher {
  public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Registers (and retains) a listener of `node`; false if it is already registered.
    bool addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /// Registers (and retains) a listener without a node; false if it is already registered.
    bool addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    /// Unregisters and releases the listener; it claims no finger any more.
    void removeEventListener(EventListener* listener);
    /// Takes back every finger that one-by-one listeners of `root` and of the nodes under it
    /// hold: each hears its fingers cancelled and nothing more of them. The fingers stay down,
    /// claimed by nobody, until they lift.
    void cancelTouchesClaimedUnder(Node* root);

    /// Called by nodes: pause on exit, resume on enter, remove on clean-up.
    void pauseEventListenersForTarget(Node* target);
    void resumeEventListenersForTarget(Node* target);
    void removeEventListenersForTarget(Node* target);

    /// Fingers that touched, moved, lifted or were taken away (by the system), each with its id
    /// and its place in view pixels; the two lists have the same length.
    void queueTouchesBegan(const std::vector<int>& ids, const std::vector<Vec2>& viewPoints);
    void queueTouchesMoved(const std::vector<int>& ids, const std::vector<Vec2>& viewPoints);
    void queueTouchesEnded(const std::vector<int>& ids, const std::vector<Vec2>& viewPoints);
    void queueTouchesCancelled(const std::vector<int>& ids, const std::vector<Vec2>& viewPoints);
    /// Text committed by the keyboard, UTF-8.
    void queueTextInput(const std::string& text);
    void queueBackspace();
    void queueReturn();

    /// Asked by a text field that wants typing; the backend shows or hides the keyboard to match.
    void setKeyboardRequested(bool requested) { keyboardRequested_ = requested; }
    bool isKeyboardRequested() const { return keyboardRequested_; }
    /// Fingers down at the moment.
    std::size_t getActiveTouchCount() const;

    /// Queues `event` as the backend would have (a recorded run played back).
    void queueEvent(const InputEvent& event);
    /// Called with every input just before it is delivered (a run being recorded); empty: none.
    void setDeliveryObserver(std::function<void(const InputEvent&)> observer);

    /// Delivers what the backend queued since the last frame.
    void dispatchQueuedInput();
    /// Unregisters every listener and forgets queued input and fingers down.
    void removeAllEventListeners();

  private:
    struct Impl;
    Impl* impl_;
    bool keyboardRequested_ = false;
    std::function<void(const InputEvent&)> deliveryObserver_;
};

}  // namespace engine
