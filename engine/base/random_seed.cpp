/*
 * Supplies a seed from the current second, so calls within one second agree, or the fixed one
 * while set.
 */
#include "engine/base/random_seed.h"

#include <ctime>

namespace engine {
namespace {
bool fixed = false;
unsigned int fixedSeed = 0;
}  // namespace

unsigned int randomSeedForNow() {
    return fixed ? fixedSeed : static_cast<unsigned int>(std::time(nullptr));
}

void setFixedRandomSeed(unsigned int seed) {
    fixed = true;
    fixedSeed = seed;
}

void clearFixedRandomSeed() {
    fixed = false;
}

}  // namespace engine
