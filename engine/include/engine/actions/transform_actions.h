// Actions that move, scale and turn a node. "To" actions go from wherever the node is when the
// action starts to the given value; "By" actions add the given amount to it. Each ends exactly
// on its final value. Rotation is in degrees, clockwise positive, and RotateTo turns the whole
// way from the start angle to the target (2880 degrees is eight full turns), never a shortcut.
#pragma once

#include "engine/actions/action.h"
#include "engine/base/geometry.h"

namespace engine {

/// Moves the node to a position in its parent.
class MoveTo : public ActionInterval {
  public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(double progress) override;

  protected:
    MoveTo(float duration, const Vec2& end) : ActionInterval(duration), end_(end) {}
    Vec2 start_;
    Vec2 end_;
};

/// Moves the node by an offset.
class MoveBy : public MoveTo {
  public:
    static MoveBy* create(float duration, const Vec2& offset);
    void startWithTarget(Node* target) override;

  private:
    MoveBy(float duration, const Vec2& offset) : MoveTo(duration, offset), offset_(offset) {}
    Vec2 offset_;
};

/// Scales the node to the given x and y scale.
class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(double progress) override;

  protected:
    ScaleTo(float duration, float scaleX, float scaleY)
        : ActionInterval(duration), endX_(scaleX), endY_(scaleY) {}
    float startX_ = 1.f, startY_ = 1.f;
    float endX_, endY_;
};

/// Multiplies the node's scale by the given factors.
class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float duration, float factor) {
        return create(duration, factor, factor);
    }
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;

  private:
    ScaleBy(float duration, float factorX, float factorY)
        : ScaleTo(duration, factorX, factorY), factorX_(factorX), factorY_(factorY) {}
    float factorX_, factorY_;
};

/// Turns the node to an angle, in degrees.
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(double progress) override;

  protected:
    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}
    float start_ = 0.f;
    float end_;
};

/// Turns the node by an angle, in degrees.
class RotateBy : public RotateTo {
  public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;

  private:
    RotateBy(float duration, float degrees) : RotateTo(duration, degrees), angle_(degrees) {}
    float angle_;
};

}  // namespace engine
