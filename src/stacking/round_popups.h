// How a stacking round's popups take turns. An ending popup (danger, game over, the round's
// result) opens only over a quiet screen: what can close is closed first, and whatever is busy
// (a pass, a video, a shower, a spin) is waited for. The rewarded video out carries its own
// continuation, which runs once with the video's outcome, whether it was dismissed or failed to
// show. It also opens the two popups both rounds share, pause and danger.
//
//   popups.showVideo(VideoReward::bonus, [this](bool earned) { claimBonus(earned); });
//   popups.openWhenSettled([this] { showGameOverPopup(); });
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "engine/base/geometry.h"
#include "stacking/danger_popup.h"

namespace engine {
class Node;
}  // namespace engine
class PausePopup;

/// What a rewarded video pays for.
enum class VideoReward { continueRound, luckyWheel, freeDiamonds, bonus, doubledReward };

class RoundPopups {
  public:
    /// What the popups ask of their round.
    struct Hooks {
        /// The scene the popups stand on.
        engine::Node* scene = nullptr;
        /// Closes the round's own popups that can close now (the pause popup is closed here).
        std::function<void()> closeClosable;
        /// True while something other than a video must be waited for.
        std::function<bool()> isBusy;
        /// True once the scene is left: nothing opens any more.
        std::function<bool()> sceneLeft;
        /// A video's outcome came in; runs before its continuation.
        std::function<void()> videoDone;
    };

    explicit RoundPopups(Hooks hooks) : hooks_(std::move(hooks)) {}

    /// Stops the music and shows the rewarded video for `reward`; `onClosed` gets its outcome
    /// once. Without a video to show it is a video closed before its reward, on the next frame.
    void showVideo(VideoReward reward, std::function<void(bool earned)> onClosed);
    /// The video's outcome, from the ads listener: its dismissal, or a show that failed. Handled
    /// once per video shown.
    void videoClosed(bool earned);
    /// What the video now out pays for, if one is out.
    std::optional<VideoReward> videoOutFor() const { return videoOutFor_; }

    /// Opens the pause popup (`onHome`: its home button, after it has closed); false when it is
    /// open already.
    bool openPause(float unit, const engine::Size& visibleSize, std::function<void()> onHome);
    /// Opens the danger popup counting down `countdown` (see DangerPopup::open).
    void openDanger(float unit, const engine::Size& visibleSize, int& countdown,
                    DangerPopup::Callbacks callbacks);
    /// The scene has removed every popup with its children: none is open any more.
    void forgetOpenPopups() { pause_ = nullptr; }
    bool pauseOpen() const { return pause_ != nullptr; }

    /// Closes every popup that can close now and runs `open` when nothing is busy any more (at
    /// once if nothing is).
    void openWhenSettled(std::function<void()> open);
    /// Something that kept the ending popups waiting has finished.
    void settled();

  private:
    Hooks hooks_;
    std::optional<VideoReward> videoOutFor_;
    std::function<void(bool earned)> onVideoClosed_;
    std::function<void()> pendingEnding_;
    /// The open pause popup (a child of the scene), none when closed.
    PausePopup* pause_ = nullptr;
};
