// What the main menu hears from the ads bridge and the online service. The menu shows no advert,
// so its ads listener does nothing; the service listener hands the player's best-score entry to
// the menu. The menu removes both before it goes.
#pragma once

#include "ads/ads_helper_listener.h"
#include "service/tov_hub_service_listener.h"

class MainMenuScene;

class MainMenuSceneAdsListener : public AdsHelperListener {
  public:
    void ahlInterstitialDidDissmiss() override {}
};

class MainMenuSceneTovHubServiceListener : public TovHubServiceListener {
  public:
    explicit MainMenuSceneTovHubServiceListener(MainMenuScene* scene) : scene_(scene) {}
    /// A successful answer shows the record; a failed one shows nothing.
    void tovhRequestGetPlayerRecordCallBack(bool success, GamePlayerRecord record) override;

  private:
    MainMenuScene* scene_;
};
