// The dimmed backdrop of the online-service screens: black at alpha 200 over the visible area,
// laid out by the service screens' unit, claiming and swallowing every touch so nothing under it
// reacts. What is drawn on it keeps its own colours.
#pragma once

#include "engine/render/layer_color.h"
#include "profile/service_screen.h"
#include "ui/screen_layout.h"

class TovHubDimLayer : public engine::LayerColor {
  public:
    /// The measures the layer was built with.
    const ScreenLayout& layout() const { return layout_; }

    static constexpr const char* kLoadingIndicatorName = "loadingIndicator";

  protected:
    TovHubDimLayer() = default;

    /// Colour, visible size at the visible origin, the layout and the touch listener.
    bool initDimLayer();
    /// The turning loading indicator at the centre of the visible area, added to `parent` (a node
    /// covering the visible area from its origin) at z-order 1000.
    engine::Sprite* addLoadingIndicator(engine::Node* parent);

    ScreenLayout layout_;
};
