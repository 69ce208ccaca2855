// One finger on the screen, from the moment it touches to the moment it lifts. The dispatcher
// keeps one Touch per finger id and updates it as the finger moves; locations are in world
// points (origin bottom left, y up), the "InView" ones in view pixels (y down).
#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

class Touch : public Ref {
  public:
    /// A touch that starts at the given place; autoreleased.
    static Touch* create(int id, const Vec2& viewPoint, const Vec2& worldPoint);

    int getId() const { return id_; }
    /// Where the finger is now, in world points.
    Vec2 getLocation() const { return location_; }
    /// Where it was at the previous move, in world points.
    Vec2 getPreviousLocation() const { return previousLocation_; }
    /// Where it went down, in world points.
    Vec2 getStartLocation() const { return startLocation_; }
    /// Movement since the previous move, in world points.
    Vec2 getDelta() const { return location_ - previousLocation_; }
    Vec2 getLocationInView() const { return viewLocation_; }
    Vec2 getPreviousLocationInView() const { return previousViewLocation_; }
    Vec2 getStartLocationInView() const { return startViewLocation_; }

    /// Moves the finger; the current place becomes the previous one.
    void moveTo(const Vec2& viewPoint, const Vec2& worldPoint);

  private:
    Touch(int id, const Vec2& viewPoint, const Vec2& worldPoint);

    int id_;
    Vec2 location_, previousLocation_, startLocation_;
    Vec2 viewLocation_, previousViewLocation_, startViewLocation_;
};

}  // namespace engine
