/*
 * Fills an empty store with generated players, drawing looks and leaderboard values from one
 * seeded generator, so an added or reordered draw changes every later player.
 */
#include "demo_players.h"

#include <random>

namespace {

// Fixed, so a seeded service looks the same on every machine and in every screenshot.
constexpr std::mt19937::result_type kSeed = 20240611;

}  // namespace

bool seedDemoPlayers(PlayerStore& store, int count, const std::vector<std::string>& countries,
                     std::string& error) {
    const int stored = store.playerCount();
    // A negative count means the query failed, which must not pass for an empty store.
    if (stored < 0) {
        error = "cannot count the stored players";
        return false;
    }
    if (stored > 0) {
        return true;
    }
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> bestScore(40, 2400);
    std::uniform_int_distribution<int> population(120, 48000);
    for (int i = 0; i < count; ++i) {
        const auto id = store.addPlayer(makeNewPlayerLook(random, countries));
        if (!id || !store.confirmPlayer(*id) ||
            !store.submitValues(*id, {{kLeaderboardIds[0], bestScore(random)},
                                      {kLeaderboardIds[1], population(random)}})) {
            error = "cannot store the seeded players";
            return false;
        }
    }
    return true;
}
