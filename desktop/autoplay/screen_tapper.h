// How the bots touch the screen: find a button by name, trust it once it has stood still on
// screen for a moment (popups spring open, carousels slide), and queue a tap on it, or anywhere,
// for the frame loop to deliver. One tap at a time: after a tap the screen is left alone for a
// few frames to answer.
#pragma once

#include <map>
#include <string>

#include "engine/base/geometry.h"

namespace engine {
class Button;
class Scene;
}  // namespace engine

class ScreenTapper {
  public:
    /// Called once a frame before any look; false while the last tap is still being answered.
    bool beginFrame();
    /// The named button when it is on screen, enabled, opaque and has stood still a moment.
    engine::Button* usableButton(engine::Scene* scene, const std::string& name);
    /// Taps the named button if it is usable; whether it did.
    bool tapButton(engine::Scene* scene, const std::string& name);
    /// Queues a finger down and up at a world point.
    void tapAt(const engine::Vec2& world);
    /// Whether a popup backdrop or an advert covers the scene.
    static bool popupOpen(engine::Scene* scene);
    /// Whether an advert is showing (it is watched to its end).
    static bool advertShowing(engine::Scene* scene);

  private:
    /// Where a button was seen, for how many frames in a row, and when it was last counted.
    struct SteadyButton {
        engine::Vec2 place;
        int frames = 0;
        long long lastFrame = -1;
    };
    std::map<std::string, SteadyButton> steadyButtons_;
    long long frames_ = 0;
    int quietFrames_ = 0;
    int nextTouchId_ = 1000;
};
