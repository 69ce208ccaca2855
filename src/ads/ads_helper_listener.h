// What a scene hears from the ads bridge. A scene derives from it, overrides what it needs and
// installs one instance on AdsHelper through an AdsListenerRegistration; the bridge deletes it
// when it is removed.
#pragma once

#include "ads/load_ads_stt.h"

class AdsHelperListener {
  public:
    // Virtual because the bridge deletes listeners through this base.
    virtual ~AdsHelperListener() = default;

    virtual void ahlInitializeDoneCallback(bool /*success*/) {}
    /// A rewarded-video load ended: 2 (loaded) or 0 (failed).
    virtual void ahlRewardeLoadAdsCallback(LOAD_ADS_STT /*state*/) {}
    /// An interstitial load ended: 2 (loaded) or 0 (failed).
    virtual void ahlInterstitialLoadAdsCallback(LOAD_ADS_STT /*state*/) {}
    virtual void ahlInterstitialDidFullScreen(bool /*shown*/) {}
    virtual void ahlInterstitialDidDissmiss() {}
    virtual void ahlRewardedVideoDidFullScreen(bool /*shown*/) {}
    /// The player watched long enough to earn the reward.
    virtual void ahlDidUserEarnRewardedCallback(int /*amount*/) {}
    virtual void ahlRewardedVideoDidDissmiss() {}
};
