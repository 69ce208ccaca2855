// The dimmed backdrop of the online-service screens: black at alpha 200 over the visible area,
// laid out by ServiceScreenLayout, claiming and swallowing every touch so nothing under it
// reacts. The registry, alert, editor and leaderboard layers derive from it.
#pragma once

#include "engine/render/layer_color.h"
#include "profile/service_screen_layout.h"

namespace engine {
class Event;
class Sprite;
class Touch;
}  // namespace engine

class TovHubDimLayer : public engine::LayerColor {
  public:
    /// Claims every touch that reaches the layer.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    /// The measures the layer was built with.
    const ServiceScreenLayout& layout() const { return layout_; }

    static constexpr const char* kLoadingIndicatorName = "loadingIndicator";

  protected:
    TovHubDimLayer() = default;

    /// Colour, visible size at the visible origin, the layout and the touch listener.
    bool initDimLayer();
    /// A loading indicator, 2u square at the visible centre, turning once a second for ever,
    /// added at z-order 1000 to `parent` (a node covering the visible area from its origin).
    engine::Sprite* addLoadingIndicator(engine::Node* parent);

    ServiceScreenLayout layout_;
};
