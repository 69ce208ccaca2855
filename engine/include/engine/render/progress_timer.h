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

#include <cstddef>

#include "engine/base/ref.h"
#include "engine/render/sprite.h"

namespace engine {

class ProgressTimer : public Node {
  public:
    enum class Type { RADIAL, BAR };

    /// A polygon of the visible part, held in place: drawing one each frame allocates nothing.
    /// A radial sweep has the most corners: its midpoint, where it starts and ends, and up to
    /// four corners of the picture in between.
    class Outline {
      public:
        static constexpr std::size_t kMostPoints = 7;
        void push_back(const Vec2& point) { points_[size_++] = point; }
        std::size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        const Vec2& operator[](std::size_t i) const { return points_[i]; }
        const Vec2* begin() const { return points_; }
        const Vec2* end() const { return points_ + size_; }

      private:
        Vec2 points_[kMostPoints];
        std::size_t size_ = 0;
    };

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
    Outline visibleOutline() const;

    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) override;

  protected:
    ProgressTimer() = default;

  private:
    Outline barOutline() const;
    Outline radialOutline() const;

    RefPtr<Sprite> sprite_;
    Type type_ = Type::RADIAL;
    float percentage_ = 0.f;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1.f, 1.f};
    bool reverseDirection_ = false;
};

}  // namespace engine
