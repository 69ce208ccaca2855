/*
 * Turns SDL mouse, finger, wheel, text and key events into touch, text and key calls on sink_, so
 * that its receiver sees one kind of touch whatever the device. Events enter through handle, and
 * positions leave in view pixels, so setViewSize has to supply the sizes first and again whenever
 * they change. mouseDown_ and fingers_ remember what is down; they decide which moves and lifts
 * are reported and let cancelAllTouches withdraw everything at once. The wheel has no held state:
 * handleWheel plays a complete two-finger pinch within one call.
 */
#include "engine/platform/sdl/sdl_input.h"

#include <cmath>
#include <set>

namespace engine {

// SDL gives the mouse in window units, which may be larger than view pixels: a window 800 wide
// over a view of 1600 gives a scale of 2, so x = 100 becomes 200. A side of zero falls back to 1
// instead of dividing by zero.
void SdlInputTranslator::setViewSize(const Size& viewPixels, const Size& windowSize) {
    viewSize_ = viewPixels;
    mouseScaleX_ = windowSize.width > 0.f ? viewPixels.width / windowSize.width : 1.f;
    mouseScaleY_ = windowSize.height > 0.f ? viewPixels.height / windowSize.height : 1.f;
}

Vec2 SdlInputTranslator::mouseToView(int x, int y) const {
    return {static_cast<float>(x) * mouseScaleX_, static_cast<float>(y) * mouseScaleY_};
}

std::size_t SdlInputTranslator::activeTouchCount() const {
    return fingers_.size() + (mouseDown_ ? 1 : 0);
}

// Only looks an id up or picks the lowest free one; the caller has to store it in fingers_ to
// reserve it. With the first two ids held, lifting the first finger gives its id to the next one
// down.
int SdlInputTranslator::fingerIdFor(int64_t touchDevice, int64_t finger) {
    auto found = fingers_.find({touchDevice, finger});
    if (found != fingers_.end()) {
        return found->second.id;
    }
    // Small ids, reused once a finger lifts, as a phone numbers its fingers.
    std::set<int> used;
    for (const auto& [key, touch] : fingers_) {
        used.insert(touch.id);
    }
    // Starting above the mouse's own id lets a held button and a finger be down together without
    // sharing an id.
    int id = kMouseTouchId + 1;
    while (used.count(id) != 0) {
        ++id;
    }
    return id;
}

// True means the event was dealt with here, including those swallowed on purpose; false leaves it
// to the caller.
bool SdlInputTranslator::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // A touch also arrives as a synthetic mouse event; the finger event already counted it.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                mouseDown_) {
                return true;
            }
            // State changes before the sink is called, so activeTouchCount already includes this
            // touch if asked during touchesBegan, and no longer does during touchesEnded.
            mouseDown_ = true;
            mousePosition_ = mouseToView(event.button.x, event.button.y);
            sink_.touchesBegan({{kMouseTouchId, mousePosition_}});
            return true;
        case SDL_MOUSEMOTION:
            // Hovering without the button has no counterpart in touches, so it is dropped.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) {
                return true;
            }
            mousePosition_ = mouseToView(event.motion.x, event.motion.y);
            sink_.touchesMoved({{kMouseTouchId, mousePosition_}});
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !mouseDown_) {
                return true;
            }
            // A release after cancelAllTouches finds mouseDown_ already false and stops above, so
            // a cancelled touch is not ended as well.
            mouseDown_ = false;
            mousePosition_ = mouseToView(event.button.x, event.button.y);
            sink_.touchesEnded({{kMouseTouchId, mousePosition_}});
            return true;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                handleWheel(event.wheel);
            }
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                return true;  // a finger made up from the mouse, which already counts as one
            }
            // Device and finger together form the key, so equal finger numbers on two devices stay
            // apart.
            const auto key = std::make_pair(static_cast<int64_t>(event.tfinger.touchId),
                                            static_cast<int64_t>(event.tfinger.fingerId));
            const bool known = fingers_.count(key) != 0;
            if (event.type != SDL_FINGERDOWN && !known) {
                return true;  // a finger that went down before we were listening
            }
            // Finger coordinates run from 0 to 1 across the window, so they scale by the view
            // size, not the mouse scale: 0.25 of a view 1600 wide is 400. The id is read here,
            // before a lift erases the entry holding it.
            ViewTouch touch{
                fingerIdFor(key.first, key.second),
                {event.tfinger.x * viewSize_.width, event.tfinger.y * viewSize_.height}};
            if (event.type == SDL_FINGERUP) {
                fingers_.erase(key);
                sink_.touchesEnded({touch});
            } else if (event.type == SDL_FINGERMOTION) {
                fingers_[key] = touch;
                sink_.touchesMoved({touch});
            } else if (!known) {
                fingers_[key] = touch;
                sink_.touchesBegan({touch});
            }
            return true;
        }
        case SDL_TEXTINPUT:
            sink_.textInserted(event.text.text);
            return true;
        // Characters come through SDL_TEXTINPUT, so only the editing keys are taken here. Repeats
        // are not filtered: holding backspace keeps deleting.
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_BACKSPACE) {
                sink_.backspacePressed();
                return true;
            }
            if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
                sink_.returnPressed();
                return true;
            }
            return false;
        default:
            return false;
    }
}

void SdlInputTranslator::handleWheel(const SDL_MouseWheelEvent& wheel) {
    float amount = wheel.preciseY;
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
        amount = -amount;
    }
    // A purely sideways scroll has no vertical amount and makes no pinch.
    if (amount == 0.f) {
        return;
    }
    // Away from the user spreads the fingers (zoom in); each notch is a tenth more or less.
    const float span = kPinchHalfSpan * std::pow(1.1f, amount);
    const Vec2 centre = mouseToView(wheel.mouseX, wheel.mouseY);
    const auto pair = [&](float half) {
        return std::vector<ViewTouch>{{kPinchFirstId, {centre.x - half, centre.y}},
                                      {kPinchFirstId + 1, {centre.x + half, centre.y}}};
    };
    // The pinch begins and ends within this call, so it never enters fingers_ and cannot be left
    // half open.
    sink_.touchesBegan(pair(kPinchHalfSpan));
    sink_.touchesMoved(pair(span));
    sink_.touchesEnded(pair(span));
}

// Clears all held state before telling the sink, in a single call, and makes no call when nothing
// was down. Later moves and lifts of these touches are then ignored as unknown.
void SdlInputTranslator::cancelAllTouches() {
    std::vector<ViewTouch> cancelled;
    if (mouseDown_) {
        cancelled.push_back({kMouseTouchId, mousePosition_});
        mouseDown_ = false;
    }
    for (const auto& [key, touch] : fingers_) {
        cancelled.push_back(touch);
    }
    fingers_.clear();
    if (!cancelled.empty()) {
        sink_.touchesCancelled(cancelled);
    }
}

}  // namespace engine
