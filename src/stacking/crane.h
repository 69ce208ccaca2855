// The crane's travel over the tower: it owns the floor holder, knows where it turns (6/10 of its
// width beyond each side of the visible area) and sweeps it from wherever it is to the far turning
// point at the holder's speed. The round decides when it sweeps and what happens at the edge.
//
//   Crane crane(scene, unit, floorSize, visibleSize, visibleOrigin, groundPicture, level, y);
//   crane.sweep([this] { floorHolderReachedEdge(); });
#pragma once

#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "stacking/floor_holder.h"

namespace engine {
class Node;
}  // namespace engine

/// Where the crane is heading.
enum class HolderMotion { idle, toLeft, toRight };

class Crane {
  public:
    /// The holder carrying nothing, named "crane", at the speed of `level`, centred over the
    /// visible area at height `y`, added to `scene` at z 1.
    Crane(engine::Node* scene, float unit, const engine::Size& floorSize,
          const engine::Size& visibleSize, const engine::Vec2& visibleOrigin,
          const std::string& groundPicture, int level, float y);

    FloorHolder& holder() { return holder_; }
    const FloorHolder& holder() const { return holder_; }
    HolderMotion motion() const { return motion_; }
    float leftLimit() const { return leftLimit_; }
    float rightLimit() const { return rightLimit_; }

    /// Crosses to the turning point on the side away from where it is (left from the centre or
    /// right of it), in the time the visible width takes at the holder's speed, then `atEdge`.
    void sweep(std::function<void()> atEdge);
    /// After a drop: a 0.3 s pause, then on to the turning point it was heading for at the same
    /// speed, then `atEdge`. Nothing when it was not moving.
    void goOnAfterDrop(std::function<void()> atEdge);
    /// Stops where it is and heads nowhere.
    void stop();
    /// Stops its move, its heading kept.
    void halt();
    /// Waits just left of the visible area, at its height.
    void parkLeftOfView();

  private:
    FloorHolder holder_;
    HolderMotion motion_ = HolderMotion::toLeft;
    float visibleWidth_;
    float visibleLeft_;
    float leftLimit_;
    float rightLimit_;
};
