/*
 * Formats a second count by dividing off minutes and padding the remainder.
 */
#include "stacking/time_text.h"

std::string buildStrTimeFromLong(long seconds) {
    const long rest = seconds % 60;
    return "0" + std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}
