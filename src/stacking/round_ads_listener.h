// The ads listener both stacking rounds install: it keeps what the rewarded video earned and
// hands the video's outcome to its round once, whether the video was dismissed or failed to show.
#pragma once

#include "ads/ads_helper_listener.h"

class StackingRoundScene;

class RoundAdsListener : public AdsHelperListener {
  public:
    explicit RoundAdsListener(StackingRoundScene* round) : scene(round) {}

    void ahlRewardeLoadAdsCallback(LOAD_ADS_STT state) override;
    void ahlInterstitialDidDissmiss() override;
    /// A video that could not show is a video closed without reward: no dismissal follows.
    void ahlRewardedVideoDidFullScreen(bool shown) override;
    void ahlDidUserEarnRewardedCallback(int amount) override;
    void ahlRewardedVideoDidDissmiss() override;

    StackingRoundScene* scene;
    int earnedAmount = 0;
};
