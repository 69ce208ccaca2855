// A listener that writes down what the bridge tells it, for the ads tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ads/ads_helper_listener.h"

namespace stackvale::test {

// Turns each callback into one string in call order, the name followed by its value where it has
// one, so that a test can compare a whole sequence at once: an amount of 25 becomes "earned 25".
class RecordingAdsListener : public AdsHelperListener {
  public:
    /// `events` and `destroyed` belong to the test and outlive the listener.
    RecordingAdsListener(std::vector<std::string>* events, bool* destroyed = nullptr)
        : events_(events), destroyed_(destroyed) {}
    ~RecordingAdsListener() override {
        // Lets a test see the moment at which the listener is deleted; without a flag to set,
        // nothing is noted.
        if (destroyed_) *destroyed_ = true;
    }

    /// Runs inside ahlInterstitialDidFullScreen and ahlRewardedVideoDidFullScreen.
    std::function<void()> onFullScreen;

    void ahlInitializeDoneCallback(bool success) override { add("initialized", success); }
    void ahlRewardeLoadAdsCallback(LOAD_ADS_STT state) override { add("rewardedLoaded", state); }
    void ahlInterstitialLoadAdsCallback(LOAD_ADS_STT state) override {
        add("interstitialLoaded", state);
    }
    void ahlInterstitialDidFullScreen(bool shown) override {
        // Noted before the hook runs, so whatever the hook sets off is listed after it. The hook
        // is tested first because calling an empty std::function throws.
        add("interstitialFullScreen", shown);
        if (onFullScreen) onFullScreen();
    }
    void ahlInterstitialDidDissmiss() override { events_->push_back("interstitialDismissed"); }
    void ahlRewardedVideoDidFullScreen(bool shown) override {
        add("rewardedFullScreen", shown);
        if (onFullScreen) onFullScreen();
    }
    void ahlDidUserEarnRewardedCallback(int amount) override { add("earned", amount); }
    void ahlRewardedVideoDidDissmiss() override { events_->push_back("rewardedDismissed"); }

  private:
    // Taking an int lets bools and load states share this path: true is written as 1 and a state
    // as its number.
    void add(const char* what, int value) {
        events_->push_back(std::string(what) + " " + std::to_string(value));
    }
    std::vector<std::string>* events_;
    bool* destroyed_;
};

}  // namespace stackvale::test
