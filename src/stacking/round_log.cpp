#include "stacking/round_log.h"

RoundLog& RoundLog::current() {
    static RoundLog log;
    return log;
}

RoundLog& RoundLog::startNew() {
    RoundLog& log = current();
    log = RoundLog();
    return log;
}
