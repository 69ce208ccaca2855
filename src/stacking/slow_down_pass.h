// The slow-down booster's pass: its picture slides in from the right, rests half a second in the
// middle and slides out to the left over the dark popup layer, which it is, and then removes
// itself and tells the round.
//
//   SlowDownPass::open(this, unit, visibleSize, [this] { slowDownPassOver(); });
#pragma once

#include <functional>

#include "engine/base/geometry.h"
#include "ui/popup_layer.h"

namespace engine {
class Node;
}  // namespace engine

class SlowDownPass : public PopupLayer {
  public:
    /// Opens the pass at z 20 of `scene`; `onOver` runs once it has removed itself.
    static SlowDownPass* open(engine::Node* scene, float unit, const engine::Size& visibleSize,
                              std::function<void()> onOver);

  private:
    void build(float unit, const engine::Size& visibleSize);

    std::function<void()> onOver_;
};
