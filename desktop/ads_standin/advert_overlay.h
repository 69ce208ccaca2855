// The full-screen advert of the desktop advert network: a coloured panel over the whole visible
// screen with "ADVERT", a countdown and a close button. It swallows every touch while it shows, so
// the scene below is left alone, and reports once how it ended: watched to the end, or closed.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/node.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

class AdvertOverlay : public engine::Node {
  public:
    /// Called once: true when the countdown ran out, false when closed early or taken off screen.
    using Finished = std::function<void(bool watchedToEnd)>;

    /// An advert titled `kindTitle` that runs for `seconds`; autoreleased.
    static AdvertOverlay* create(const std::string& kindTitle, int seconds, Finished onFinished);

    int getSecondsLeft() const { return secondsLeft_; }
    /// The close button; nullptr if its picture could not be made.
    engine::Button* getCloseButton() const { return closeButton_; }

    void onEnter() override;
    /// Leaving the screen unfinished (the scene went away) counts as closed.
    void onExit() override;

  private:
    AdvertOverlay(int seconds, Finished onFinished);
    void build(const std::string& kindTitle);
    void countDown();
    void finish(bool watchedToEnd);

    int secondsLeft_;
    Finished onFinished_;
    engine::Label* countdownLabel_ = nullptr;
    engine::Button* closeButton_ = nullptr;
};
