/*
 * Drives the game frame by frame and maps between view pixels and world points of the design size.
 * A running mainLoop works through posted calls, timers, actions and input, then changes scene if
 * one is waiting, draws and presents, and at last drains the autorelease pool. replaceScene merely
 * notes the new scene, so code running inside the old one can call it without losing that scene
 * underfoot. The director holds a reference to the running scene and to the waiting one.
 */
#include "engine/scene/director.h"

#include <algorithm>

#include "engine/actions/action_manager.h"
#include "engine/base/main_thread_queue.h"
#include "engine/base/ref.h"
#include "engine/base/scheduler.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/scene.h"

namespace engine {

Director* Director::getInstance() {
    static Director director;
    return &director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {}

void Director::runWithScene(Scene* scene) {
    if (runningScene_ == nullptr) {
        scene->retain();
        runningScene_ = scene;
        runningScene_->onEnter();
    } else {
        replaceScene(scene);
    }
}

// A later call before the change wins and releases the earlier waiting scene, which is then not
// entered.
void Director::replaceScene(Scene* scene) {
    if (scene == nullptr || scene == nextScene_) {
        return;
    }
    scene->retain();
    if (nextScene_ != nullptr) {
        nextScene_->release();
    }
    nextScene_ = scene;
}

void Director::applyPendingScene() {
    if (nextScene_ == nullptr) {
        return;
    }
    Scene* old = runningScene_;
    // The reference taken by replaceScene passes on, so there is no retain here. Clearing
    // nextScene_ before the callbacks lets one of them queue another scene for the next frame.
    runningScene_ = nextScene_;
    nextScene_ = nullptr;
    if (old != nullptr) {
        old->onExit();
        old->cleanup();
        old->release();
    }
    runningScene_->onEnter();
}

void Director::setFrameSize(const Size& pixels) {
    if (pixels.width <= 0.f || pixels.height <= 0.f || pixels == frameSize_) {
        return;  // a minimised view has no size; its last one stays
    }
    frameSize_ = pixels;
    // A scene may answer by replacing itself; one made after this moment is laid out already.
    Scene* waiting = nextScene_;
    if (runningScene_ != nullptr) {
        runningScene_->onFrameSizeChanged();
    }
    if (waiting != nullptr && waiting == nextScene_) {
        waiting->onFrameSizeChanged();
    }
}

void Director::setDesignResolutionSize(float width, float height) {
    designSize_ = Size(width, height);
}

float Director::getViewScale() const {
    if (designSize_.width <= 0.f || designSize_.height <= 0.f) {
        return 1.f;
    }
    // The larger ratio fills the view and crops the other axis. A 480 by 320 design in a 960 by
    // 800 frame gives max(2, 2.5) = 2.5, so 384 by 320 points are visible and the origin is (48,
    // 0).
    return std::max(frameSize_.width / designSize_.width, frameSize_.height / designSize_.height);
}

Size Director::getVisibleSize() const {
    const float scale = getViewScale();
    return {frameSize_.width / scale, frameSize_.height / scale};
}

Vec2 Director::getVisibleOrigin() const {
    const Size visible = getVisibleSize();
    return {(designSize_.width - visible.width) / 2.f, (designSize_.height - visible.height) / 2.f};
}

Vec2 Director::convertToGL(const Vec2& viewPoint) const {
    const float scale = getViewScale();
    const Vec2 origin = getVisibleOrigin();
    // View points count down from the top, world points up from the bottom. With the sizes in the
    // getViewScale example, (250, 300) becomes (48 + 100, 500 / 2.5) = (148, 200).
    return {origin.x + viewPoint.x / scale, origin.y + (frameSize_.height - viewPoint.y) / scale};
}

Vec2 Director::convertToUI(const Vec2& worldPoint) const {
    const float scale = getViewScale();
    const Vec2 origin = getVisibleOrigin();
    return {(worldPoint.x - origin.x) * scale,
            frameSize_.height - (worldPoint.y - origin.y) * scale};
}

// The returned queue is the director's own and is rebuilt by the next call. Without a backend it
// is still filled, with picture strips off.
const RenderQueue& Director::renderRunningScene() {
    renderQueue_.clear();
    renderQueue_.setPrefersPictureStrips(backend_ != nullptr && backend_->prefersPictureStrips());
    if (runningScene_ != nullptr) {
        runningScene_->visit(renderQueue_, AffineTransform::identity());
    }
    return renderQueue_;
}

void Director::startAnimation() {
    if (!animating_) {
        frameTimeRestarted_ = true;
    }
    animating_ = true;
}

void Director::mainLoop(float dt) {
    if (!animating_) {
        return;
    }
    if (frameTimeRestarted_) {
        frameTimeRestarted_ = false;
        // After a pause dt could include the time away, so the first frame counts as one normal
        // interval.
        dt = static_cast<float>(animationInterval_);
    }
    MainThreadQueue::getInstance().runPending();
    scheduler_->update(dt);
    actionManager_->update(dt);
    eventDispatcher_->dispatchQueuedInput();
    applyPendingScene();
    if (backend_ != nullptr) {
        renderRunningScene();
        backend_->present(renderQueue_, getVisibleOrigin(), getVisibleSize());
    }
    // Drained last, so objects autoreleased during the frame live until it has been drawn.
    AutoreleasePool::getInstance().drain();
    ++totalFrames_;
}

void Director::reset() {
    if (nextScene_ != nullptr) {
        nextScene_->release();
        nextScene_ = nullptr;
    }
    if (runningScene_ != nullptr) {
        runningScene_->onExit();
        runningScene_->cleanup();
        runningScene_->release();
        runningScene_ = nullptr;
    }
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    eventDispatcher_->removeAllEventListeners();
    MainThreadQueue::getInstance().runPending();
    AutoreleasePool::getInstance().drain();
    animating_ = true;
    frameTimeRestarted_ = false;
}

}  // namespace engine
