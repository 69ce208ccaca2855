// How the bots touch the screen: find a button by name, trust it once it has stood still on
// screen for a moment (popups spring open, carousels slide), and queue a tap on it, or anywhere,
// for the frame loop to deliver. One tap at a time: after a tap the screen is left alone for a
// few frames to answer.
#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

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
    /// One finger moves from `from` to `to` over `frames` frames (world points), then lifts.
    void drag(const engine::Vec2& from, const engine::Vec2& to, int frames);
    /// Two fingers on a line through `centre` go from `startApart` to `endApart` points apart.
    void pinch(const engine::Vec2& centre, float startApart, float endApart, int frames);
    /// Presses backspace `erase` times, then types `text`, as a keyboard would.
    void type(int erase, const std::string& text);
    /// Goes through every motion but touches nothing (a recorded run plays its own touches).
    void mute() { muted_ = true; }
    /// Whether the named button is there, enabled and not hidden, though it may still be sliding
    /// or fading in (a button worth waiting for).
    static bool buttonOffered(engine::Scene* scene, const std::string& name);
    /// Whether a touch was queued or delivered since the last beginFrame(), or the screen is
    /// still answering one.
    bool touchedThisFrame() const { return touched_; }
    /// The buttons looked for since the last beginFrame() that were not usable.
    const std::set<std::string>& missedThisFrame() const { return missed_; }
    /// Whether a popup backdrop or an advert covers the scene.
    static bool popupOpen(engine::Scene* scene);
    /// Whether an advert is showing (it is watched to its end).
    static bool advertShowing(engine::Scene* scene);

  private:
    enum class Phase { began, moved, ended };
    /// One frame's share of a gesture: fingers and where they are, in world points.
    struct GestureStep {
        Phase phase;
        std::vector<int> ids;
        std::vector<engine::Vec2> points;
    };
    void deliver(const GestureStep& step);

    std::deque<GestureStep> gesture_;
    /// Where a button was seen, for how many frames in a row, and when it was last counted.
    struct SteadyButton {
        engine::Vec2 place;
        int frames = 0;
        long long lastFrame = -1;
    };
    std::map<std::string, SteadyButton> steadyButtons_;
    long long frames_ = 0;
    int quietFrames_ = 0;
    bool touched_ = false;
    bool muted_ = false;
    std::set<std::string> missed_;
    int nextTouchId_ = 1000;
};
