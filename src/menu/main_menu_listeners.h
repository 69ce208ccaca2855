// What the main menu hears from the ads bridge and the online service. The menu shows no advert,
// so its ads listener does nothing; the service listener hands the player's best-score entry to
// the menu, if the menu is still there when the answer comes.
#pragma once

#include <memory>
#include <utility>

#include "ads/ads_helper_listener.h"
#include "service/tov_hub_service_listener.h"

class MainMenuScene;

class MainMenuSceneAdsListener : public AdsHelperListener {
  public:
    void ahlInterstitialDidDissmiss() override {}
};

class MainMenuSceneTovHubServiceListener : public TovHubServiceListener {
  public:
    /// `scene` points to the menu while it lives and to null once it is gone.
    explicit MainMenuSceneTovHubServiceListener(std::shared_ptr<MainMenuScene*> scene)
        : scene_(std::move(scene)) {}
    /// A successful answer shows the record; a failed one shows nothing.
    void tovhRequestGetPlayerRecordCallBack(bool success, GamePlayerRecord record) override;

  private:
    std::shared_ptr<MainMenuScene*> scene_;
};
