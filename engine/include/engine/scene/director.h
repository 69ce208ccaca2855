// The director runs the frame loop and owns the running scene, the screen metrics, the scheduler,
// the action manager and the event dispatcher. One frame (mainLoop) runs, in order: tasks posted
// from other threads, the scheduler, the actions, the queued input, a pending scene change, the
// draw, and the autorelease pool's drain. While stopped (app in background) a frame does nothing.
//
// Screen: the design resolution covers the frame ("cover and crop"); the visible size and origin
// describe the part of the design area that is on screen.
#pragma once

#include <memory>

#include "engine/base/geometry.h"
#include "engine/render/render_queue.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;

class Director {
  public:
    static Director* getInstance();

    // --- scenes ----------------------------------------------------------------------------
    void runWithScene(Scene* scene);
    /// The new scene takes over at the next frame; the old one exits and is cleaned up.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }

    // --- screen ----------------------------------------------------------------------------
    /// The view's size in pixels: every front end calls this at launch and whenever the view
    /// changes size. The design resolution then covers the new frame; the running scene and the
    /// one about to take over hear of the change (Scene::onFrameSizeChanged).
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return frameSize_; }
    /// Design resolution with the cover-and-crop policy.
    void setDesignResolutionSize(float width, float height);
    /// The design resolution.
    const Size& getWinSize() const { return designSize_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    /// Pixels per design point.
    float getViewScale() const;
    /// Picture pixels per point: a picture's natural size in points is its pixel size / this.
    void setContentScaleFactor(float factor) { contentScaleFactor_ = factor; }
    float getContentScaleFactor() const { return contentScaleFactor_; }
    /// View coordinates (pixels, y down) to world points (y up), and back.
    Vec2 convertToGL(const Vec2& viewPoint) const;
    Vec2 convertToUI(const Vec2& worldPoint) const;

    // --- frame loop ------------------------------------------------------------------------
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void stopAnimation() { animating_ = false; }
    /// Restarts the frame loop; the first frame after a stop lasts one frame interval, whatever
    /// time it is given, so the time away never arrives as one huge step.
    void startAnimation();
    bool isAnimating() const { return animating_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    /// One frame of dt seconds (one frame interval for the first frame after startAnimation()).
    void mainLoop(float dt);
    unsigned long long getTotalFrames() const { return totalFrames_; }

    /// Where frames are drawn; none draws nothing (headless without pictures).
    void setRenderBackend(RenderBackend* backend) { backend_ = backend; }
    RenderBackend* getRenderBackend() const { return backend_; }
    /// The queue of the last frame drawn.
    const RenderQueue& getLastRenderQueue() const { return renderQueue_; }
    /// Builds the draw queue of the running scene without presenting it.
    const RenderQueue& renderRunningScene();

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

    /// Ends the running scene and every timer, action and listener; the director is as new.
    void reset();

  private:
    Director();
    void applyPendingScene();

    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    Size frameSize_{1080.f, 1920.f};
    Size designSize_{1080.f, 1920.f};
    float contentScaleFactor_ = 1.f;
    double animationInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool frameTimeRestarted_ = false;
    bool displayStats_ = false;
    unsigned long long totalFrames_ = 0;
    RenderBackend* backend_ = nullptr;
    RenderQueue renderQueue_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
};

}  // namespace engine
