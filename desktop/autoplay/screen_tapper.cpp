/*
 * Turns a bot's taps, gestures and typing into events for the engine's dispatcher, and paces taps
 * and gestures so the screen can answer. beginFrame() has to open each frame: it advances the
 * frame number, clears the list of missed buttons and plays at most one step of a queued gesture.
 * Only when it returns true is the screen ready for a new look. Looks count how long a button has
 * kept its place under that frame number. Taps and typing reach the dispatcher at once, while
 * drags and pinches wait in gesture_.
 */
#include "desktop/autoplay/screen_tapper.h"

#include "desktop/ads_standin/advert_overlay.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "ui/popup_layer.h"

namespace {

// A button must stand still this long before it is trusted.
constexpr int kSteadyFrames = 20;
// After a tap the screen needs a few frames to answer before the next look.
constexpr int kQuietFramesAfterTap = 10;
constexpr int kHoldFramesBeforeLift = 8;

// A visible node under a hidden parent is not shown, so the whole chain of parents has to pass.
bool shownOnScreen(const engine::Node* node) {
    for (const engine::Node* n = node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    engine::Director* director = engine::Director::getInstance();
    const engine::Rect screen(director->getVisibleOrigin(), director->getVisibleSize());
    // A button still fading in at opacity 150 does not count yet. Only the one point that
    // tapButton() aims at must lie on the screen; the button's edges may stick out.
    return node->getDisplayedOpacity() > 200 &&
           screen.containsPoint(node->convertToWorldSpaceAR(engine::Vec2(0.f, 0.f)));
}

}  // namespace

bool ScreenTapper::beginFrame() {
    ++frames_;
    missed_.clear();
    // Read before the queue and the countdown change, so the frame that delivers the last step
    // still reports a touch.
    touched_ = !gesture_.empty() || quietFrames_ > 0;
    if (!gesture_.empty()) {
        deliver(gesture_.front());
        gesture_.pop_front();
        // Zero between steps lets them follow each other frame by frame. After the last step, the
        // next ten calls return false and the eleventh returns true.
        quietFrames_ = gesture_.empty() ? kQuietFramesAfterTap : 0;
        return false;
    }
    if (quietFrames_ > 0) {
        --quietFrames_;
        return false;
    }
    return true;
}

engine::Button* ScreenTapper::usableButton(engine::Scene* scene, const std::string& name) {
    auto* button = dynamic_cast<engine::Button*>(scene->findDescendantByName(name));
    // A missing name and a node that is not a button both arrive here as null. Losing the button
    // for one look drops its count, so it must stand still from the start again.
    if (button == nullptr || !button->isEnabled() || !shownOnScreen(button)) {
        steadyButtons_.erase(name);
        missed_.insert(name);
        return nullptr;
    }
    const engine::Vec2 place = button->convertToWorldSpaceAR(engine::Vec2(0.f, 0.f));
    SteadyButton& seen = steadyButtons_[name];
    if (seen.lastFrame != frames_) {  // counted once a frame, however often it is asked
        // A change of place puts the count back to 0. From that look on, twenty more counted
        // frames at the same place are needed to reach kSteadyFrames.
        seen.frames = seen.place == place ? seen.frames + 1 : 0;
        seen.place = place;
        seen.lastFrame = frames_;
    }
    if (seen.frames < kSteadyFrames) {
        missed_.insert(name);
        return nullptr;
    }
    return button;
}

// Leaves steadyButtons_ and missed_ alone, so asking here neither advances a button's count nor
// reports it as missed.
bool ScreenTapper::buttonOffered(engine::Scene* scene, const std::string& name) {
    auto* button = dynamic_cast<engine::Button*>(scene->findDescendantByName(name));
    if (button == nullptr || !button->isEnabled()) {
        return false;
    }
    for (const engine::Node* n = button; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

bool ScreenTapper::tapButton(engine::Scene* scene, const std::string& name) {
    engine::Button* button = usableButton(scene, name);
    if (button == nullptr) {
        return false;
    }
    tapAt(button->convertToWorldSpaceAR(engine::Vec2(0.f, 0.f)));
    // The tapped button has to prove itself steady again before a second tap.
    steadyButtons_.erase(name);
    return true;
}

void ScreenTapper::tapAt(const engine::Vec2& world) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 view = director->convertToUI(world);
    // The id is used up even when muted, so a muted run numbers its touches like one that really
    // taps.
    const int id = nextTouchId_++;
    if (!muted_) {
        director->getEventDispatcher()->queueTouchesBegan({id}, {view});
        director->getEventDispatcher()->queueTouchesEnded({id}, {view});
    }
    quietFrames_ = kQuietFramesAfterTap;
    touched_ = true;
}

// Queues frames + 10 steps: the touch down, the moves, eight held steps and the lift. With frames
// = 4 the moves stand at 0.25, 0.5, 0.75 and 1 of the way.
void ScreenTapper::drag(const engine::Vec2& from, const engine::Vec2& to, int frames) {
    const int id = nextTouchId_++;
    gesture_.push_back({Phase::began, {id}, {from}});
    for (int f = 1; f <= frames; ++f) {
        const float t = static_cast<float>(f) / static_cast<float>(frames);
        gesture_.push_back({Phase::moved, {id}, {from + (to - from) * t}});
    }
    // Held still a moment before lifting, so a scrolled list stops where the finger did.
    gesture_.insert(gesture_.end(), kHoldFramesBeforeLift, {Phase::moved, {id}, {to}});
    gesture_.push_back({Phase::ended, {id}, {to}});
    touched_ = true;
}

// Each finger keeps half the distance from the centre, along the horizontal. From 100 to 300 apart
// in 4 frames, the moves are 150, 200, 250 and 300 apart. Both ids stay the same throughout, so
// each finger remains one touch.
void ScreenTapper::pinch(const engine::Vec2& centre, float startApart, float endApart, int frames) {
    const std::vector<int> ids = {nextTouchId_, nextTouchId_ + 1};
    nextTouchId_ += 2;
    auto fingers = [&](float apart) {
        const engine::Vec2 half(apart / 2.f, 0.f);
        return std::vector<engine::Vec2>{centre - half, centre + half};
    };
    gesture_.push_back({Phase::began, ids, fingers(startApart)});
    for (int f = 1; f <= frames; ++f) {
        const float t = static_cast<float>(f) / static_cast<float>(frames);
        gesture_.push_back({Phase::moved, ids, fingers(startApart + (endApart - startApart) * t)});
    }
    gesture_.push_back({Phase::ended, ids, fingers(endApart)});
    touched_ = true;
}

void ScreenTapper::type(int erase, const std::string& text) {
    engine::EventDispatcher* keyboard = engine::Director::getInstance()->getEventDispatcher();
    // Typing marks the frame as touched but starts no quiet frames, so the next beginFrame() may
    // return true.
    touched_ = true;
    if (muted_) {
        return;
    }
    for (int i = 0; i < erase; ++i) {
        keyboard->queueBackspace();
    }
    keyboard->queueTextInput(text);
}

// A muted step is dropped here after beginFrame() has taken it off the queue, so the gesture lasts
// as many frames as a real one. World points become view points only now, at delivery.
void ScreenTapper::deliver(const GestureStep& step) {
    if (muted_) {
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    std::vector<engine::Vec2> view;
    for (const engine::Vec2& point : step.points) {
        view.push_back(director->convertToUI(point));
    }
    engine::EventDispatcher* dispatcher = director->getEventDispatcher();
    switch (step.phase) {
        case Phase::began:
            dispatcher->queueTouchesBegan(step.ids, view);
            break;
        case Phase::moved:
            dispatcher->queueTouchesMoved(step.ids, view);
            break;
        case Phase::ended:
            dispatcher->queueTouchesEnded(step.ids, view);
            break;
    }
}

bool ScreenTapper::popupOpen(engine::Scene* scene) {
    // Only direct children of the scene are looked at; a popup nested deeper is not found.
    for (engine::Node* child : scene->getChildren()) {
        if (dynamic_cast<PopupLayer*>(child) != nullptr ||
            dynamic_cast<AdvertOverlay*>(child) != nullptr) {
            return true;
        }
    }
    return false;
}

bool ScreenTapper::advertShowing(engine::Scene* scene) {
    for (engine::Node* child : scene->getChildren()) {
        if (dynamic_cast<AdvertOverlay*>(child) != nullptr) {
            return true;
        }
    }
    return false;
}
