// Results of the player identity requests: registration, confirmation, reading and changing the
// profile. A failed request delivers a default-constructed model (zeros and empty texts).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "service/avatar_record.h"
#include "service/player_records.h"

struct PlayerRegistryResponseModel {
    int32_t playerId = 0;
    std::string nickName;
    Avatar avatar;
};

struct PlayerRegistryConfirmResponseModel {
    int32_t playerId = 0;
    /// Only each record's player and leaderboard ids are sent back; values stay 0.
    std::vector<PlayerRecord> playerRecords;
};

struct PlayerDetailModel {
    int32_t id = 0;
    std::string nickName;
    Avatar avatar;
};

struct PlayerUpdateResponseModel {
    int32_t id = 0;
    std::string nickName;
    Avatar avatar;  ///< not sent back by the service; always zeros
};
