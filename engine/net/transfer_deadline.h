// When a transfer is given up for a silent or slow peer: the clock both transfer loops keep for
// each transfer, the curl one and the browser's fetch one alike. Not a public header.
#pragma once

#include <chrono>
#include <string>

namespace engine::detail {

/// A transfer's time-outs and the times they count from, set by its loop as it hears the peer.
struct TransferTimes {
    using Clock = std::chrono::steady_clock;

    /// Starts the clock now.
    TransferTimes(long connectSeconds, long readSeconds)
        : connectTimeoutSeconds(connectSeconds), readTimeoutSeconds(readSeconds) {}

    long connectTimeoutSeconds;
    long readTimeoutSeconds;
    Clock::time_point started = Clock::now();
    bool connected = false;
    Clock::time_point lastHeard;  ///< connected, or the last thing heard since

    /// When the transfer must have ended: the connect time-out until connected, then the read
    /// time-out after the last thing heard, and never later than both time-outs from the start.
    Clock::time_point deadline() const;
    /// Why the transfer is ended at its deadline.
    std::string timeoutError() const;
};

}  // namespace engine::detail
