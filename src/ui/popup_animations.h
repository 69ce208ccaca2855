// How the game's popups open and shut, named once: a panel pops in or springs open, shrinks away
// or springs shut, each a few scale steps eased linearly, then a callback runs; and the dark
// layer every popup stands on, laid over the visible area of the scene.
//
//   PopupLayer* layer = openPopupLayer(scene);
//   layer->addChild(panel);
//   runPopIn(panel);
//   ... runShrink(panel, [layer] { layer->removeAllChildren(); layer->removeFromParent(); });
#pragma once

#include <functional>
#include <vector>

#include "ui/popup_layer.h"

namespace engine {
class Node;
}  // namespace engine

/// One step of a springy scale: reach `scale` in `seconds`.
struct ScaleStep {
    float scale;
    float seconds;
};

/// Scales `node` through `steps` from its current scale, then calls `done` (when given).
void runScaleSteps(engine::Node* node, std::vector<ScaleStep> steps,
                   std::function<void()> done = {});
/// Pops a panel in: from 0.1 to 1.3 (0.3 s), 0.8 (0.1 s), 1.0 (0.05 s).
void runPopIn(engine::Node* panel, std::function<void()> done = {});
/// Shrinks a panel away: to 0.8 (0.1 s), 1.3 (0.1 s), 0.1 (0.3 s), then `done`.
void runShrink(engine::Node* panel, std::function<void()> done);
/// Springs a panel open from its current scale: to 1.2 (0.2 s), 0.9 (0.2 s) and 1.0 (0.1 s).
void springOpen(engine::Node* panel);
/// Springs a panel shut: to 0.9 (0.1 s), 1.2 (0.1 s) and 0.5 (0.2 s), then runs `then`. Its
/// buttons stop answering at once, so a second tap during the animation does nothing.
void springShut(engine::Node* panel, std::function<void()> then);
/// Disables every button in the subtree of `node`.
void disableButtons(engine::Node* node);
/// A popup layer over the visible area, added to `scene` at `z`.
PopupLayer* openPopupLayer(engine::Node* scene, int z = 20);
/// Lays `layer` (a popup that is its own layer, or none) over the visible area and adds it to
/// `scene` at `z`; returns it.
PopupLayer* placePopupLayer(PopupLayer* layer, engine::Node* scene, int z = 20);
