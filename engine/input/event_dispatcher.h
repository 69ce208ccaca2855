// Delivers touches to listeners. Listeners with scene-graph priority belong to a node and are
// asked front-most first; fixed-priority listeners are asked by their number. The backend queues
// touches in view coordinates (y down); the director dispatches them once a frame.
#pragma once

namespace engine {

class Node;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Called by nodes: pause on exit, resume on enter, remove on clean-up.
    void pauseEventListenersForTarget(Node* target);
    void resumeEventListenersForTarget(Node* target);
    void removeEventListenersForTarget(Node* target);

    /// Delivers what the backend queued since the last frame.
    void dispatchQueuedInput();
    void removeAllEventListeners();

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace engine
