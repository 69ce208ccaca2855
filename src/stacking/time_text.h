// The "mm:ss" text of the reward timers.
#pragma once

#include <string>

/// "0", the minutes, ":" and the seconds in two digits: 125 gives "02:05", 9 gives "00:09".
std::string buildStrTimeFromLong(long seconds);
