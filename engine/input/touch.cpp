/*
 * Keeps a finger's start, previous and current points, in view and world coordinates side by side;
 * the dispatcher moves the same object until the finger is gone.
 */
#include "engine/input/touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& viewPoint, const Vec2& worldPoint) {
    auto* touch = new Touch(id, viewPoint, worldPoint);
    touch->autorelease();
    return touch;
}

Touch::Touch(int id, const Vec2& viewPoint, const Vec2& worldPoint)
    : id_(id),
      location_(worldPoint),
      previousLocation_(worldPoint),
      startLocation_(worldPoint),
      viewLocation_(viewPoint),
      previousViewLocation_(viewPoint),
      startViewLocation_(viewPoint) {}

void Touch::moveTo(const Vec2& viewPoint, const Vec2& worldPoint) {
    // The current points are saved before they are overwritten; the start points stay untouched.
    previousLocation_ = location_;
    previousViewLocation_ = viewLocation_;
    location_ = worldPoint;
    viewLocation_ = viewPoint;
}

}  // namespace engine
