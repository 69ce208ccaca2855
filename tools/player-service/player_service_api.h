// The eight endpoints of the player service, as the game calls them. Every answer is HTTP 200
// with the envelope {"code", "message", "payload"}; only "code" 200 is a success. Signed
// requests whose digest does not match answer 401 and change nothing.
#pragma once

#include <httplib.h>

#include <array>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "player_store.h"
#include "service/service_settings.h"

class PlayerServiceApi {
  public:
    PlayerServiceApi(PlayerStore& store, const std::array<std::string, kSaltCount>& salts,
                     std::vector<std::string> countryCodes);

    /// Adds the endpoints to `server`.
    void install(httplib::Server& server);

  private:
    struct Answer;
    Answer registry(const std::string& body);
    Answer confirm(const std::string& body);
    Answer getPlayer(const httplib::Request& request);
    Answer selfUpdate(const std::string& body);
    Answer submitRecords(const std::string& body);
    Answer leaderboardRecords(const httplib::Request& request);
    Answer ping(const std::string& body);
    Answer getPlayerRecord(const httplib::Request& request);
    /// The caller's entry (rank 0 and value 0 while unranked); the player must exist.
    RankedEntry ownEntry(const StoredPlayer& player, int leaderboardId);

    PlayerStore& store_;
    std::array<std::string, kSaltCount> salts_;
    std::vector<std::string> countryCodes_;
    std::mutex randomMutex_;
    std::mt19937 random_;
};
