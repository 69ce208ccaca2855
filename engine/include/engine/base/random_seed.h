// The seed a scene gives the C library's rand() when it starts: the time, as on a phone, unless
// the program fixed one for a repeatable run (a demo, a test, a benchmark).
#pragma once

namespace engine {

/// The seed to pass to srand() now: the fixed one if set, else the current time.
unsigned int randomSeedForNow();
/// Every later randomSeedForNow() returns `seed`.
void setFixedRandomSeed(unsigned int seed);
/// Back to time-based seeds.
void clearFixedRandomSeed();

}  // namespace engine
