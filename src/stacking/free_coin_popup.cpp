/*
 * Fills in the look of a VideoRewardPopup for a fixed reward; kFreeCoinAmount supplies both the
 * text and the amount passed on, so changing it keeps them equal.
 */
#include "stacking/free_coin_popup.h"

VideoRewardPopup* openFreeCoinPopup(engine::Node* scene, const ScreenLayout& area, bool videoLoaded,
                                    RewardPopupCallbacks callbacks) {
    VideoRewardPopup::Look look;
    look.panelPicture = "hub/panel_free_coin.png";
    look.videoButtonPicture = "hub/btn_confirm.png";
    look.videoButtonYUnits = 4.f;
    look.texts = {{"+ " + std::to_string(kFreeCoinAmount), 15.f, 8.f}};
    return VideoRewardPopup::open(scene, area, look, kFreeCoinAmount, videoLoaded,
                                  std::move(callbacks));
}
