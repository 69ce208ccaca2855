// The dark backdrop behind every popup: a window-sized black layer at 70 % that swallows every
// touch, so nothing beneath it can be touched while it is on screen. The popup's panel goes on
// it as a child; the panel's buttons, being in front of the layer, are asked first and still work.
//
//   PopupLayer* layer = engine::create<PopupLayer>();  // or openPopupLayer(),
//   ui/popup_animations.h
#pragma once

#include "engine/render/layer_color.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class PopupLayer : public engine::LayerColor {
  public:
    PopupLayer() = default;
    ~PopupLayer() override;

    /// Transparent black at opacity 180, window-sized at (0, 0), touch-swallowing.
    bool init() override;
    /// Claims every touch that reaches the layer.
    virtual bool onTouch(engine::Touch* touch, engine::Event* event);
};
