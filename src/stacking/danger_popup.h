// The danger popup after a fall: the title, a dial that empties over five seconds and the continue
// button that pays for a rewarded video. It pops in, counts 501 ticks of 0.01 s and shrinks
// away; the popup is its own popup layer and removes itself when it closes.
//
//   DangerPopup::open(this, unit, visibleSize, dangerCountdown, {onContinue, onTimeOut});
#pragma once

#include <functional>

#include "engine/base/geometry.h"
#include "ui/popup_layer.h"

namespace engine {
class Node;
class ProgressTimer;
}  // namespace engine

class DangerPopup : public PopupLayer {
  public:
    struct Callbacks {
        /// The continue button was pressed and the panel has shrunk away: the popup is closed.
        std::function<void()> onContinue;
        /// The countdown ran out and the panel has shrunk away: the popup is closed.
        std::function<void()> onTimeOut;
    };

    /// Opens the popup at z 20 of `scene`, centred on the middle of `visibleSize`. `countdown`
    /// (the round's, which outlives the popup) is set to 500 and counted down once a tick.
    static DangerPopup* open(engine::Node* scene, float unit, const engine::Size& visibleSize,
                             int& countdown, Callbacks callbacks);

  private:
    void build(float unit, const engine::Size& visibleSize);
    void tick(engine::ProgressTimer* indicator);
    /// Removes the popup with its panel, then runs `then`.
    void closeThen(std::function<void()> then);

    Callbacks callbacks_;
    int* countdown_ = nullptr;
};
