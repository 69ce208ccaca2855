// A progress indicator that shows part of a sprite's picture: a bar growing from a midpoint along
// the axes of its change rate, or a radial sweep clockwise from 12 o'clock (the default) around the
// midpoint. Percentage 0..100. Its content size is the sprite's; the sprite is not a child.
//
//   auto* fill = engine::ProgressTimer::create(engine::Sprite::create("progress_bar_in.png"));
//   fill->setType(engine::ProgressTimer::Type::BAR);
//   fill->setMidpoint({0, 0});
//   fill->setBarChangeRate({1, 0});   // fills from the left
//   fill->setPercentage(50);
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/render/sprite.h"

namespace engine {

class ProgressTimer : public Node {
  public:
    enum class Type { RADIAL, BAR };

    /// Autoreleased; nullptr without a sprite.
    static ProgressTimer* create(Sprite* sprite);

    /// The sprite whose picture, flips and blend are shown; the content size follows it.
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    /// RADIAL by default.
    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    /// Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    /// Where the bar grows from or the sweep turns around, as fractions of the content (0..1).
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    /// Per axis, 1 lets the bar grow along it and 0 keeps it full.
    void setBarChangeRate(const Vec2& rate) { barChangeRate_ = rate; }
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    /// Radial sweeps run anticlockwise instead.
    void setReverseDirection(bool reverse) { reverseDirection_ = reverse; }
    bool isReverseDirection() const { return reverseDirection_; }

    /// The visible part as a polygon in content fractions (0..1, y up); empty at 0 %.
    std::vector<Vec2> visibleOutline() const;

    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) override;

  protected:
    ProgressTimer() = default;

  private:
    std::vector<Vec2> barOutline() const;
    std::vector<Vec2> radialOutline() const;

    RefPtr<Sprite> sprite_;
    Type type_ = Type::RADIAL;
    float percentage_ = 0.f;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1.f, 1.f};
    bool reverseDirection_ = false;
};

}  // namespace engine
