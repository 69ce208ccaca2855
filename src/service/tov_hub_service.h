// The client of the online player service: the local player's identity, every request the game
// makes, and delivery of each answer to its callback or to the current listener, always on the
// main thread. Created on first use and never destroyed. Until it holds valid deployment
// settings (configure(), or the file named by STACKVALE_SERVICE_SETTINGS) every request fails.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "service/avatar_record.h"
#include "service/player_identity_models.h"
#include "service/player_records.h"
#include "service/service_settings.h"
#include "service/tov_hub_requests.h"
#include "service/tov_hub_service_listener.h"

class TovHubService {
  public:
    static TovHubService* GetInstance();

    /// Base address, salts and CA file of the deployed service; invalid settings disable it.
    void configure(const ServiceSettings& settings);

    /// Owns the listener from now on; one installed before is dropped, not deleted.
    void setListener(TovHubServiceListener* listener);
    /// Deletes the current listener; later leaderboard and record results go nowhere.
    void removeListener();
    /// The listener installed now, or none.
    TovHubServiceListener* getListener() const { return listener_; }
    /// How many times the listener has been set or removed, so a registration can tell whether
    /// its listener is still the one installed (service/service_listener_registration.h).
    std::uint64_t listenerChanges() const { return listenerChanges_; }

    /// Loads the stored player id; true when the service has confirmed this player.
    bool getServiceStatus();
    /// Registers and confirms as needed; the callback gets true once the player is confirmed.
    /// An already confirmed player is reported at once, before this returns.
    void processInitTOVHService(std::function<void(bool)> callback);

    void requestRegistryPlayer(std::function<void(bool, PlayerRegistryResponseModel)> callback);
    void requestConfirmPlayer(
        int playerId, std::function<void(bool, PlayerRegistryConfirmResponseModel)> callback);
    void requestPlayerDetail(std::function<void(bool, PlayerDetailModel)> callback);
    void requestUpdatePlayer(Avatar avatar, std::string nickName,
                             std::function<void(bool, PlayerUpdateResponseModel)> callback);
    void requestPingPlayer();
    /// Sends the values and forgets them: no answer is read. `onAnswered`, when given, runs on
    /// the main thread once the transfer has ended, whatever came back (and once even when the
    /// service is unusable), so that what depends on the values can be asked for after them.
    void requestSubmitAndForgetPlayerRecords(std::vector<PlayerRecord> records,
                                             std::function<void()> onAnswered = {});
    /// The answer goes to the listener's tovhRequestGameLeaderboardRecordsCallBack.
    void requestGameLeaderboardRecords(int leaderboardId, int pageSize);
    /// The answer goes to the listener's tovhRequestGetPlayerRecordCallBack.
    void requestGetPlayerRecord(int leaderboardId);

    /// The local player's id at the service; 0 for none.
    int playerId = 0;

  private:
    TovHubService();

    enum class Send { Queued, Immediate };
    // Sends the request and hands the parsed answer, or a failure with an empty model, to
    // `deliver` on the main thread.
    template <typename Model>
    void requestModel(const TovHubRequest& request, Send send,
                      std::optional<Model> (*parse)(const std::string&),
                      std::function<void(bool, Model)> deliver);
    // Sends without reading the answer; nothing at all when the service is unusable.
    // `onAnswered` (optional) runs on the main thread when the transfer ends, or at once
    // (posted) when nothing could be sent.
    void requestAndForget(const TovHubRequest& request, std::function<void()> onAnswered = {});

    ServiceSettings settings_;
    TovHubServiceListener* listener_ = nullptr;
    std::uint64_t listenerChanges_ = 0;
};
