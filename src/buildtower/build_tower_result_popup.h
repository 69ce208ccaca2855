// The build-tower round's result popup: the building's picture on its paper, its name, the
// floors and people it got, and the one button that hands it to the city map. The popup is its
// own popup layer and removes itself once its panel has shrunk away.
//
//   BuildTowerResultPopup::open(this, unit, visibleSize, {towerId(), floors, people}, {...});
#pragma once

#include <functional>

#include "engine/base/geometry.h"
#include "ui/popup_layer.h"

namespace engine {
class Node;
}  // namespace engine

class BuildTowerResultPopup : public PopupLayer {
  public:
    /// What the round built.
    struct Result {
        int towerId = 0;
        int floorsBuilt = 0;
        int populationEarned = 0;
    };
    struct Callbacks {
        /// The add-to-city button was pressed; the panel starts shrinking.
        std::function<void()> onAddPressed;
        /// The panel has shrunk away and the popup has removed itself.
        std::function<void()> onGone;
    };

    /// Opens the popup at z 20 of `scene`, centred on the middle of `visibleSize`.
    static BuildTowerResultPopup* open(engine::Node* scene, float unit,
                                       const engine::Size& visibleSize, const Result& result,
                                       Callbacks callbacks);

  private:
    void build(float unit, const engine::Size& visibleSize, const Result& result);
    void addToCity(engine::Node* panel);

    Callbacks callbacks_;
};
