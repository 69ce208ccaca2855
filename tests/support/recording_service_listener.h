// A service listener for tests: counts and keeps what reaches each slot, and notes when the
// service deletes it.
#pragma once

#include <utility>
#include <vector>

#include "service/tov_hub_service_listener.h"

namespace stackvale::test {

// Kept outside the listener so that a test can still read it after the listener is deleted; it
// must outlive the listener, which holds a reference.
struct ListenerLog {
    int leaderboardCalls = 0;
    int recordCalls = 0;
    // Shared by both slots, so it tells the outcome of whichever was called last.
    bool lastSuccess = false;
    // Replaced on each leaderboard call, not appended to.
    std::vector<GamePlayerRecord> records;
    GamePlayerRecord record;
    bool alive = true;
};

class RecordingListener : public TovHubServiceListener {
  public:
    explicit RecordingListener(ListenerLog& log) : log_(log) {}
    // Clearing the flag is how a test sees the deletion without touching the dead listener.
    ~RecordingListener() override { log_.alive = false; }
    void tovhRequestGameLeaderboardRecordsCallBack(bool success,
                                                   std::vector<GamePlayerRecord> records) override {
        ++log_.leaderboardCalls;
        log_.lastSuccess = success;
        log_.records = std::move(records);
    }
    void tovhRequestGetPlayerRecordCallBack(bool success, GamePlayerRecord record) override {
        ++log_.recordCalls;
        log_.lastSuccess = success;
        log_.record = std::move(record);
    }

  private:
    ListenerLog& log_;
};

}  // namespace stackvale::test
