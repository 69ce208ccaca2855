// Placeholder bodies so the engine links; the dispatcher proper replaces this file.
#include "engine/input/event_dispatcher.h"

namespace engine {
struct EventDispatcher::Impl {};
EventDispatcher::EventDispatcher() : impl_(new Impl) {}
EventDispatcher::~EventDispatcher() { delete impl_; }
void EventDispatcher::pauseEventListenersForTarget(Node*) {}
void EventDispatcher::resumeEventListenersForTarget(Node*) {}
void EventDispatcher::removeEventListenersForTarget(Node*) {}
void EventDispatcher::dispatchQueuedInput() {}
void EventDispatcher::removeAllEventListeners() {}
}  // namespace engine
