// The countdown of a timed reward (free diamonds, lucky wheel): a timer label that ticks once a
// second against the store time from which the reward is available, and the HUD button it
// enables when that time comes. "Now" is the engine clock.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {
class Button;
class Label;
}  // namespace engine

/// Disables `button`; if `readyTime` has come, shows "ready" and enables it at once. Otherwise
/// `label` ticks once a second (keeping its text until the first tick) with the time left, and at
/// the tick that finds less than a second left shows "ready", stops and enables the button, then
/// calls `onReady`. Running it again replaces the label's previous countdown; the ticking belongs
/// to the label and ends with it.
void runRewardCountdown(engine::Label* label, engine::Button* button, int64_t readyTime,
                        std::function<void()> onReady = {});
