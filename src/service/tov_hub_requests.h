// How each request to the player service is framed: method, URL with its query, the one header
// and the JSON body, with the signed members already filled in. Pure functions of the settings
// and the arguments, so the client only has to send what they return.
#pragma once

#include <string>
#include <vector>

#include "engine/net/http_client.h"
#include "service/avatar_record.h"
#include "service/player_records.h"
#include "service/service_settings.h"

struct TovHubRequest {
    engine::HttpRequest::Type method = engine::HttpRequest::Type::GET;
    std::string url;
    std::vector<std::string> headers;
    std::string body;  ///< empty for GET
};

constexpr int TOVHUB_GAME_ID = 8;
constexpr int TOVHUB_PLATFORM = 2;

/// Which of the 100 salts signs requests for this player; 0 to 99 for any id.
int saltIndexForPlayer(int playerId);

TovHubRequest buildRegistryRequest(const ServiceSettings& settings);
TovHubRequest buildConfirmRequest(const ServiceSettings& settings, int playerId);
TovHubRequest buildPlayerDetailRequest(const ServiceSettings& settings, int playerId);
TovHubRequest buildUpdatePlayerRequest(const ServiceSettings& settings, int playerId,
                                       const Avatar& avatar, const std::string& nickName);
TovHubRequest buildSubmitRecordsRequest(const ServiceSettings& settings, int playerId,
                                        const std::vector<PlayerRecord>& records);
TovHubRequest buildLeaderboardRecordsRequest(const ServiceSettings& settings, int leaderboardId,
                                             int pageSize, int playerId);
TovHubRequest buildPingRequest(const ServiceSettings& settings, int playerId);
TovHubRequest buildGetPlayerRecordRequest(const ServiceSettings& settings, int playerId,
                                          int leaderboardId);
