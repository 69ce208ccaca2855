/*
 * Keeps one time for the whole process, in seconds since the epoch: the system clock plus an
 * offset, or a manual time that moves only when told to. Both readers go through currentMicros and
 * so follow the same mode.
 */
#include "engine/base/clock.h"

#include <atomic>
#include <chrono>

namespace engine {
namespace {
std::atomic<bool> manual{false};
// Manual time keeps fractions of a microsecond, so that many small steps add up exactly.
std::atomic<double> manualSeconds{0.0};
std::atomic<int64_t> realOffsetMicros{0};

int64_t systemMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t currentMicros() {
    return manual ? static_cast<int64_t>(manualSeconds.load() * 1e6)
                  : systemMicros() + realOffsetMicros.load();
}
}  // namespace

double Clock::now() {
    return static_cast<double>(currentMicros()) / 1e6;
}
int64_t Clock::nowSeconds() {
    return currentMicros() / 1000000;
}

void Clock::setManual(double secondsSinceEpoch) {
    // Stored before the mode switches, so a thread that sees manual mode also sees the new time.
    manualSeconds = secondsSinceEpoch;
    manual = true;
}

void Clock::advance(double seconds) {
    double current = manualSeconds.load();
    // A failed exchange reloads current, so steps added by two threads at once both count.
    while (!manualSeconds.compare_exchange_weak(current, current + seconds)) {
    }
}
void Clock::setReal() {
    manual = false;
}
void Clock::setRealOffset(double seconds) {
    realOffsetMicros = static_cast<int64_t>(seconds * 1e6);
}

bool Clock::isManual() {
    return manual;
}

}  // namespace engine
