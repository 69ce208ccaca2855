// The free-diamond popup: "+ 5000" for a rewarded video, offered by the HUD every two minutes.
#pragma once

#include "stacking/video_reward_popup.h"

/// Diamonds the free-diamond popup pays.
constexpr int kFreeCoinAmount = 5000;

/// Opens the free-diamond popup (see VideoRewardPopup::open).
VideoRewardPopup* openFreeCoinPopup(engine::Node* scene, const ScreenLayout& area, bool videoLoaded,
                                    RewardPopupCallbacks callbacks);
