// How the service screens read a place on a leaderboard.
#pragma once

/// A place the player holds: the service gives 0 to a player with no value there yet.
inline bool isRanked(int rank) {
    return rank >= 1;
}
