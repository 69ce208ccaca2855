/*
 * Feeds hand-made SDL events to an SdlInputTranslator and compares the calls it makes on a
 * recording sink. The events go straight to handle(), so no window or SDL event queue takes part.
 * The fixture's view has twice the window's pixels each way, so a wrong or missing scale shows in
 * the expected positions.
 */
#include "engine/platform/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using engine::SdlInputTranslator;
using engine::ViewTouch;

namespace {

/// Writes each call as one line, e.g. "began 0@(10,20)".
class RecordingSink : public engine::InputSink {
  public:
    void touchesBegan(const std::vector<ViewTouch>& t) override { add("began", t); }
    void touchesMoved(const std::vector<ViewTouch>& t) override { add("moved", t); }
    void touchesEnded(const std::vector<ViewTouch>& t) override { add("ended", t); }
    void touchesCancelled(const std::vector<ViewTouch>& t) override { add("cancelled", t); }
    void textInserted(const std::string& text) override { lines.push_back("text " + text); }
    void backspacePressed() override { lines.push_back("backspace"); }
    void returnPressed() override { lines.push_back("return"); }
    std::vector<std::string> lines;

  private:
    // Positions are cut to whole numbers, not rounded, so 272.7 is written as 272.
    void add(const std::string& phase, const std::vector<ViewTouch>& touches) {
        std::string line = phase;
        for (const ViewTouch& t : touches) {
            line += " " + std::to_string(t.id) + "@(" + std::to_string(int(t.position.x)) + "," +
                    std::to_string(int(t.position.y)) + ")";
        }
        lines.push_back(line);
    }
};

// The default for which stands for a real mouse; SDL_TOUCH_MOUSEID marks mouse events that SDL
// makes up from touches.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1, not as pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL reports the amount twice, as a fraction and as whole steps, so both are filled in to agree.
SDL_Event wheel(float amount, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = amount;
    e.wheel.y = static_cast<Sint32>(amount);
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return e;
}

class SdlInputTest : public ::testing::Test {
  protected:
    // A 1080 x 1920 view over a 540 x 960 window: mouse positions are doubled.
    SdlInputTest() : input(sink) { input.setViewSize({1080.f, 1920.f}, {540.f, 960.f}); }
    void feed(const std::vector<SDL_Event>& events) {
        for (const SDL_Event& e : events) {
            input.handle(e);
        }
    }
    // Declared before input, which is constructed from it, so the sink is built first and
    // destroyed last.
    RecordingSink sink;
    SdlInputTranslator input;
};

TEST_F(SdlInputTest, LeftMouseButtonIsOneFingerInViewPixels) {
    // Motion before the press and after the release gives no line, and neither does the right
    // button. The press at (10, 20) arrives as (20, 40).
    feed({mouseMotion(5, 5), mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20),
          mouseButton(SDL_MOUSEBUTTONDOWN, 11, 21, SDL_BUTTON_RIGHT), mouseMotion(30, 40),
          mouseButton(SDL_MOUSEBUTTONUP, 50, 60), mouseMotion(70, 80)});
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"began 0@(20,40)", "moved 0@(60,80)",
                                                    "ended 0@(100,120)"}));
}

TEST_F(SdlInputTest, TouchScreenFingersCountOnceAndReuseFreedIds) {
    // Finger 101 takes id 1 and 102 takes 2; once 101 lifts, 103 takes the freed 1. Position (0.5,
    // 0.25) becomes (0.5 x 1080, 0.25 x 1920) = (540, 480). Events that SDL derives from touch to
    // mouse or from mouse to touch are dropped, as is the lift of the unknown finger 999.
    feed({finger(SDL_FINGERDOWN, 101, 0.5f, 0.25f),
          mouseButton(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          finger(SDL_FINGERDOWN, 102, 0.1f, 0.1f), finger(SDL_FINGERMOTION, 101, 0.5f, 0.5f),
          mouseMotion(270, 480, SDL_TOUCH_MOUSEID), finger(SDL_FINGERUP, 101, 0.5f, 0.5f),
          mouseButton(SDL_MOUSEBUTTONUP, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          finger(SDL_FINGERDOWN, 103, 1.f, 1.f), finger(SDL_FINGERUP, 999, 0.f, 0.f),
          finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)});
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"began 1@(540,480)", "began 2@(108,192)",
                                                    "moved 1@(540,960)", "ended 1@(540,960)",
                                                    "began 1@(1080,1920)"}));
    // Fingers 102 and 103 are still down.
    EXPECT_EQ(input.activeTouchCount(), 2u);
}

TEST_F(SdlInputTest, WheelIsATwoFingerPinchAroundTheCursor) {
    // The cursor at (100, 200) is (200, 400) in the view. One step up multiplies the 80 pixel
    // half-distance by 1.1, one step down divides it by 1.1.
    feed({wheel(1.f, 100, 200)});
    ASSERT_EQ(sink.lines.size(), 3u);
    EXPECT_EQ(sink.lines[0], "began 1000@(120,400) 1001@(280,400)");  // 80 px either side
    EXPECT_EQ(sink.lines[1], "moved 1000@(112,400) 1001@(288,400)");  // 88: spread apart
    EXPECT_EQ(sink.lines[2], "ended 1000@(112,400) 1001@(288,400)");
    sink.lines.clear();
    // The wheel event with amount 0 adds no lines, so the count is still three.
    feed({wheel(-1.f, 100, 200), wheel(0.f, 100, 200)});
    ASSERT_EQ(sink.lines.size(), 3u);
    EXPECT_EQ(sink.lines[1], "moved 1000@(127,400) 1001@(272,400)");  // 72.7: closer together
}

TEST_F(SdlInputTest, TextKeysGoToTheTextListener) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "\xC3\xA9t\xC3\xA9");
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    SDL_Event enter = key;
    enter.key.keysym.sym = SDLK_RETURN;
    SDL_Event other = key;
    other.key.keysym.sym = SDLK_a;
    feed({text, key, enter});
    // A key that is neither backspace nor return is reported as not handled and reaches no sink
    // method.
    EXPECT_FALSE(input.handle(other));
    EXPECT_EQ(sink.lines,
              (std::vector<std::string>{"text \xC3\xA9t\xC3\xA9", "backspace", "return"}));
}

TEST_F(SdlInputTest, CancellingEndsEveryFingerAndLateLiftsAreIgnored) {
    feed({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f)});
    input.cancelAllTouches();
    feed({mouseButton(SDL_MOUSEBUTTONUP, 10, 10), finger(SDL_FINGERUP, 5, 0.5f, 0.5f)});
    // With no finger left this sends nothing: the three lines are two began and one cancelled.
    input.cancelAllTouches();
    ASSERT_EQ(sink.lines.size(), 3u);
    EXPECT_EQ(sink.lines[2], "cancelled 0@(20,20) 1@(540,960)");
    EXPECT_EQ(input.activeTouchCount(), 0u);
}

}  // namespace
