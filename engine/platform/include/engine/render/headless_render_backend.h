// A render backend without a window, for tests and bots that look only at what would be drawn:
// it counts frames and the draw calls a batching backend would make, and keeps the view rectangle.
// The frame's draw queue itself stays readable through Director::getLastRenderQueue().
//
//   engine::HeadlessRenderBackend backend;
//   engine::Director::getInstance()->setRenderBackend(&backend);
#pragma once

#include <cstddef>

#include "engine/render/render_queue.h"

namespace engine {

class HeadlessRenderBackend : public RenderBackend {
  public:
    void present(const RenderQueue& queue, const Vec2& visibleOrigin,
                 const Size& visibleSize) override;

    unsigned long long getFramesPresented() const { return framesPresented_; }
    /// Triangle batches of the last frame: one draw call each.
    std::size_t getLastDrawCalls() const { return lastDrawCalls_; }
    /// Stencil groups (clipping nodes with a stencil) of the last frame.
    std::size_t getLastStencilGroups() const { return lastStencilGroups_; }
    /// The world rectangle the last frame filled the view with.
    Rect getLastVisibleRect() const { return lastVisibleRect_; }

  private:
    unsigned long long framesPresented_ = 0;
    std::size_t lastDrawCalls_ = 0;
    std::size_t lastStencilGroups_ = 0;
    Rect lastVisibleRect_;
};

}  // namespace engine
