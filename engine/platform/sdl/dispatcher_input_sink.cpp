/*
 * Each callback forwards to the matching queue method of the event dispatcher, fetched through the
 * director on every call, so the sink holds no state of its own; the four touch callbacks share
 * one helper that takes the queue method as a member pointer.
 */
#include "engine/platform/sdl/dispatcher_input_sink.h"

#include <SDL_keyboard.h>

#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"

namespace engine {
namespace {

EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

using QueueTouches = void (EventDispatcher::*)(const std::vector<int>& ids,
                                               const std::vector<Vec2>& viewPoints);

/// The dispatcher takes ids and places as two lists.
void queueTouches(QueueTouches queue, const std::vector<ViewTouch>& touches) {
    // Both lists are filled in step, so index i is the same finger in each: touches 0 at (10, 20)
    // and 1 at (30, 40) give ids {0, 1} and points {(10, 20), (30, 40)}.
    std::vector<int> ids;
    std::vector<Vec2> points;
    for (const ViewTouch& touch : touches) {
        ids.push_back(touch.id);
        points.push_back(touch.position);
    }
    (dispatcher()->*queue)(ids, points);
}

}  // namespace

void DispatcherInputSink::touchesBegan(const std::vector<ViewTouch>& touches) {
    queueTouches(&EventDispatcher::queueTouchesBegan, touches);
}

void DispatcherInputSink::touchesMoved(const std::vector<ViewTouch>& touches) {
    queueTouches(&EventDispatcher::queueTouchesMoved, touches);
}

void DispatcherInputSink::touchesEnded(const std::vector<ViewTouch>& touches) {
    queueTouches(&EventDispatcher::queueTouchesEnded, touches);
}

void DispatcherInputSink::touchesCancelled(const std::vector<ViewTouch>& touches) {
    queueTouches(&EventDispatcher::queueTouchesCancelled, touches);
}

void DispatcherInputSink::textInserted(const std::string& text) {
    dispatcher()->queueTextInput(text);
}

void DispatcherInputSink::backspacePressed() {
    dispatcher()->queueBackspace();
}

void DispatcherInputSink::returnPressed() {
    dispatcher()->queueReturn();
}

void DispatcherInputSink::matchKeyboardToRequest() {
    const bool requested = dispatcher()->isKeyboardRequested();
    // Compares with SDL's own state, not a remembered flag, so an unchanged request makes no start
    // or stop call and a switch made elsewhere is corrected on the next call.
    if (requested != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (requested) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
}

}  // namespace engine
