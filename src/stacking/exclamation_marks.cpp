/*
 * Applies one rule to both buttons through updateMark(): hiding ignores whether the button is
 * enabled, while showing requires it.
 */
#include "stacking/exclamation_marks.h"

#include "engine/widgets/button.h"

namespace {
void updateMark(engine::Button* button, bool rewardedVideoLoaded) {
    engine::Node* mark = button->getChildByTag(kExclamationTag);
    // A button may carry no mark, and is then left as it is.
    if (mark == nullptr) {
        return;
    }
    if (!rewardedVideoLoaded) {
        mark->setVisible(false);
    } else if (button->isEnabled()) {
        mark->setVisible(true);
    }
}
}  // namespace

void updateExclamationByAds(engine::Button* freeCoinButton, engine::Button* luckyWheelButton,
                            bool rewardedVideoLoaded) {
    updateMark(freeCoinButton, rewardedVideoLoaded);
    updateMark(luckyWheelButton, rewardedVideoLoaded);
}
