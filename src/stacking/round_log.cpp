/*
 * Holds two process-wide logs and shifts one into the other when a round starts.
 */
#include "stacking/round_log.h"

#include <utility>

RoundLog& RoundLog::current() {
    static RoundLog log;
    return log;
}

RoundLog& RoundLog::previous() {
    static RoundLog log;
    return log;
}

RoundLog& RoundLog::startNew() {
    RoundLog& log = current();
    // Read before the reset below, which puts the number back to 0.
    const int next = log.number + 1;
    previous() = std::move(log);
    log = RoundLog();
    log.number = next;
    return log;
}
