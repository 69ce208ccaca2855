/*
 * Works out the bonus for a width level and fills in the look of a VideoRewardPopup, handing the
 * callbacks on to it.
 */
#include "stacking/bonus_reward_popup.h"

namespace {
constexpr int kBonusPerWidthLevel = 5000;
}  // namespace

int bonusRewardAmount(int widthLevel) {
    return widthLevel * kBonusPerWidthLevel;
}

VideoRewardPopup* openBonusRewardPopup(engine::Node* scene, const ScreenLayout& area,
                                       bool videoLoaded, int stepCounter, int widthLevel,
                                       RewardPopupCallbacks callbacks) {
    // Worked out once and used for both the panel text and the amount passed to the popup, so the
    // two agree; level 3 gives 15000.
    const int amount = bonusRewardAmount(widthLevel);
    VideoRewardPopup::Look look;
    look.panelPicture = "hub/panel_score_reward.png";
    look.videoButtonPicture = "hub/btn_claim.png";
    look.videoButtonYUnits = 3.f;
    look.texts = {{std::to_string(stepCounter), 15.f, 12.5f}, {std::to_string(amount), 13.f, 7.f}};
    return VideoRewardPopup::open(scene, area, look, amount, videoLoaded, std::move(callbacks));
}
