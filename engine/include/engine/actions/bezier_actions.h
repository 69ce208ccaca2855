// Moves along a cubic Bézier curve from the node's position through two control points to an
// end point. BezierTo takes points in the parent's space; BezierBy takes them relative to where
// the node starts. The move ends exactly on the end point.
#pragma once

#include "engine/actions/action.h"
#include "engine/base/geometry.h"

namespace engine {

/// The curve's shape: two control points and the end point.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

/// Follows a curve given in the parent's space.
class BezierTo : public ActionInterval {
  public:
    static BezierTo* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(double progress) override;

  protected:
    BezierTo(float duration, const BezierConfig& config)
        : ActionInterval(duration), config_(config) {}
    BezierConfig config_;
    BezierConfig absolute_;  // the curve in the parent's space, fixed at start
    Vec2 start_;
};

/// Follows a curve given relative to the start position.
class BezierBy : public BezierTo {
  public:
    static BezierBy* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;

  private:
    BezierBy(float duration, const BezierConfig& config) : BezierTo(duration, config) {}
};

}  // namespace engine
