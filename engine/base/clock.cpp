#include "engine/base/clock.h"

#include <atomic>
#include <chrono>

namespace engine {
namespace {
std::atomic<bool> manual{false};
std::atomic<int64_t> manualMicros{0};

int64_t systemMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t currentMicros() { return manual ? manualMicros.load() : systemMicros(); }
}  // namespace

double Clock::now() { return static_cast<double>(currentMicros()) / 1e6; }
int64_t Clock::nowSeconds() { return currentMicros() / 1000000; }

void Clock::setManual(double secondsSinceEpoch) {
    manualMicros = static_cast<int64_t>(secondsSinceEpoch * 1e6);
    manual = true;
}

void Clock::advance(double seconds) { manualMicros += static_cast<int64_t>(seconds * 1e6); }
void Clock::setReal() { manual = false; }
bool Clock::isManual() { return manual; }

}  // namespace engine
