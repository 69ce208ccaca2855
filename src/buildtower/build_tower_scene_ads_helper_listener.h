// The build-tower round's ads listener: the rounds' shared listener, installed by
// BuildTowerScene. A continue's video closed with its reward lines the tower up again; closed
// without it, or failing to show, ends the round in the result popup.
#pragma once

#include "stacking/round_ads_listener.h"

class BuildTowerSceneAdsHelperListener : public RoundAdsListener {
  public:
    using RoundAdsListener::RoundAdsListener;
};
