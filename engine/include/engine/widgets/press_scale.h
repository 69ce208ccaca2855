// The pressed look of a button that has no pressed picture: it shrinks quickly to kPressedScale
// while a finger holds it and springs back when let go, easing back a little past 1 before it
// settles. Only timing: the button moves it on each frame and draws at scale().
#pragma once

namespace engine {

class PressScale {
  public:
    static constexpr float kPressedScale = 0.9f;
    static constexpr float kPressSeconds = 0.08f;
    static constexpr float kReleaseSeconds = 0.3f;

    /// Heads for the pressed scale (true) or back to 1 (false), from the scale shown now.
    void setPressed(bool pressed);
    /// Moves `seconds` on.
    void advance(float seconds);
    /// The scale to draw at now.
    float scale() const;
    /// True until the scale has reached where it is heading.
    bool isMoving() const { return elapsed_ < duration_; }
    /// Back to 1 at once, not pressed.
    void reset();

  private:
    bool pressed_ = false;
    float from_ = 1.f;
    float elapsed_ = 0.f;
    float duration_ = 0.f;
};

}  // namespace engine
