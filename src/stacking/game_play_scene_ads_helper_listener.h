// The quick game's ads listener: the rounds' shared listener, installed by GamePlayScene.
#pragma once

#include "stacking/round_ads_listener.h"

class GamePlaySceneAdsHelperListener : public RoundAdsListener {
  public:
    using RoundAdsListener::RoundAdsListener;
};
