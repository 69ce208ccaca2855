// The bonus reward popup offered at each completed step: 5000 diamonds per width level for a
// rewarded video, with the step counter on the panel.
#pragma once

#include "stacking/video_reward_popup.h"

/// The bonus at `widthLevel`: 5000 after the first step change, 20000 at level 4.
int bonusRewardAmount(int widthLevel);

/// Opens the bonus reward popup (see VideoRewardPopup::open) paying bonusRewardAmount(widthLevel).
VideoRewardPopup* openBonusRewardPopup(engine::Node* scene, const ScreenLayout& area,
                                       bool videoLoaded, int stepCounter, int widthLevel,
                                       RewardPopupCallbacks callbacks);
