// A reward popup that pays for a rewarded video: a 16u x 22u panel on its own popup layer, with
// the turning light behind it, a close button, its texts and a video button. The free-diamond and
// bonus popups are this popup with their own pictures and texts.
//
// The popup is a node filling its popup layer; the panel and light are its children. It removes
// its own layer and nothing else.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "stacking/reward_popup_callbacks.h"
#include "ui/screen_layout.h"

namespace engine {
class Button;
class Sprite;
}  // namespace engine

class VideoRewardPopup : public engine::Node {
  public:
    VideoRewardPopup() = default;

    /// A text on the panel: centred at (panel width / 2, y units), in the game's font.
    struct PanelText {
        std::string text;
        float fontSize = 0.f;
        float yUnits = 0.f;
    };
    /// What differs between the reward popups.
    struct Look {
        std::string panelPicture;
        std::string videoButtonPicture;
        float videoButtonYUnits = 0.f;
        std::vector<PanelText> texts;
    };
    /// Tag of the light behind the panel.
    static constexpr int kLightTag = 1003;

    /// Opens the popup paying `amount` on a new popup layer at z 20 of `scene` and pops it in.
    /// Without a loaded video its button stays disabled with the loading indicator while the
    /// popup is open; the scene asks the ads bridge for one.
    static VideoRewardPopup* open(engine::Node* scene, const ScreenLayout& area, const Look& look,
                                  int amount, bool videoLoaded, RewardPopupCallbacks callbacks);

    /// The video's outcome (claimFreeCoin / claimBonusReward). Earned: after 0.5 s the panel
    /// shrinks away and onClaimed gets the amount and the layer. Not earned: the popup shrinks
    /// and closes (onClosed).
    void claim(bool earned);
    /// Closes the popup at once, as its close button would but without the shrink: for the
    /// danger and game-over popups, which must open now. False (nothing done) while busy.
    bool closeNow();
    /// True while a video is out for this popup or its reward is being handed over: the popup
    /// must then be waited for, not closed.
    bool isBusy() const;
    /// True until the popup has closed or handed its layer over for the shower.
    bool isOpen() const;
    /// The amount the popup pays.
    int amount() const { return amount_; }
    engine::Sprite* panel() const { return panel_; }

  private:
    enum class State { Open, WaitingForVideo, Claiming, Closing, Done };

    void build(const ScreenLayout& area, const Look& look, bool videoLoaded);
    void pressVideo();
    void pressClose();
    /// Shrinks the panel, then `then`.
    void shrinkThen(std::function<void()> then);
    /// Takes the light and panel away; the layer too unless it is handed over.
    void removePanel();
    void finishClosed();

    RewardPopupCallbacks callbacks_;
    int amount_ = 0;
    State state_ = State::Open;
    engine::Sprite* panel_ = nullptr;  // children, retained by the tree
    engine::Sprite* light_ = nullptr;
    engine::Button* closeButton_ = nullptr;
    engine::Button* videoButton_ = nullptr;
};
