// The splash's ads listener: the end of the ads initialisation, whatever its outcome, starts the
// splash's finish animation.
#pragma once

#include "ads/ads_helper_listener.h"

class SplashScene;

class SplashAdsHelperListener : public AdsHelperListener {
  public:
    explicit SplashAdsHelperListener(SplashScene* scene) : scene_(scene) {}
    void ahlInitializeDoneCallback(bool success) override;

  private:
    SplashScene* scene_;
};

/// The splash's installed listener; none once the splash has removed it.
extern SplashAdsHelperListener* splashAdsHelperListener;
