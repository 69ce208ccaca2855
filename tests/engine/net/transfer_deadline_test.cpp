/*
 * Checks the deadline and the error text that TransferTimes derives from its start, connected flag
 * and last-heard time, using a table of three cases set against one fixed clock reading.
 */
#include "engine/net/transfer_deadline.h"

#include <gtest/gtest.h>

namespace {

using engine::detail::TransferTimes;
using Clock = TransferTimes::Clock;
using std::chrono::milliseconds;

// Connect 3 s, read 2 s: no transfer outlives 5 s from its start.
TEST(TransferTimesTest, DeadlineAndReasonFollowWhatWasHeard) {
    const Clock::time_point now = Clock::now();
    struct Case {
        const char* what;
        milliseconds startedAgo;
        bool connected;
        milliseconds heardAgo;
        // Counted from the start: last heard 1 s in plus the 2 s read limit gives 3 s, while last
        // heard 4.5 s in would give 6.5 s and is cut to the 5 s cap.
        milliseconds deadlineFromStart;
        const char* error;
    } cases[] = {
        {"never connected", milliseconds(4000), false, milliseconds(0), milliseconds(3000),
         "not connected within 3 s"},
        {"silent since connecting", milliseconds(5000), true, milliseconds(4000),
         milliseconds(3000), "nothing received for 2 s"},
        {"still trickling at the cap", milliseconds(5000), true, milliseconds(500),
         milliseconds(5000), "no whole answer within 5 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TransferTimes times(3, 2);
        times.started = now - c.startedAgo;
        times.connected = c.connected;
        times.lastHeard = now - c.heardAgo;
        EXPECT_EQ(times.deadline(), times.started + c.deadlineFromStart);
        EXPECT_EQ(times.timeoutError(), c.error);
    }
}

}  // namespace
