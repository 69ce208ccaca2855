// Leaderboard values: what the game submits (`PlayerRecord`) and one entry as the service
// reports it (`GamePlayerRecord`). Plain values, copied freely.
#pragma once

#include <cstdint>
#include <string>

#include "service/avatar_record.h"

struct PlayerRecord {
    int32_t playerId = 0;  ///< ignored: submissions always carry the client's own player id
    int32_t leaderboardId = 0;
    int32_t value = 0;
};

struct GamePlayerRecord {
    int32_t rank = 0;  ///< 1 for the best
    std::string nickName;
    Avatar avatar;
    int32_t value = 0;
    std::string country;  ///< names the flag picture shown beside the entry
    bool isMine = false;  ///< the local player's own entry
};
