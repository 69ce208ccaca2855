// The HUD bar of the double-diamond mode: "splash_progress_bar_out.png" 16u x 1u with the diamond
// icon and its "X 2" label, and a fill that runs down while landings pay double. Hidden until the
// mode starts; it pops in, doubles for 1001 ticks of 0.01 s (about ten seconds), and hides.
#pragma once

#include <functional>

#include "engine/render/sprite.h"

namespace engine {
class ProgressTimer;
}  // namespace engine

class DoubleDiamondBar : public engine::Sprite {
  public:
    /// Ticks of doubling at the start of the mode.
    static constexpr int kTicks = 1000;

    /// The hidden bar for a layout unit of `unit` points; the caller places it (centre, top - 5u).
    static DoubleDiamondBar* create(float unit) { return engine::create<DoubleDiamondBar>(unit); }

    DoubleDiamondBar() = default;
    using Sprite::init;
    /// Builds the bar, its icon, label and fill; false when a picture or the font is missing.
    bool init(float unit);

    /// Shows the bar at scale 0.01 and runs the mode: 0.5 s wait, pop-in to 1.2, 0.8, 1.0 (0.1 s
    /// each), fill 100 % and `onDoublingStarts` (the multiplier becomes 2), 1001 ticks of 0.01 s
    /// running the fill down, then the bar hides and `onDoublingEnds` (multiplier and streak
    /// back). Does nothing while the mode runs already.
    void start(std::function<void()> onDoublingStarts, std::function<void()> onDoublingEnds);
    /// Ends the mode at once, for a step change or a fall: actions stopped and the bar hidden.
    /// Neither callback runs; the caller puts the multiplier back itself.
    void stopAndHide();
    /// True from start() until the mode ends or is stopped.
    bool isActive() const { return active_; }
    /// Ticks of doubling left (doubleDiamondTicks).
    int ticksLeft() const { return ticksLeft_; }
    engine::ProgressTimer* fill() const { return fill_; }

  private:
    void tick();

    engine::ProgressTimer* fill_ = nullptr;  // a child, retained by the tree
    int ticksLeft_ = 0;
    bool active_ = false;
};
