// Runs the game without a window, for tests, bots and benchmarks. Frames advance at a fixed step
// (1/60 s unless told otherwise) and move the engine clock with them, so timers and "now" agree;
// the clock is switched to manual time if it is not already. Touches are injected in world points
// (or view pixels) through the same queue the desktop front end uses, and each injected phase is
// followed by a frame so that it is delivered. Nothing here waits on real time.
//
//   engine::HeadlessDriver driver;
//   driver.tap(button->convertToWorldSpaceAR({0.f, 0.f}));
//   ASSERT_TRUE(driver.runUntil([&] { return popup->isVisible(); }, 2.0));
#pragma once

#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/render/headless_render_backend.h"

namespace engine {

class Node;

class HeadlessDriver {
  public:
    static constexpr float kDefaultStep = 1.f / 60.f;

    explicit HeadlessDriver(float step = kDefaultStep);
    ~HeadlessDriver();
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    void setStep(float seconds);
    float getStep() const { return step_; }
    /// Seconds run through this driver.
    double getElapsed() const { return elapsed_; }

    // --- time ------------------------------------------------------------------------------
    /// Runs `frames` frames of one step each.
    void step(int frames = 1);
    /// Runs exactly `seconds`: whole steps, then one shorter frame for what is left.
    void advance(double seconds);
    /// Runs frames until `predicate` holds (checked before the first frame and after each);
    /// false if it still does not after `maxSeconds`.
    bool runUntil(const std::function<bool()>& predicate, double maxSeconds);

    // --- touches (world points) ------------------------------------------------------------
    /// A finger goes down and up again at `point`.
    void tap(const Vec2& point);
    /// A finger goes down at `from`, moves to `to` in `steps` moves, and lifts there.
    void drag(const Vec2& from, const Vec2& to, int steps);
    /// Two fingers on a horizontal line through `center` move from `startDistance` apart to
    /// `endDistance` apart in `steps` moves, then lift.
    void pinch(const Vec2& center, float startDistance, float endDistance, int steps);
    /// Single phases, for gestures of one's own; each is followed by a frame.
    int touchDown(const Vec2& point);
    void touchMove(int id, const Vec2& point);
    void touchUp(int id, const Vec2& point);
    void touchCancel(int id, const Vec2& point);
    /// As tap(), at a place given in view pixels (y down).
    void tapInView(const Vec2& viewPoint);

    // --- typing ----------------------------------------------------------------------------
    /// Text, backspace and return as a keyboard would send them; each is followed by a frame.
    void type(const std::string& text);
    void pressBackspace();
    void pressReturn();

    // --- the running scene -----------------------------------------------------------------
    /// First node of the running scene (depth first, the scene included) with the tag; or none.
    Node* findByTag(int tag) const;
    Node* findByName(const std::string& name) const;

    /// Draws every frame into a queue that tests can read (Director::getLastRenderQueue()).
    void enableRendering(bool enabled);
    const HeadlessRenderBackend& getRenderBackend() const { return renderBackend_; }

  private:
    void frame(float dt);

    float step_;
    double elapsed_ = 0.0;
    int nextTouchId_ = 1;
    HeadlessRenderBackend renderBackend_;
};

}  // namespace engine
