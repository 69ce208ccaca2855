/*
 * Checks a table of second counts against their minute and second text: 125 is 2 minutes and 5
 * seconds, so 02:05.
 */
#include "stacking/time_text.h"

#include <gtest/gtest.h>

namespace {

TEST(TimeTextTest, MinutesAndTwoDigitSeconds) {
    struct Case {
        long seconds;
        const char* text;
    };
    const Case cases[] = {
        {125, "02:05"}, {300, "05:00"}, {9, "00:09"}, {59, "00:59"},
        {120, "02:00"}, {60, "01:00"},  {1, "00:01"}, {299, "04:59"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(buildStrTimeFromLong(c.seconds), c.text) << c.seconds;
    }
}

}  // namespace
