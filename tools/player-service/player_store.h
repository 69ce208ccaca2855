// The service's SQLite file: players with their profile and confirmation, and each player's
// best value per leaderboard. One connection, used by one request at a time.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "player_profile.h"

/// The leaderboards the service keeps: the best quick-game score, then the city's population.
constexpr int kLeaderboardIds[] = {17, 18};

struct StoredPlayer {
    int id = 0;
    std::string nickName;
    PlayerAvatar avatar;
    std::string country;
    bool confirmed = false;
};

struct BestValue {
    int leaderboardId = 0;
    int value = 0;
};

/// One entry of a leaderboard, with the place it holds.
struct RankedEntry {
    int playerId = 0;
    int rank = 0;
    int value = 0;
    std::string nickName;
    PlayerAvatar avatar;
    std::string country;
};

class PlayerStore {
  public:
    PlayerStore() = default;
    ~PlayerStore();
    PlayerStore(const PlayerStore&) = delete;
    PlayerStore& operator=(const PlayerStore&) = delete;

    /// Opens (creating if needed) the database file; false with `error` filled on failure.
    bool open(const std::string& path, std::string& error);

    /// The new player's id, or nothing on failure.
    std::optional<int> addPlayer(const NewPlayerLook& look);
    std::optional<StoredPlayer> findPlayer(int id);
    /// How many players are stored; -1 when the count cannot be read.
    int playerCount();
    bool confirmPlayer(int id);
    bool updateProfile(int id, const std::string& nickName, const PlayerAvatar& avatar);
    bool notePing(int id, std::int64_t unixTime);
    /// Keeps the higher of the stored and the given value per leaderboard, all or nothing.
    bool submitValues(int playerId, const std::vector<BestValue>& values);
    std::vector<BestValue> bestValues(int playerId);
    /// The first `count` entries, best value first; equal values rank by who reached them first.
    std::vector<RankedEntry> topEntries(int leaderboardId, int count);
    /// The player's entry with its rank, or nothing when the player has no value there.
    std::optional<RankedEntry> entryOf(int playerId, int leaderboardId);

  private:
    class Statement;
    bool exec(const char* sql);
    std::vector<RankedEntry> ranked(int leaderboardId, std::optional<int> playerId, int count);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};
