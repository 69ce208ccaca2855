// The exclamation marks (tag 1002) of the free-diamond and lucky-wheel HUD buttons, which tell
// the player a rewarded video is ready for a reward that is ready too.
#pragma once

namespace engine {
class Button;
}  // namespace engine

/// Tag of the mark on its button.
constexpr int kExclamationTag = 1002;

/// With a video loaded, shows the mark of each enabled button (a disabled button's mark keeps its
/// state); without one, hides both.
void updateExclamationByAds(engine::Button* freeCoinButton, engine::Button* luckyWheelButton,
                            bool rewardedVideoLoaded);
