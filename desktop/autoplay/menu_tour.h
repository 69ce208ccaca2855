// The bot's tour of the main menu: it reads the first launch's how-to-play pages, browses every
// tower both ways and every theme, opens each popup the menu has (the not-enough notice of a
// locked tower, themes, settings with both switches, how-to-play, rating) and closes it again,
// then stops on the menu. A step whose button never comes (no first launch, say) is skipped.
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

  private:
    ScreenTapper& tapper_;
    std::vector<std::string> steps_;  ///< button names, in the order they are tapped
    std::size_t next_ = 0;
    int framesWaited_ = 0;
};
