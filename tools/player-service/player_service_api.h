// The eight endpoints of the player service, as the game calls them. Every answer is HTTP 200
// with the envelope {"code", "message", "payload"}; only "code" 200 is a success. Signed
// requests whose digest does not match answer 401 and change nothing. A body past
// kMaxRequestBytes, however it is framed, is refused with HTTP 413 and a form with HTTP 415,
// the connection closed on either without reading the rest; an upload to any other path is
// answered 404 the same way.
#pragma once

#include <httplib.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "player_store.h"
#include "service/service_settings.h"

class PlayerServiceApi {
  public:
    /// The largest request body taken in; the game's largest is far below it.
    static constexpr std::size_t kMaxRequestBytes = std::size_t{64} * 1024;

    PlayerServiceApi(PlayerStore& store, const std::array<std::string, kSaltCount>& salts,
                     std::vector<std::string> countryCodes);

    /// Submissions wait this long before they are stored (a slow service, for tests).
    void setSubmitDelay(std::chrono::milliseconds delay) { submitDelay_ = delay; }
    /// Adds the endpoints and the request limit to `server`.
    void install(httplib::Server& server);
    /// The envelope answering `method` ("GET" or "POST") on `path` with the given query
    /// parameters and body, as the server would send it; nothing when no endpoint is there.
    std::optional<std::string> answer(const std::string& method, const std::string& path,
                                      const httplib::Params& params, const std::string& body);

  private:
    struct Answer;
    /// Every endpoint takes the query parameters and the body; each uses one of them.
    using Handler = Answer (PlayerServiceApi::*)(const httplib::Params&, const std::string&);
    struct Route {
        const char* method;
        const char* path;
        Handler handler;
    };
    static const std::array<Route, 8> kRoutes;

    Answer registry(const httplib::Params&, const std::string& body);
    Answer confirm(const httplib::Params&, const std::string& body);
    Answer getPlayer(const httplib::Params& params, const std::string&);
    Answer selfUpdate(const httplib::Params&, const std::string& body);
    Answer submitRecords(const httplib::Params&, const std::string& body);
    Answer leaderboardRecords(const httplib::Params& params, const std::string&);
    Answer ping(const httplib::Params&, const std::string& body);
    Answer getPlayerRecord(const httplib::Params& params, const std::string&);
    /// The caller's entry (rank 0 and value 0 while unranked); the player must exist.
    RankedEntry ownEntry(const StoredPlayer& player, int leaderboardId);

    PlayerStore& store_;
    std::array<std::string, kSaltCount> salts_;
    std::vector<std::string> countryCodes_;
    std::mutex randomMutex_;
    std::mt19937 random_;
    std::chrono::milliseconds submitDelay_{0};
};
