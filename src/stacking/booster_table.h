// The paid boosters of the HUD's bottom bar, one row each: its button, what it costs first, what
// each purchase adds to the price, and what it does. The round keeps each booster's current price,
// sells them all through buyBooster and carries out their effects (BoosterEffects).
#pragma once

#include <array>
#include <cstddef>

/// What the boosters do, carried out by the round that sells them.
class BoosterEffects {
  public:
    /// The target booster's guide is shown.
    virtual bool aimingGuideShown() const = 0;
    /// The target booster: a blinking red line from the tower's top floor up to the crane.
    virtual void showAimingGuide() = 0;
    /// The slow-down pass is crossing the screen.
    virtual bool slowDownPassShown() const = 0;
    /// The slow-down booster: the crane waits off the left edge at its level's first speed while
    /// the pass crosses the screen, then sweeps again.
    virtual void startSlowDownPass() = 0;

  protected:
    ~BoosterEffects() = default;
};

struct BoosterRow {
    const char* buttonName;
    const char* picture;
    /// The button's x on the bar, in quarters of a side section.
    float xQuarters;
    int firstPrice;
    int priceStep;
    /// True while the booster bought last is still at work: it is not sold again until then.
    bool (BoosterEffects::*inUse)() const;
    /// What the booster does once paid for.
    void (BoosterEffects::*effect)();
};

constexpr std::size_t kTargetBooster = 0;
constexpr std::size_t kSlowDownBooster = 1;
constexpr std::size_t kBoosterCount = 2;

/// The boosters, in the order of their buttons from the left.
const std::array<BoosterRow, kBoosterCount>& boosterTable();
