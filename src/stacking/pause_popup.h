// The round's pause popup: home, sound, music and back in a row across the middle of the screen.
// The popup is its own popup layer; sound and music switch themselves, home and back are the
// round's to answer, and the popup removes itself when closed.
//
//   pausePopup_ = PausePopup::open(this, unit, visibleSize, {[this] { goHome(); }, ...});
#pragma once

#include <functional>

#include "engine/base/geometry.h"
#include "ui/popup_layer.h"

namespace engine {
class Node;
}  // namespace engine

class PausePopup : public PopupLayer {
  public:
    struct Callbacks {
        /// The home button: the popup has closed; the round leaves for the menu.
        std::function<void()> onHome;
        /// The popup has closed (back button, home button or close()).
        std::function<void()> onClosed;
    };

    /// Opens the popup at z 20 of `scene`; its buttons are 3 units wide at the height of the
    /// middle of `visibleSize`.
    static PausePopup* open(engine::Node* scene, float unit, const engine::Size& visibleSize,
                            Callbacks callbacks);
    /// Removes the popup with its buttons at once.
    void close();

  private:
    void build(float unit, const engine::Size& visibleSize);
    void switchSound();
    void switchMusic();

    Callbacks callbacks_;
};
