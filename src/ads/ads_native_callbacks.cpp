/*
 * Passes advert results from Java to the AdsHelper singleton and on to its listener. The two load
 * callbacks store the new status before telling the listener, so a listener that shows the advert
 * from inside the callback already finds ADS_LOADED, and one that retries a failed load finds
 * ADS_NOT_LOADED. The other callbacks only forward their event and leave both states alone. With
 * no listener installed the event is dropped, but a load result is still kept.
 */
#include "ads/ads_native_callbacks.h"

#include "ads/ads_helper.h"

namespace {
// Read afresh for each event: removal deletes the listener, so a pointer kept between events could
// dangle.
AdsHelperListener* installedListener() {
    return AdsHelper::GetInstance()->listener;
}

// A failure must leave ADS_LOADING, because the bridge's load methods return early in any state
// but ADS_NOT_LOADED.
LOAD_ADS_STT loadResult(jboolean loaded) {
    return loaded ? ADS_LOADED : ADS_NOT_LOADED;
}
}  // namespace

extern "C" {

JNIEXPORT void JNICALL ACTIVITY_NATIVE(jniFinishInitializeCallback)(JNIEnv*, jobject,
                                                                    jboolean success) {
    if (auto* l = installedListener()) {
        l->ahlInitializeDoneCallback(success != JNI_FALSE);
    }
}

JNIEXPORT void JNICALL ACTIVITY_NATIVE(jniRewardedLoadCallback)(JNIEnv*, jobject, jboolean loaded) {
    AdsHelper* ads = AdsHelper::GetInstance();
    ads->rewardedStatus = loadResult(loaded);
    if (ads->listener) {
        ads->listener->ahlRewardeLoadAdsCallback(ads->rewardedStatus);
    }
}

JNIEXPORT void JNICALL ACTIVITY_NATIVE(jniInterstitialLoadCallback)(JNIEnv*, jobject,
                                                                    jboolean loaded) {
    AdsHelper* ads = AdsHelper::GetInstance();
    ads->interstitialStatus = loadResult(loaded);
    if (ads->listener) {
        ads->listener->ahlInterstitialLoadAdsCallback(ads->interstitialStatus);
    }
}

JNIEXPORT void JNICALL ACTIVITY_NATIVE(jniInterstitialFullScreenCallback)(JNIEnv*, jobject,
                                                                          jboolean shown) {
    if (auto* l = installedListener()) {
        l->ahlInterstitialDidFullScreen(shown != JNI_FALSE);
    }
}

JNIEXPORT void JNICALL ACTIVITY_NATIVE(jniInterstitialDismissCallback)(JNIEnv*, jobject) {
    if (auto* l = installedListener()) {
        l->ahlInterstitialDidDissmiss();
    }
}

JNIEXPORT void JNICALL ACTIVITY_NATIVE(jniRewardedVideoFullScreenCallback)(JNIEnv*, jobject,
                                                                           jboolean shown) {
    if (auto* l = installedListener()) {
        l->ahlRewardedVideoDidFullScreen(shown != JNI_FALSE);
    }
}

// Leaves rewardedStatus alone: showVideoRewardedAds reset it before the show, and a load requested
// since may already have changed it.
JNIEXPORT void JNICALL ACTIVITY_NATIVE(jniRewardedDismissCallback)(JNIEnv*, jobject) {
    if (auto* l = installedListener()) {
        l->ahlRewardedVideoDidDissmiss();
    }
}

JNIEXPORT void JNICALL ACTIVITY_NATIVE(jniUserDidEarnRewardCallback)(JNIEnv*, jobject,
                                                                     jint amount) {
    if (auto* l = installedListener()) {
        l->ahlDidUserEarnRewardedCallback(amount);
    }
}

}  // extern "C"
