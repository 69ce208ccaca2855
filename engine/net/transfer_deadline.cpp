/*
 * Computes when a transfer must end and, once that time has passed, words the reason.
 */
#include "engine/net/transfer_deadline.h"

#include <algorithm>

namespace engine::detail {

TransferTimes::Clock::time_point TransferTimes::deadline() const {
    const std::chrono::seconds connect(connectTimeoutSeconds);
    const std::chrono::seconds read(readTimeoutSeconds);
    const Clock::time_point phase = connected ? lastHeard + read : started + connect;
    // With time-outs of 10 s and 30 s, a peer last heard at 35 s is cut off at 40 s, not 65 s.
    return std::min(phase, started + connect + read);
}

std::string TransferTimes::timeoutError() const {
    if (!connected) {
        return "not connected within " + std::to_string(connectTimeoutSeconds) + " s";
    }
    // Tested before the overall limit, so silence is the reason given when both have run out.
    if (Clock::now() >= lastHeard + std::chrono::seconds(readTimeoutSeconds)) {
        return "nothing received for " + std::to_string(readTimeoutSeconds) + " s";
    }
    return "no whole answer within " + std::to_string(connectTimeoutSeconds + readTimeoutSeconds) +
           " s";
}

}  // namespace engine::detail
