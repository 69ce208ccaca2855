// A popup of the game's scenes as one object: it is the dark popup layer over the visible area,
// holds what the popup shows (usually one panel), springs it open and shut, and removes itself.
// Whoever opens it keeps the pointer it returns and forgets it in the on-removed callback, which
// runs once, whichever way the popup goes. The round's popups derive from it and open with
// openAs<T>().
//
//   Popup::openInto(popup_, this, 20);  // popup_ is cleared when the popup goes
//   engine::Sprite* panel = popup_->addPanel("confirm_popup_panel.png", {16.f * u, 12.f * u},
//                                            layout.localCentre());
//   addPanelButton(panel, ..., [this] { popup_->close(); });
//   popup_->springOpenFromSmall();
//
// The popup goes when it is removed with clean-up: by itself, by the diamond shower it is handed
// to as a layer, or with the scene.
#pragma once

#include <functional>
#include <utility>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "ui/popup_animations.h"
#include "ui/popup_layer.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class Popup : public PopupLayer {
  public:
    Popup() = default;

    /// Told which popup has gone, once.
    using RemovedCallback = std::function<void(Popup* gone)>;

    /// A popup with nothing on it yet, laid over the visible area of `scene` at `z`;
    /// `onRemoved` runs once the popup has gone.
    static Popup* open(engine::Node* scene, int z, RemovedCallback onRemoved = {});
    /// As open(), with `slot` (the opener's "popup open now") set to the popup and cleared when
    /// it goes, unless the slot has been given to another popup by then.
    static Popup* openInto(Popup*& slot, engine::Node* scene, int z);
    /// A popup of kind `P` (one deriving from Popup) laid over the visible area of `scene` at
    /// `z`, then handed to `fill` to be built; null when it cannot be made.
    template <typename P, typename Fill>
    static P* openAs(engine::Node* scene, int z, Fill fill) {
        auto* popup = static_cast<P*>(placePopupLayer(engine::create<P>(), scene, z));
        if (popup != nullptr) {
            fill(popup);
        }
        return popup;
    }

    /// The popup's panel: a sprite of `picture`, `size` points, centred at `at` on the layer.
    engine::Sprite* addPanel(const char* picture, const engine::Size& size, const engine::Vec2& at);
    /// As addPanel(), a panel with no picture of its own, only what is put on it.
    engine::Sprite* addPanel(const engine::Size& size, const engine::Vec2& at);
    /// The panel, once added; null before, and after the popup has gone.
    engine::Sprite* panel() const { return panel_; }
    /// The dark layer the popup is, for something else to stand on once the panel has gone.
    PopupLayer* layer() { return this; }

    /// Springs the panel open from the scale it has now (see springOpen).
    void springOpen();
    /// Springs the panel open from a tenth of its size.
    void springOpenFromSmall();
    /// Springs the panel shut, then removes the popup. The panel's buttons stop answering at once.
    void close();
    /// Springs the panel shut, then runs `then` (the popup stays until told otherwise).
    void shut(std::function<void()> then);
    /// Removes the popup now. The popup may go with it: nothing of it is touched afterwards.
    void remove();
    /// Takes the panel away but leaves the dark popup open, for something else to stand on (the
    /// diamond shower, which removes the layer, that is the popup, when done).
    void removePanel();

    /// Removed with clean-up, whoever removed it: the opener is told.
    void cleanup() override;

  private:
    engine::Sprite* placePanel(engine::Sprite* panel, const engine::Size& size,
                               const engine::Vec2& at);

    engine::Sprite* panel_ = nullptr;  // a child, retained by the tree
    RemovedCallback onRemoved_;
};
