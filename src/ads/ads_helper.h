// The one native object that talks to the app's Java activity about adverts, rating and feedback.
// Requests go out as static "()V" Java calls; answers come back through the native callbacks
// (ads_native_callbacks.h), which keep the two load states and tell the installed listener.
// Everything runs on the main thread.
#pragma once

#include <cstdint>

#include "ads/ads_helper_listener.h"
#include "ads/load_ads_stt.h"

/// JNI class path of the Java activity every request goes to; a setting of the build.
constexpr const char* NativeActivityClassNameAdsHelper = STACKVALE_ACTIVITY_CLASS;

class AdsHelper {
  public:
    /// The bridge, created on first use (or by the first native callback) and never destroyed.
    static AdsHelper* GetInstance();
    static AdsHelper* singleton_;

    LOAD_ADS_STT interstitialStatus = ADS_NOT_LOADED;
    LOAD_ADS_STT rewardedStatus = ADS_NOT_LOADED;
    /// The current scene's listener, owned by the bridge; none between scenes.
    AdsHelperListener* listener = nullptr;

    /// Installs `l`; a listener installed before is not deleted (scenes remove theirs first).
    void setAdsHelperListener(AdsHelperListener* l);
    /// Deletes the installed listener, if any.
    void removeAdsHelperListener();
    /// How many times the listener has been installed or removed, so a registration can tell
    /// whether its listener is still the one installed (ads/ads_listener_registration.h).
    std::uint64_t listenerChanges() const { return listenerChanges_; }

    /// Asks Java to start the advert service; exactly one ahlInitializeDoneCallback follows,
    /// false in the next frame when the Java side cannot be reached.
    void initializeMobileAds();
    /// Asks for an interstitial unless one is loading or loaded.
    void loadInterstitialAds();
    /// Asks for a rewarded video unless one is loading or loaded.
    void loadVideoRewardedAds();
    /// Shows the loaded interstitial; does nothing unless one is loaded.
    void showInterstitialAds();
    /// Shows the loaded rewarded video; does nothing unless one is loaded.
    void showVideoRewardedAds();
    void loadBannerAds();
    void showBannerAds();
    void hideBannerAds();
    void rateThisGame();
    void sendFeedback();

  private:
    AdsHelper() = default;
    std::uint64_t listenerChanges_ = 0;
    /// False when the method could not be called.
    static bool callJava(const char* methodName);
};
