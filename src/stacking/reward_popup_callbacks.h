// What a timed-reward popup tells the scene that opened it. The scene owns the rewarded video
// (with what follows it, the music, the ads bridge) and the diamonds; the popup owns only its nodes
// and its own popup layer.
#pragma once

#include <functional>

class PopupLayer;

struct RewardPopupCallbacks {
    /// The video button was pressed: show the video with what its outcome leads to.
    std::function<void()> onVideoPressed;
    /// The popup is gone without a reward and its layer removed (close button, closeNow(), or a
    /// video closed before its reward): the music restarted when a video had stopped it.
    std::function<void()> onClosed;
    /// The reward is won: grant `amount` now (so that nothing is lost if the game closes
    /// mid-shower), run the shower on `layer`, which the popup leaves on screen for it and no
    /// longer touches, and restart the music.
    std::function<void(int amount, PopupLayer* layer)> onClaimed;
};
