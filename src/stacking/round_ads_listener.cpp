/*
 * Gathers one video's callbacks into a single result: showing clears the amount, earning sets it,
 * and dismissal reports it.
 */
#include "stacking/round_ads_listener.h"

#include "ads/ads_helper.h"
#include "stacking/stacking_round_scene.h"

void RoundAdsListener::ahlRewardeLoadAdsCallback(LOAD_ADS_STT /*state*/) {
    scene->updateExclamationByAds();
}

void RoundAdsListener::ahlInterstitialDidDissmiss() {
    AdsHelper::GetInstance()->loadInterstitialAds();
}

void RoundAdsListener::ahlRewardedVideoDidFullScreen(bool shown) {
    // Cleared for each video, so an earlier reward cannot count for this one.
    earnedAmount = 0;
    if (!shown) {
        scene->rewardedVideoClosed(false);
    }
}

void RoundAdsListener::ahlDidUserEarnRewardedCallback(int amount) {
    earnedAmount = amount;
}

void RoundAdsListener::ahlRewardedVideoDidDissmiss() {
    scene->rewardedVideoClosed(earnedAmount != 0);
}
