/*
 * Turns world points into view points, queues them as touches with the event dispatcher and runs
 * one frame of a sixtieth of a second after each, so a queued touch is handled before the next.
 */
#include "tests/support/touch_input.h"

#include "engine/base/clock.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"

namespace stackvale::test {
namespace {

constexpr float kFrame = 1.f / 60.f;

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

engine::Vec2 toView(const engine::Vec2& world) {
    return engine::Director::getInstance()->convertToUI(world);
}

void nextFrame() {
    // The clock moves first, so code run by the loop already reads the new time.
    engine::Clock::advance(kFrame);
    engine::Director::getInstance()->mainLoop(kFrame);
}

}  // namespace

void Finger::down(const engine::Vec2& world) {
    dispatcher()->queueTouchesBegan({id_}, {toView(world)});
    nextFrame();
}

void Finger::moveTo(const engine::Vec2& world) {
    dispatcher()->queueTouchesMoved({id_}, {toView(world)});
    nextFrame();
}

void Finger::up(const engine::Vec2& world) {
    dispatcher()->queueTouchesEnded({id_}, {toView(world)});
    nextFrame();
}

void Finger::tap(const engine::Vec2& world) {
    down(world);
    up(world);
}

void Finger::drag(const engine::Vec2& from, const engine::Vec2& to, int steps) {
    down(from);
    for (int i = 1; i <= steps; ++i) {
        // From x 0 to 100 in 10 steps the moves go to 10, 20 and so on up to 100, so the finger is
        // at `to` before it lifts.
        moveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
    up(to);
}

}  // namespace stackvale::test
