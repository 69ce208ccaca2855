/*
 * Drives the director frame by frame on a manual clock, with no window or real time. Every way of
 * running time ends in frame(), which moves the clock, runs the main loop and adds to the elapsed
 * total. Input calls queue an event with the director's dispatcher and then run one frame to
 * deliver it, so gestures are sequences of such calls and take game time themselves.
 */
#include "engine/platform/headless/headless_driver.h"

#include <algorithm>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Time below this is rounding, not a frame worth running.
constexpr double kTimeEpsilon = 1e-9;

EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

Vec2 toView(const Vec2& worldPoint) {
    return Director::getInstance()->convertToUI(worldPoint);
}

}  // namespace

// A clock that is already manual keeps its time; otherwise it freezes at the current reading, so
// time does not jump. It stays manual after the driver is gone.
HeadlessDriver::HeadlessDriver(float step) : step_(step > 0.f ? step : kDefaultStep) {
    if (!Clock::isManual()) {
        Clock::setManual(Clock::now());
    }
}

HeadlessDriver::~HeadlessDriver() {
    // The director may hold a pointer to renderBackend_, which dies with this object.
    enableRendering(false);
}

void HeadlessDriver::setStep(float seconds) {
    // step_ must stay above zero: advance() would never finish and runUntil() would divide by
    // zero.
    if (seconds > 0.f) {
        step_ = seconds;
    }
}

void HeadlessDriver::frame(float dt) {
    // The clock moves first, so code run by the main loop reads this frame's time.
    Clock::advance(dt);
    Director::getInstance()->mainLoop(dt);
    elapsed_ += dt;
}

void HeadlessDriver::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        frame(step_);
    }
}

// With a step of 0.25, 0.6 seconds runs as 0.25, 0.25 and 0.1. The tolerance keeps rounding in the
// repeated subtraction from adding a sliver of a frame. Zero or less runs nothing.
void HeadlessDriver::advance(double seconds) {
    double left = seconds;
    while (left >= step_ - kTimeEpsilon) {
        frame(step_);
        left -= step_;
    }
    if (left > kTimeEpsilon) {
        frame(static_cast<float>(left));
    }
}

bool HeadlessDriver::runUntil(const std::function<bool()>& predicate, double maxSeconds) {
    if (predicate()) {
        return true;
    }
    // Rounded up to whole steps: 0.6 seconds at 0.25 allows three frames, 0.75 seconds in all.
    // With zero or less only the check above is made.
    const auto frames = static_cast<long long>(std::ceil(std::max(0.0, maxSeconds) / step_));
    for (long long i = 0; i < frames; ++i) {
        frame(step_);
        if (predicate()) {
            return true;
        }
    }
    return false;
}

// Each touch gets a new id, which the caller passes to the later phases of the same finger.
int HeadlessDriver::touchDown(const Vec2& point) {
    const int id = nextTouchId_++;
    dispatcher()->queueTouchesBegan({id}, {toView(point)});
    step();
    return id;
}

void HeadlessDriver::touchMove(int id, const Vec2& point) {
    dispatcher()->queueTouchesMoved({id}, {toView(point)});
    step();
}

void HeadlessDriver::touchUp(int id, const Vec2& point) {
    dispatcher()->queueTouchesEnded({id}, {toView(point)});
    step();
}

void HeadlessDriver::touchCancel(int id, const Vec2& point) {
    dispatcher()->queueTouchesCancelled({id}, {toView(point)});
    step();
}

void HeadlessDriver::tap(const Vec2& point) {
    touchUp(touchDown(point), point);
}

void HeadlessDriver::tapInView(const Vec2& viewPoint) {
    tap(Director::getInstance()->convertToGL(viewPoint));
}

void HeadlessDriver::drag(const Vec2& from, const Vec2& to, int steps) {
    const int id = touchDown(from);
    const int moves = std::max(1, steps);
    for (int i = 1; i <= moves; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        // The last move uses the target itself, free of interpolation rounding. From x 0 to 100 in
        // 4 moves the finger visits 25, 50, 75 and 100; with the down and up that takes six
        // frames.
        touchMove(id, i == moves ? to : from + (to - from) * t);
    }
    touchUp(id, to);
}

// Both fingers share one event per phase, so they move in the same frame. Going from 100 to 200 in
// 2 moves around x 300, the first move sets them 150 apart, at 225 and 375.
void HeadlessDriver::pinch(const Vec2& center, float startDistance, float endDistance, int steps) {
    const int first = nextTouchId_++;
    const int second = nextTouchId_++;
    auto fingers = [&](float distance) {
        const Vec2 half(distance / 2.f, 0.f);
        return std::vector<Vec2>{toView(center - half), toView(center + half)};
    };
    dispatcher()->queueTouchesBegan({first, second}, fingers(startDistance));
    step();
    const int moves = std::max(1, steps);
    for (int i = 1; i <= moves; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        dispatcher()->queueTouchesMoved({first, second},
                                        fingers(startDistance + (endDistance - startDistance) * t));
        step();
    }
    dispatcher()->queueTouchesEnded({first, second}, fingers(endDistance));
    step();
}

void HeadlessDriver::type(const std::string& text) {
    dispatcher()->queueTextInput(text);
    step();
}

void HeadlessDriver::pressBackspace() {
    dispatcher()->queueBackspace();
    step();
}

void HeadlessDriver::pressReturn() {
    dispatcher()->queueReturn();
    step();
}

Node* HeadlessDriver::findByTag(int tag) const {
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene == nullptr ? nullptr : scene->findDescendantByTag(tag);
}

Node* HeadlessDriver::findByName(const std::string& name) const {
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene == nullptr ? nullptr : scene->findDescendantByName(name);
}

void HeadlessDriver::enableRendering(bool enabled) {
    Director* director = Director::getInstance();
    if (enabled) {
        // Only this driver's own backend is taken out again; one that something else has set since
        // stays in place.
        director->setRenderBackend(&renderBackend_);
    } else if (director->getRenderBackend() == &renderBackend_) {
        director->setRenderBackend(nullptr);
    }
}

}  // namespace engine
