#include "ads/ads_helper.h"

#include "engine/base/main_thread_queue.h"
#include "engine/jni/java_static_caller.h"

AdsHelper* AdsHelper::singleton_ = nullptr;

AdsHelper* AdsHelper::GetInstance() {
    if (!singleton_) {
        singleton_ = new AdsHelper();
    }
    return singleton_;
}

bool AdsHelper::callJava(const char* methodName) {
    return engine::JavaStaticCaller::current().callStaticVoidMethod(
        NativeActivityClassNameAdsHelper, methodName);
}

void AdsHelper::setAdsHelperListener(AdsHelperListener* l) {
    listener = l;
    ++listenerChanges_;
}

void AdsHelper::removeAdsHelperListener() {
    delete listener;
    listener = nullptr;
    ++listenerChanges_;
}

// The splash waits for this answer; when Java cannot even be asked, none would ever come, so the
// bridge gives the failed one itself, from the frame loop as the Java side would.
void AdsHelper::initializeMobileAds() {
    if (!callJava("jniInitializeMobileAds")) {
        engine::MainThreadQueue::getInstance().post([] {
            if (AdsHelperListener* current = GetInstance()->listener) {
                current->ahlInitializeDoneCallback(false);
            }
        });
    }
}

void AdsHelper::loadInterstitialAds() {
    if (interstitialStatus != ADS_NOT_LOADED) {
        return;
    }
    interstitialStatus = ADS_LOADING;
    callJava("jniLoadInterstitialAds");
}

void AdsHelper::loadVideoRewardedAds() {
    if (rewardedStatus != ADS_NOT_LOADED) {
        return;
    }
    rewardedStatus = ADS_LOADING;
    callJava("jniLoadVideoRewardedAds");
}

// The state drops to 0 before the Java side is asked, so a load requested from inside the show's
// own callbacks is already accepted.
void AdsHelper::showInterstitialAds() {
    if (interstitialStatus != ADS_LOADED) {
        return;
    }
    interstitialStatus = ADS_NOT_LOADED;
    callJava("jniShowInterstitialAds");
}

void AdsHelper::showVideoRewardedAds() {
    if (rewardedStatus != ADS_LOADED) {
        return;
    }
    rewardedStatus = ADS_NOT_LOADED;
    callJava("jniShowVideoRewardedAds");
}

void AdsHelper::loadBannerAds() {
    callJava("jniLoadBannerAds");
}

void AdsHelper::showBannerAds() {
    callJava("jniShowBanner");
}

void AdsHelper::hideBannerAds() {
    callJava("jniHideBanner");
}

void AdsHelper::rateThisGame() {
    callJava("jniRateThisGame");
}

void AdsHelper::sendFeedback() {
    callJava("jniSendEmailFeedback");
}
