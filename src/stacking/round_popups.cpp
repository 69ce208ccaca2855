/*
 * Two things are parked in members here, a video's continuation and the pending ending. Both a
 * reported video outcome and an outside call to settled() lead to the same check, which runs the
 * ending or leaves it parked for the next call. Each callback is moved out of its member before it
 * runs, so it may itself start another video or ending.
 */
#include "stacking/round_popups.h"

#include <utility>

#include "ads/ads_helper.h"
#include "engine/scene/node.h"
#include "stacking/pause_popup.h"
#include "ui/click_sound.h"

namespace {
const char* const kVideoUnavailableKey = "videoUnavailable";
}  // namespace

void RoundPopups::showVideo(VideoReward reward, std::function<void(bool earned)> onClosed) {
    // Set before the status check, because videoClosed() ignores any report while no video is
    // marked as out, including the scheduled one below.
    videoOutFor_ = reward;
    onVideoClosed_ = std::move(onClosed);
    stopBackgroundMusic();
    AdsHelper* ads = AdsHelper::GetInstance();
    if (ads->rewardedStatus != ADS_LOADED) {
        // Nothing to show after all: the same as a video closed before its reward.
        hooks_.scene->scheduleOnce([this](float) { videoClosed(false); }, 0.f,
                                   kVideoUnavailableKey);
        return;
    }
    ads->showVideoRewardedAds();
}

void RoundPopups::videoClosed(bool earned) {
    // A show that failed and a dismissal may both report the same video.
    if (!videoOutFor_ || hooks_.sceneLeft()) {
        return;
    }
    // Cleared before anything else runs, so a second report stops at the guard above.
    videoOutFor_.reset();
    AdsHelper::GetInstance()->loadVideoRewardedAds();
    hooks_.videoDone();
    std::function<void(bool earned)> onClosed = std::move(onVideoClosed_);
    onVideoClosed_ = nullptr;
    onClosed(earned);
    // Comes after the continuation: if that started another video, videoOutFor_ is set again and
    // the ending keeps waiting.
    settled();
}

bool RoundPopups::openPause(float unit, const engine::Size& visibleSize,
                            std::function<void()> onHome) {
    if (pause_ != nullptr) {
        return false;
    }
    pause_ = PausePopup::open(hooks_.scene, unit, visibleSize,
                              {std::move(onHome), [this] { pause_ = nullptr; }});
    return true;
}

void RoundPopups::openDanger(float unit, const engine::Size& visibleSize, int& countdown,
                             DangerPopup::Callbacks callbacks) {
    DangerPopup::open(hooks_.scene, unit, visibleSize, countdown, std::move(callbacks));
}

void RoundPopups::openWhenSettled(std::function<void()> open) {
    pendingEnding_ = std::move(open);
    settled();
}

void RoundPopups::settled() {
    if (!pendingEnding_ || hooks_.sceneLeft()) {
        return;
    }
    if (pause_ != nullptr) {
        pause_->close();
    }
    hooks_.closeClosable();
    if (videoOutFor_ || hooks_.isBusy()) {
        return;  // asked again when that ends
    }
    std::function<void()> open = std::move(pendingEnding_);
    pendingEnding_ = nullptr;
    open();
}
