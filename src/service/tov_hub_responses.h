// Reading the player service's answers. Each answer is an object {"code", "message", "payload"};
// only "code" 200 is a success. Inside the payload a missing or mistyped member reads as 0, false
// or empty. Any text at all may arrive here: none of these functions fails on malformed input.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "service/player_identity_models.h"
#include "service/player_records.h"

/// Each gives the filled model on "code" 200, nothing otherwise.
std::optional<PlayerRegistryResponseModel> parseRegistryResponse(const std::string& body);
std::optional<PlayerRegistryConfirmResponseModel> parseConfirmResponse(const std::string& body);
std::optional<PlayerDetailModel> parsePlayerDetailResponse(const std::string& body);
std::optional<PlayerUpdateResponseModel> parseUpdatePlayerResponse(const std::string& body);
std::optional<std::vector<GamePlayerRecord>> parseLeaderboardRecordsResponse(
    const std::string& body);
std::optional<GamePlayerRecord> parseGetPlayerRecordResponse(const std::string& body);
