// A finger for scene tests that keeps its own place: presses, moves and lifts at world points
// through the headless driver, one frame after each step so listeners hear of it.
#pragma once

#include "engine/base/geometry.h"
#include "engine/platform/headless/headless_driver.h"

namespace stackvale::test {

class Finger {
  public:
    void down(const engine::Vec2& world) { id_ = driver_.touchDown(world); }
    void moveTo(const engine::Vec2& world) { driver_.touchMove(id_, world); }
    void up(const engine::Vec2& world) { driver_.touchUp(id_, world); }
    /// Down and up at the same place.
    void tap(const engine::Vec2& world) { driver_.tap(world); }
    /// Down at `from`, `steps` moves to `to`, and up there.
    void drag(const engine::Vec2& from, const engine::Vec2& to, int steps = 10) {
        driver_.drag(from, to, steps);
    }

  private:
    engine::HeadlessDriver driver_;
    int id_ = 0;
};

}  // namespace stackvale::test
