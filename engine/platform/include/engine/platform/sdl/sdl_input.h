// Turns SDL input events into what the engine understands: touches in view coordinates (pixels,
// y down) and text-input keys. The mouse is one finger (id 0) while its left button is down;
// touch-screen fingers get ids from 1; the mouse wheel becomes a two-finger pinch around the
// cursor.
#pragma once

#include <SDL_events.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

/// One finger in view coordinates.
struct ViewTouch {
    int id = 0;
    Vec2 position;
};

/// Where translated input goes.
class InputSink {
  public:
    virtual ~InputSink() = default;
    virtual void touchesBegan(const std::vector<ViewTouch>& touches) = 0;
    virtual void touchesMoved(const std::vector<ViewTouch>& touches) = 0;
    virtual void touchesEnded(const std::vector<ViewTouch>& touches) = 0;
    virtual void touchesCancelled(const std::vector<ViewTouch>& touches) = 0;
    /// Typed text, UTF-8.
    virtual void textInserted(const std::string& text) = 0;
    virtual void backspacePressed() = 0;
    virtual void returnPressed() = 0;
};

class SdlInputTranslator {
  public:
    /// Mouse finger id; touch-screen fingers start above it.
    static constexpr int kMouseTouchId = 0;
    /// Ids of the two fingers of a wheel pinch.
    static constexpr int kPinchFirstId = 1000;
    /// Half the distance between the pinch fingers before they move.
    static constexpr float kPinchHalfSpan = 80.f;

    explicit SdlInputTranslator(InputSink& sink) : sink_(sink) {}

    /// The view's size in pixels and the window's in screen coordinates (they differ on high-DPI).
    void setViewSize(const Size& viewPixels, const Size& windowSize);
    /// Passes on what the event means; true when it was input this translator handles.
    bool handle(const SDL_Event& event);
    /// Cancels every finger still down (focus lost, app to the background).
    void cancelAllTouches();
    /// How many fingers are down now.
    std::size_t activeTouchCount() const;

  private:
    Vec2 mouseToView(int x, int y) const;
    void handleWheel(const SDL_MouseWheelEvent& wheel);
    int fingerIdFor(int64_t touchDevice, int64_t finger);

    InputSink& sink_;
    Size viewSize_{1.f, 1.f};
    float mouseScaleX_ = 1.f;
    float mouseScaleY_ = 1.f;
    bool mouseDown_ = false;
    Vec2 mousePosition_;
    std::map<std::pair<int64_t, int64_t>, ViewTouch> fingers_;
};

}  // namespace engine
