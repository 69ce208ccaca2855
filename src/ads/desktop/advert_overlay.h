// The full-screen advert of the desktop advert network: a coloured panel over the whole visible
// screen with "ADVERT", a countdown and a close button. It swallows every touch while it shows, so
// the scene below is left alone, and reports once how it ended: watched to the end, or closed.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/node.h"

namespace engine {
class Label;
}

class AdvertOverlay : public engine::Node {
  public:
    /// Called once, from the frame loop: true when the countdown ran out, false when closed early.
    using Finished = std::function<void(bool watchedToEnd)>;

    /// An advert titled `kindTitle` that runs for `seconds`; autoreleased.
    static AdvertOverlay* create(const std::string& kindTitle, int seconds, Finished onFinished);

    int getSecondsLeft() const { return secondsLeft_; }
    /// The close button's action: ends the advert early.
    void close();
    /// Where the close button sits, in world points (for taps).
    engine::Vec2 getCloseButtonWorldPosition() const;

    void onEnter() override;
    /// Leaving the screen unfinished (the scene went away) counts as closed.
    void onExit() override;
    void draw(engine::RenderQueue& queue, const engine::AffineTransform& nodeToWorld) override;

  private:
    AdvertOverlay(int seconds, Finished onFinished);
    bool initWithTitle(const std::string& kindTitle);
    void countDown();
    void finish(bool watchedToEnd);

    int secondsLeft_;
    Finished onFinished_;
    engine::Label* countdownLabel_ = nullptr;
    engine::Node* closeButton_ = nullptr;
};
