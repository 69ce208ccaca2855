// The paid boosters of the HUD's bottom bar, one row each: its button, what it costs first, what
// each purchase adds to the price, and what it does. The round keeps each booster's current price
// and sells them all through buyBooster.
#pragma once

#include <array>
#include <cstddef>

class StackingRoundScene;

struct BoosterRow {
    const char* buttonName;
    const char* picture;
    /// The button's x on the bar, in quarters of a side section.
    float xQuarters;
    int firstPrice;
    int priceStep;
    /// True while the booster bought last is still at work: it is not sold again until then.
    bool (StackingRoundScene::*inUse)() const;
    /// What the booster does once paid for.
    void (StackingRoundScene::*effect)();
};

constexpr std::size_t kTargetBooster = 0;
constexpr std::size_t kSlowDownBooster = 1;
constexpr std::size_t kBoosterCount = 2;

/// The boosters, in the order of their buttons from the left.
const std::array<BoosterRow, kBoosterCount>& boosterTable();
