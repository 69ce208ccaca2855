// The lucky wheel screen, offered by the HUD every five minutes: a wheel in its frame that a
// rewarded video spins onto one of eight prizes, with a title, a spin button and a close button
// that slide and fade in. The screen is a node filling its own popup layer and removes that
// layer and nothing else.
#pragma once

#include "engine/scene/node.h"
#include "stacking/reward_popup_callbacks.h"
#include "ui/screen_layout.h"

namespace engine {
class Button;
class Sprite;
}  // namespace engine

class LuckyWheelScreen : public engine::Node {
  public:
    LuckyWheelScreen() = default;

    /// Opens the screen on a new popup layer at z 20 of `scene`. Without a loaded video the spin
    /// button stays disabled with the loading indicator. onVideoPressed is the spin button;
    /// onClaimed gets the prize and the layer when the wheel has stopped.
    static LuckyWheelScreen* open(engine::Node* scene, const ScreenLayout& area, bool videoLoaded,
                                  RewardPopupCallbacks callbacks);

    /// A video watched to its end: draws a segment and turns the wheel onto it in 8 s.
    void startSpinLuckyWheel();
    /// A video closed before its reward: the screen stays and its close button comes back (the
    /// spin button stays disabled, its video being gone); the scene restarts the music.
    void videoClosedWithoutReward();
    /// Closes the screen at once, as its close button would but without the leaving slides.
    /// False (nothing done) while busy.
    bool closeNow();
    /// True while a video is out for the wheel or the wheel turns: wait for it.
    bool isBusy() const;
    /// True until the screen has closed or handed its layer over for the shower.
    bool isOpen() const;
    /// The segment of the spin under way or last made, -1 before any.
    int segment() const { return segment_; }
    engine::Sprite* wheel() const { return wheel_; }

  private:
    enum class State { Open, WaitingForVideo, Spinning, Leaving, Done };

    void build(const ScreenLayout& area, bool videoLoaded);
    void pressSpin();
    void pressClose();
    void finishSpin();
    /// Title, spin button and container leave; `then` runs when the container is gone.
    void leave(std::function<void()> then);
    /// Takes the screen and its layer away and tells the scene.
    void finishClosed();

    RewardPopupCallbacks callbacks_;
    ScreenLayout area_;
    State state_ = State::Open;
    int segment_ = -1;
    engine::Node* container_ = nullptr;  // children, retained by the tree
    engine::Sprite* wheel_ = nullptr;
    engine::Sprite* title_ = nullptr;
    engine::Button* spinButton_ = nullptr;
    engine::Button* closeButton_ = nullptr;
};
