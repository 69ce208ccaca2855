/*
 * Makes listeners that start out autoreleased, so the caller owns no reference: one that is
 * neither registered with the dispatcher nor retained elsewhere goes away with the autorelease
 * pool.
 */
#include "engine/input/event_listener.h"

#include "engine/input/touch.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    auto* listener = new EventListenerTouchAllAtOnce();
    listener->autorelease();
    return listener;
}

EventListenerTextInput* EventListenerTextInput::create() {
    auto* listener = new EventListenerTextInput();
    listener->autorelease();
    return listener;
}

}  // namespace engine
