// Believable neighbours for local play and screen tests: a fresh database can be filled with
// confirmed players, each with a nickname, an avatar, a country and a value on both leaderboards,
// so that every leaderboard page is full. The same count always gives the same players.
#pragma once

#include <string>
#include <vector>

#include "player_store.h"

/// The most players one seeding adds.
constexpr int kMaxSeededPlayers = 1000;

/// Adds `count` players to a store that holds none yet; a store that already has players is left
/// as it is (a restarted service keeps its people). False with `error` filled on a storage failure.
bool seedDemoPlayers(PlayerStore& store, int count, const std::vector<std::string>& countries,
                     std::string& error);
