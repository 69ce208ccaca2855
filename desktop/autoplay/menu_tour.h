// The bot's tour of the main menu: it reads the first launch's how-to-play pages, browses every
// tower both ways and every theme, opens each popup the menu has (the notice of a tower still
// locked, themes, settings with both switches, how-to-play, rating) and closes it again, then
// stops on the menu. A step whose button never comes (no first launch, say) is skipped; with
// every tower unlocked the locked tower's step is left out, and skipped() says so.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "desktop/autoplay/screen_tapper.h"

namespace engine {
class Scene;
}  // namespace engine

class MenuTour {
  public:
    explicit MenuTour(ScreenTapper& tapper);

    /// One look at the menu; at most one tap.
    void frame(engine::Scene* menu);
    bool finished() const { return next_ >= steps_.size(); }
    /// Steps left out, and why.
    const std::vector<std::string>& skipped() const { return skipped_; }

  private:
    /// Puts the steps to a locked tower and back in place of their stand-in.
    void expandLockedTower(engine::Scene* menu);

    ScreenTapper& tapper_;
    /// In the order they are tapped; each step taps the first usable button of its list.
    std::vector<std::vector<std::string>> steps_;
    std::vector<std::string> skipped_;
    std::size_t next_ = 0;
    int framesWaited_ = 0;
};
