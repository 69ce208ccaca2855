// The one clock behind every "now" of the game (store timers, daily income). Real time by
// default; tests and the headless driver switch it to manual time that they set and advance.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
  public:
    /// Seconds since the Unix epoch, with microsecond resolution.
    static double now();
    /// Whole seconds since the Unix epoch (microseconds / 1,000,000, truncated).
    static int64_t nowSeconds();

    /// Freezes the clock at `secondsSinceEpoch`; it then moves only through advance().
    static void setManual(double secondsSinceEpoch);
    static void advance(double seconds);
    /// Back to the system clock.
    static void setReal();
    /// Moves the system clock's "now" by `seconds` (a player's device set ahead, or a demo of
    /// tomorrow's rewards); 0 by default. Manual time is set and moved on its own.
    static void setRealOffset(double seconds);
    static bool isManual();
};

}  // namespace engine
