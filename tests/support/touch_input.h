// A finger for scene tests: presses, moves and lifts at world points (converted to the view
// pixels the backend would deliver) and runs one frame after each step so listeners hear of it.
#pragma once

#include "engine/base/geometry.h"

namespace stackvale::test {

class Finger {
  public:
    explicit Finger(int id = 1) : id_(id) {}

    void down(const engine::Vec2& world);
    void moveTo(const engine::Vec2& world);
    void up(const engine::Vec2& world);
    /// Down and up at the same place.
    void tap(const engine::Vec2& world);
    /// Down at `from`, `steps` moves to `to`, and up there.
    void drag(const engine::Vec2& from, const engine::Vec2& to, int steps = 10);

  private:
    int id_;
};

}  // namespace stackvale::test
