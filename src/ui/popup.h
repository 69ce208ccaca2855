// A popup of the game's scenes as one object: it stands on its own dark popup layer over the
// visible area, holds what the popup shows (usually one panel), springs it open and shut, and
// removes itself with its layer. Whoever opens it keeps the pointer it returns and forgets it in
// the on-removed callback, which runs once, whichever way the popup goes.
//
//   Popup::openInto(popup_, this, 20);  // popup_ is cleared when the popup goes
//   engine::Sprite* panel = popup_->addPanel("confirm_popup_panel.png", {16.f * u, 12.f * u},
//                                            layout.localCentre());
//   addPanelButton(panel, ..., [this] { popup_->close(); });
//   popup_->springOpenFromSmall();
//
// The popup is a node on its layer; it goes when the layer is removed with clean-up, by the
// popup itself, by the diamond shower the layer is handed to, or with the scene.
#pragma once

#include <functional>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace engine {
class Sprite;
}  // namespace engine
class PopupLayer;

class Popup : public engine::Node {
  public:
    Popup() = default;

    /// Told which popup has gone, once.
    using RemovedCallback = std::function<void(Popup* gone)>;

    /// A popup with nothing on it yet, on a new popup layer over the visible area of `scene`
    /// at `z`; `onRemoved` runs once the popup has gone.
    static Popup* open(engine::Node* scene, int z, RemovedCallback onRemoved = {});
    /// As open(), with `slot` (the opener's "popup open now") set to the popup and cleared when
    /// it goes, unless the slot has been given to another popup by then.
    static Popup* openInto(Popup*& slot, engine::Node* scene, int z);

    /// The popup's panel: a sprite of `picture`, `size` points, centred at `at` on the layer.
    engine::Sprite* addPanel(const char* picture, const engine::Size& size, const engine::Vec2& at);
    /// The panel, once added; null before, and after the popup has gone.
    engine::Sprite* panel() const { return panel_; }
    /// The dark layer the popup stands on; null once the popup has gone.
    PopupLayer* layer() const;

    /// Springs the panel open from the scale it has now (see springOpen).
    void springOpen();
    /// Springs the panel open from a tenth of its size.
    void springOpenFromSmall();
    /// Springs the panel shut, then removes the popup. The panel's buttons stop answering at once.
    void close();
    /// Springs the panel shut, then runs `then` (the popup stays until told otherwise).
    void shut(std::function<void()> then);
    /// Removes the popup with its layer now.
    void remove();
    /// Takes the panel away but leaves the popup open on its dark layer, for something else to
    /// stand on (the diamond shower, which removes the layer, and so the popup, when done).
    void removePanel();

    /// Removed with clean-up, whoever removed it: the opener is told.
    void cleanup() override;

  private:
    engine::Sprite* panel_ = nullptr;  // a child, retained by the tree
    RemovedCallback onRemoved_;
};
