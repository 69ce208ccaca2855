// Receiver of the leaderboard and player-record results of `TovHubService`. Scenes derive from
// it and install an instance through a ServiceListenerRegistration; the service deletes it on
// removeListener.
#pragma once

#include <vector>

#include "service/player_identity_models.h"
#include "service/player_records.h"

class TovHubServiceListener {
  public:
    // The service deletes listeners through this base.
    virtual ~TovHubServiceListener() = default;

    virtual void tovhRequestGameLeaderboardRecordsCallBack(
        bool /*success*/, std::vector<GamePlayerRecord> /*records*/) {}
    virtual void tovhRequestSubmitPlayerRecordsCallBack(bool /*success*/) {}
    virtual void tovhRequestUpdatePlayerCallBack(bool /*success*/,
                                                 PlayerUpdateResponseModel /*model*/) {}
    virtual void tovhRequestGetPlayerRecordCallBack(bool /*success*/, GamePlayerRecord /*record*/) {
    }
};
