// A rectangle shaded from a start colour to an end colour (each with its alpha) along a direction.
// The default direction (0, -1) runs straight down: the start colour at the top edge, the end
// colour at the bottom. Anchor (0, 0), window-sized unless given a size; the node's displayed
// colour and opacity tint both ends.
//
//   auto* sky = engine::LayerGradient::create(top, bottom);           // top to bottom
//   auto* up = engine::LayerGradient::create(bottom, top, {0, 1});    // bottom to top
#pragma once

#include "engine/render/layer_color.h"

namespace engine {

class LayerGradient : public LayerColor {
  public:
    /// Window-sized, from `start` at the top to `end` at the bottom.
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    /// Window-sized, from `start` to `end` along `direction`.
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& direction);

    /// Set-up for subclasses.
    bool initWithColors(const Color4B& start, const Color4B& end, const Vec2& direction);

    /// End colours, straight (not premultiplied), with their alpha.
    void setStartColor(const Color4B& color) { start_ = color; }
    const Color4B& getStartColor() const { return start_; }
    void setEndColor(const Color4B& color) { end_ = color; }
    const Color4B& getEndColor() const { return end_; }
    /// Direction from start to end, in node space; need not be of unit length.
    void setVector(const Vec2& direction) { direction_ = direction; }
    const Vec2& getVector() const { return direction_; }

  protected:
    LayerGradient() = default;
    void cornerColors(Color4B corners[4]) const override;

  private:
    Color4B start_;
    Color4B end_;
    Vec2 direction_{0.f, -1.f};
};

}  // namespace engine
