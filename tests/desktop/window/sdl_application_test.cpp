/*
 * Runs a real SDL application against a scripted delegate and checks what came through. The script
 * is scheduled on the scene and pushes SDL events from inside the frame loop, so input takes the
 * same queue as a player's. Listeners and lifecycle callbacks append to the delegate's public
 * records, which the test reads after run() returns. The delegate must therefore outlive the
 * application.
 */
#include "engine/platform/sdl/sdl_application.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_env.h"

namespace {

void pushWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    SDL_PushEvent(&event);
}

// SDL_Event is a union whose members all begin with the type, so changing only the type turns the
// press into a release at the same point.
void pushClick(int x, int y) {
    SDL_Event event{};
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    event.type = SDL_MOUSEBUTTONDOWN;
    SDL_PushEvent(&event);
    event.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&event);
}

void pushTyping(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // SDL_strlcpy cuts text that is too long for the event's fixed buffer and still terminates it.
    SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
    SDL_PushEvent(&event);
    // The text bytes overlap the key fields in the union, so the event is cleared before it
    // becomes a key press.
    event = SDL_Event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_BACKSPACE;
    SDL_PushEvent(&event);
    event.key.keysym.sym = SDLK_RETURN;
    SDL_PushEvent(&event);
}

/// Plays a fixed script from inside the frame loop: a click, typing, a trip to the background,
/// quit.
class ScriptedApp : public engine::ApplicationDelegate {
  public:
    bool applicationDidFinishLaunching() override {
        calls.push_back("launch");
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(360.f, 640.f);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            touches.push_back(touch->getLocation());
            return true;
        };
        listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
            touches.push_back(touch->getLocation());
        };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
        auto* keyboard = engine::EventListenerTextInput::create();
        // The three callbacks append to one string, so it records their order as well as their
        // content.
        keyboard->onTextInput = [this](const std::string& text, engine::Event*) { typed += text; };
        keyboard->onBackspace = [this](engine::Event*) { typed += "<back>"; };
        keyboard->onReturn = [this](engine::Event*) { typed += "<return>"; };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(keyboard, 2);
        engine::Scene* scene = engine::Scene::create();
        scene->schedule([this](float) { nextFrame(); }, 0.f, "script");
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        calls.push_back("background");
        engine::Director::getInstance()->stopAnimation();
        // The script stands still while the animation is stopped, so the event that ends the pause
        // has to be queued here and not from nextFrame().
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    }
    void applicationWillEnterForeground() override {
        calls.push_back("foreground");
        engine::Director::getInstance()->startAnimation();
    }

    std::vector<std::string> calls;
    std::vector<engine::Vec2> touches;
    std::string typed;
    int frame = 0;

  private:
    // Input goes in at frame 2, the focus is lost at frame 4 and the run quits at frame 8, which
    // leaves frames after each event for it to be handled.
    void nextFrame() {
        ++frame;
        if (frame == 2) {
            pushClick(270, 480);
            pushTyping("h\xC3\xA9");
        } else if (frame == 4) {
            pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        } else if (frame == 8) {
            engine::SdlApplication::getRunning()->quit();
        }
    }
};

class SdlApplicationTest : public stackvale::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Either variable is enough to go on; with neither, the skip keeps the test body from
        // running.
        if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
            GTEST_SKIP() << "needs a display: run under xvfb-run, as scripts/test.sh and CI do";
        }
    }
};

TEST_F(SdlApplicationTest, ClicksAndTypingReachListenersAndBackgroundPausesTheFrames) {
    engine::SdlApplicationOptions options;
    options.sound = false;
    ScriptedApp delegate;
    engine::SdlApplication application(delegate, options);
    ASSERT_EQ(application.run(), 0);

    // Other tests' windows on the same display may take the focus too, adding more round trips;
    // each must still be a background followed by a foreground.
    ASSERT_GE(delegate.calls.size(), 3u);
    // One launch plus whole background and foreground pairs gives an odd count: 3 for one round
    // trip, 5 for two.
    EXPECT_EQ(delegate.calls.size() % 2, 1u);
    EXPECT_EQ(delegate.calls[0], "launch");
    for (std::size_t i = 1; i < delegate.calls.size(); ++i) {
        EXPECT_EQ(delegate.calls[i], i % 2 == 1 ? "background" : "foreground") << i;
    }
    // Both counts stop at 8, so the time in the background added no frames.
    EXPECT_EQ(delegate.frame, 8);
    EXPECT_EQ(application.getFrameCount(), 8u);
    // The middle of the 540 x 960 window is the middle of the 360 x 640 design area.
    ASSERT_EQ(delegate.touches.size(), 2u);
    // The click at (270, 480) is scaled by 360 / 540 and 640 / 960, which gives (180, 320).
    EXPECT_EQ(delegate.touches[0], engine::Vec2(180.f, 320.f));
    EXPECT_EQ(delegate.touches[1], engine::Vec2(180.f, 320.f));
    EXPECT_EQ(delegate.typed, "h\xC3\xA9<back><return>");
    // The application object is still in scope here, but once run() has returned it no longer
    // counts as running.
    EXPECT_EQ(engine::SdlApplication::getRunning(), nullptr);
}

}  // namespace
