// The quick game's game-over popup: the round's score, half its diamonds as the reward, the
// button that doubles it for a rewarded video and the close button. The popup is its own popup
// layer; once the reward is claimed its panel shrinks away and the layer is handed over for the
// diamond shower.
//
//   gameOverPopup_ = GameOverPopup::open(this, unit, visibleSize, score, reward, loaded, {...});
//   gameOverPopup_->shrinkAway([this](PopupLayer* layer) { /* shower on layer */ });
#pragma once

#include <functional>

#include "engine/base/geometry.h"
#include "ui/popup_layer.h"

namespace engine {
class Button;
class Node;
class Sprite;
}  // namespace engine

class GameOverPopup : public PopupLayer {
  public:
    struct Callbacks {
        /// The double button was pressed (the close button is hidden and the double button off).
        std::function<void()> onDoublePressed;
        /// The close button was pressed.
        std::function<void()> onClosePressed;
    };

    /// Opens the popup at z 20 of `scene`, centred on the middle of `visibleSize`, showing
    /// `score` and "+ `reward`", and pops it in. Without a loaded video the double button stays
    /// off with the loading indicator.
    static GameOverPopup* open(engine::Node* scene, float unit, const engine::Size& visibleSize,
                               int score, int reward, bool videoLoaded, Callbacks callbacks);

    /// The close button goes off and the panel shrinks away; `then` gets this layer, which the
    /// popup no longer touches.
    void shrinkAway(std::function<void(PopupLayer* layer)> then);

  private:
    void build(float unit, const engine::Size& visibleSize, int score, int reward,
               bool videoLoaded);
    void pressDouble();

    Callbacks callbacks_;
    engine::Sprite* panel_ = nullptr;  // children, retained by the tree
    engine::Button* closeButton_ = nullptr;
    engine::Button* doubleButton_ = nullptr;
};
