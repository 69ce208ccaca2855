// The round's pause popup: home, sound, music and back in a row across the middle of the screen.
// Sound and music switch themselves, home and back are the round's to answer, and the popup
// removes itself at once when closed.
//
//   pausePopup_ = PausePopup::open(this, unit, visibleSize, {[this] { goHome(); }, ...});
#pragma once

#include <functional>

#include "engine/base/geometry.h"
#include "ui/popup.h"

namespace engine {
class Node;
}  // namespace engine

class PausePopup : public Popup {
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
    /// Removes the popup with its buttons at once, then tells the round.
    void close();

  private:
    void build(float unit, const engine::Size& visibleSize);
    void switchSound();
    void switchMusic();

    Callbacks callbacks_;
};
