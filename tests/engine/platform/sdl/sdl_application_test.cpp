/*
 * Runs whole SDL applications in real windows and checks what their delegates saw. Each delegate
 * builds its scene at launch; two of them then act by frame number, pushing SDL events or resizing
 * the window from inside the frame loop, while the third reads back the drawn pixels. The tests
 * call run(), which blocks until the application ends, and only then look at the delegate's
 * records. One test starts this same binary again under a virtual X server for each screen size.
 */
#include "engine/platform/sdl/sdl_application.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/platform/sdl/window_fit.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/widgets/label.h"
#include "tests/support/display/window_test.h"
#include "tests/support/headless_env.h"
#include "tests/support/test_fonts.h"

namespace {

// SDL_PushEvent copies the event into SDL's queue, so the local may go out of scope at once.
void pushWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    SDL_PushEvent(&event);
}

// Queues a press and a release at the same window position. Both types use the same button member
// of the event union, so only the type changes between the two pushes.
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
    // The event holds its text in a fixed array; SDL_strlcpy cuts longer text to fit and keeps the
    // terminating zero.
    SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
    SDL_PushEvent(&event);
    // SDL_Event is a union, so the text bytes are cleared before the same storage is filled in as
    // a key event.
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
        // Returning true claims the touch, so the ended callback below gets its release. One click
        // therefore records two points.
        listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            touches.push_back(touch->getLocation());
            return true;
        };
        listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
            touches.push_back(touch->getLocation());
        };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
        auto* keyboard = engine::EventListenerTextInput::create();
        keyboard->onTextInput = [this](const std::string& text, engine::Event*) { typed += text; };
        keyboard->onBackspace = [this](engine::Event*) { typed += "<back>"; };
        keyboard->onReturn = [this](engine::Event*) { typed += "<return>"; };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(keyboard, 2);
        engine::Scene* scene = engine::Scene::create();
        // An interval of 0 runs the script once per frame, which is why the test can expect the
        // frame counter to match the application's own count.
        scene->schedule([this](float) { nextFrame(); }, 0.f, "script");
        director->runWithScene(scene);
        return true;
    }
    // Stopping the animation also stops nextFrame, so the script could not end the background trip
    // from there. The event that brings the application back is queued here instead.
    void applicationDidEnterBackground() override {
        calls.push_back("background");
        engine::Director::getInstance()->stopAnimation();
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    }
    void applicationWillEnterForeground() override {
        calls.push_back("foreground");
        engine::Director::getInstance()->startAnimation();
    }

    std::vector<std::string> calls;
    // Where the touch began, then where it ended, in design coordinates.
    std::vector<engine::Vec2> touches;
    std::string typed;
    int frame = 0;

  private:
    // Acts on frames 2, 4 and 8 and leaves frames between them for the queued events to be
    // handled. Frame 8 is reached only if returning to the foreground started the animation again;
    // without that, quit() would not be called.
    void nextFrame() {
        ++frame;
        if (frame == 2) {
            // The middle of the 540 x 960 window the test asks for. The design area is 360 x 640,
            // so 270 x 360 / 540 = 180 across, and 480 x 640 / 960 = 320 down, which is also 320
            // up from the bottom.
            pushClick(270, 480);
            pushTyping("h\xC3\xA9");
        } else if (frame == 4) {
            pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        } else if (frame == 8) {
            engine::SdlApplication::getRunning()->quit();
        }
    }
};

// Skips each test when no display is named. A skip in SetUp keeps the test body from running, so
// the bodies can open windows without asking again.
class SdlApplicationTest : public stackvale::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (!stackvale::test::displayNamed()) {
            GTEST_SKIP() << stackvale::test::kNeedsDisplay;
        }
    }
};

TEST_F(SdlApplicationTest, ClicksAndTypingReachListenersAndBackgroundPausesTheFrames) {
    engine::SdlApplicationOptions options;
    options.windowSize = {540.f, 960.f};
    options.sound = false;
    ScriptedApp delegate;
    engine::SdlApplication application(delegate, options);
    ASSERT_EQ(application.run(), 0);

    // Other tests' windows on the same display may take the focus too, adding more round trips;
    // each must still be a background followed by a foreground.
    ASSERT_GE(delegate.calls.size(), 3u);
    // One launch plus two calls for each round trip always gives an odd count: 3 for one trip, 5
    // for two.
    EXPECT_EQ(delegate.calls.size() % 2, 1u);
    EXPECT_EQ(delegate.calls[0], "launch");
    for (std::size_t i = 1; i < delegate.calls.size(); ++i) {
        EXPECT_EQ(delegate.calls[i], i % 2 == 1 ? "background" : "foreground") << i;
    }
    EXPECT_EQ(delegate.frame, 8);
    // Equal to the delegate's own counter, so time spent in the background must not add to the
    // frame count.
    EXPECT_EQ(application.getFrameCount(), 8u);
    // The middle of the 540 x 960 window is the middle of the 360 x 640 design area.
    ASSERT_EQ(delegate.touches.size(), 2u);
    EXPECT_EQ(delegate.touches[0], engine::Vec2(180.f, 320.f));
    EXPECT_EQ(delegate.touches[1], engine::Vec2(180.f, 320.f));
    EXPECT_EQ(delegate.typed, "h\xC3\xA9<back><return>");
    // The application object still exists at this point; it is the end of run() that clears the
    // running instance.
    EXPECT_EQ(engine::SdlApplication::getRunning(), nullptr);
}

/// Opens the default window on whatever screen it is given, clicks a point off the middle,
/// resizes the window to 800 x 600 and clicks again; records what it saw.
class FittingApp : public engine::ApplicationDelegate {
  public:
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(360.f, 640.f);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            touches.push_back(touch->getLocation());
            return true;
        };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
        engine::Scene* scene = engine::Scene::create();
        scene->schedule([this](float) { nextFrame(); }, 0.f, "script");
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    // The first display's usable area and the window's position and size as first opened, both
    // read on frame 2 and compared with each other by the test.
    SDL_Rect usable{};
    SDL_Rect opened{};
    // The frame size the director holds and the renderer's output in pixels, both read on frame
    // 10, after the resize.
    engine::Size resizedFrame;
    engine::Size resizedOutput;
    // The world points clicked and the points the listener received, paired by index: entry 0 is
    // from before the resize, entry 1 from after it.
    std::vector<engine::Vec2> aimed;
    std::vector<engine::Vec2> touches;

  private:
    SDL_Window* window() const { return engine::SdlApplication::getRunning()->getWindow(); }
    // Turns a world point into a window position and clicks there. The cast drops the fraction of
    // a pixel, so the touch can come back slightly off the aimed point; the test allows one point
    // for this.
    void clickAt(const engine::Vec2& world) {
        aimed.push_back(world);
        const engine::Vec2 view = engine::Director::getInstance()->convertToUI(world);
        pushClick(static_cast<int>(view.x), static_cast<int>(view.y));
    }
    void nextFrame() {
        ++frame_;
        engine::Director* director = engine::Director::getInstance();
        if (frame_ == 2) {
            SDL_GetDisplayUsableBounds(0, &usable);
            SDL_GetWindowPosition(window(), &opened.x, &opened.y);
            SDL_GetWindowSize(window(), &opened.w, &opened.h);
            // Measured from the visible origin, because the visible area need not start at world
            // (0, 0) when the window's shape differs from the design's.
            clickAt(director->getVisibleOrigin() + engine::Vec2(100.f, 500.f));
        } else if (frame_ == 4) {
            // The window system may carry out a resize some time after the call, so the sizes are
            // not read until frame 10, six frames later.
            SDL_SetWindowSize(window(), 800, 600);
        } else if (frame_ == 10) {
            resizedFrame = director->getFrameSize();
            int width = 0;
            int height = 0;
            SDL_GetRendererOutputSize(engine::SdlApplication::getRunning()->getRenderer(), &width,
                                      &height);
            resizedOutput = {static_cast<float>(width), static_cast<float>(height)};
            clickAt(director->getVisibleOrigin() + engine::Vec2(300.f, 100.f));
        } else if (frame_ == 12) {
            engine::SdlApplication::getRunning()->quit();
        }
    }
    int frame_ = 0;
};

// Run by the test below on a screen of its own; skipped otherwise.
TEST_F(SdlApplicationTest, FittedWindowOnThisScreen) {
    // Set only in the child processes started by the test below; its value names the screen and
    // labels any failure.
    const char* screen = std::getenv("STACKVALE_FIT_SCREEN");
    if (screen == nullptr) {
        GTEST_SKIP() << "run by WindowFitsEachScreenAndKeepsItsShapeWhenResized";
    }
    engine::SdlApplicationOptions options;
    options.sound = false;
    FittingApp delegate;
    engine::SdlApplication application(delegate, options);
    ASSERT_EQ(application.run(), 0);

    SCOPED_TRACE(screen);
    const SDL_Rect& area = delegate.usable;
    const SDL_Rect& window = delegate.opened;
    // All four edges must lie inside the usable area, so that no part of the window opens off the
    // screen or under a panel.
    EXPECT_GE(window.x, area.x);
    EXPECT_GE(window.y, area.y);
    EXPECT_LE(window.x + window.w, area.x + area.w);
    EXPECT_LE(window.y + window.h, area.y + area.h);
    // Width and height are whole pixels, so the ratio can only come close to the wanted one.
    EXPECT_NEAR(static_cast<float>(window.w) / static_cast<float>(window.h), engine::kPhoneAspect,
                0.01f);
    EXPECT_GT(window.h, area.h * 3 / 4) << "the window uses most of the screen's height";
    // After the resize the picture covers the new size: drawn at one scale both ways.
    EXPECT_EQ(delegate.resizedOutput, engine::Size(800.f, 600.f));
    EXPECT_EQ(delegate.resizedFrame, delegate.resizedOutput);
    ASSERT_EQ(delegate.touches.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // A pixel is under half a point at every size tried here.
        EXPECT_NEAR(delegate.touches[i].x, delegate.aimed[i].x, 1.f) << i;
        EXPECT_NEAR(delegate.touches[i].y, delegate.aimed[i].y, 1.f) << i;
    }
}

TEST_F(SdlApplicationTest, WindowFitsEachScreenAndKeepsItsShapeWhenResized) {
    // In a child process the variable is already set, and skipping here keeps a child from
    // starting children of its own.
    if (std::getenv("STACKVALE_FIT_SCREEN") != nullptr) {
        GTEST_SKIP() << "already on a screen of its own";
    }
    for (const char* screen : {"1366x768", "1920x1080", "3840x2160"}) {
        SCOPED_TRACE(screen);
        // The path goes through this process's own id because the command runs in a shell, where
        // /proc/self/exe would name another program. xvfb-run -a picks a free display number,
        // timeout ends a run that hangs for 120 seconds, and 2>&1 brings error output into the
        // text shown on failure.
        const std::string command =
            std::string("STACKVALE_FIT_SCREEN=") + screen +
            " timeout 120 xvfb-run -a -s '-screen 0 " + screen + "x24' /proc/" +
            std::to_string(getpid()) +
            "/exe --gtest_filter=SdlApplicationTest.FittedWindowOnThisScreen"
            " 2>&1";
        FILE* child = popen(command.c_str(), "r");
        ASSERT_NE(child, nullptr);
        std::string output;
        char buffer[512];
        // Reads until the child closes its output. Waiting for it first could hang, since a child
        // blocks once the pipe is full.
        while (std::fgets(buffer, sizeof buffer, child) != nullptr) {
            output += buffer;
        }
        const int status = pclose(child);
        EXPECT_EQ(status, 0) << output;
        // A skipped test also exits with status 0, so the status alone would not show that the
        // test ran. This line of output appears only when one test passed.
        EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    }
}

/// Shows a short label (drawn from its font's glyph atlas) and a picture packed into an atlas,
/// and counts the pixels each lit in its box.
class PicturesApp : public engine::ApplicationDelegate {
  public:
    static constexpr const char* kPicture = "btn_add_tower.png";

    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(360.f, 640.f);
        // Packed before the sprite is made, so the name already stands for an atlas picture when
        // the sprite asks for it.
        engine::TextureCache::getInstance()->packIntoAtlas({kPicture});
        engine::Scene* scene = engine::Scene::create();
        label_ = engine::Label::createWithTTF("42", stackvale::test::displayFont(), 80.f);
        label_->setPosition(180.f, 480.f);
        scene->addChild(label_);
        picture_ = engine::Sprite::create(kPicture);
        picture_->setPosition(180.f, 160.f);
        scene->addChild(picture_);
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    /// Reads the frame just drawn, before it is shown.
    void countLitPixels() {
        const engine::Texture2D* packed =
            engine::TextureCache::getInstance()->getTextureForKey(kPicture);
        drawnFromAtlas = packed != nullptr && packed->getAtlas() != nullptr;
        SDL_Renderer* renderer = engine::SdlApplication::getRunning()->getRenderer();
        int width = 0;
        int height = 0;
        SDL_GetRendererOutputSize(renderer, &width, &height);
        // One 32-bit value per pixel with no padding between rows, which matches the pitch of
        // width * 4 given to the read below.
        std::vector<uint32_t> pixels(static_cast<std::size_t>(width) * height);
        // A failed ASSERT leaves only this method. The counts then stay at 0, so the test's own
        // checks fail as well.
        ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                                       width * 4),
                  0);
        // Counts the bright pixels in a node's box. World y points up and rows run down, so the
        // box's highest y gives the first row and its lowest y the last. The loops are clamped to
        // the image, so a box partly outside it reads no pixel out of range.
        const auto litIn = [&](engine::Node* node) {
            const engine::Rect box = node->getBoundingBox();
            const engine::Director* director = engine::Director::getInstance();
            const engine::Vec2 topLeft = director->convertToUI({box.getMinX(), box.getMaxY()});
            const engine::Vec2 bottomRight = director->convertToUI({box.getMaxX(), box.getMinY()});
            int lit = 0;
            for (int y = std::max(0, static_cast<int>(topLeft.y));
                 y < std::min(height, static_cast<int>(bottomRight.y)); ++y) {
                for (int x = std::max(0, static_cast<int>(topLeft.x));
                     x < std::min(width, static_cast<int>(bottomRight.x)); ++x) {
                    // RGBA32 fixes the byte order in memory on every platform, so the channels can
                    // be read by index. A pixel counts when they add up to more than 96: grey 33
                    // (99) does, grey 32 (96) does not.
                    const auto* rgba = reinterpret_cast<const uint8_t*>(&pixels[y * width + x]);
                    lit += rgba[0] + rgba[1] + rgba[2] > 96 ? 1 : 0;
                }
            }
            return lit;
        };
        litByLabel = litIn(label_);
        litByPicture = litIn(picture_);
    }

    int litByLabel = 0;
    int litByPicture = 0;
    bool drawnFromAtlas = false;

  private:
    engine::Label* label_ = nullptr;
    engine::Sprite* picture_ = nullptr;
};

// Opens two windows one after the other in the same process. Objects made inside the loop go with
// each window, while the texture cache singleton lives on, so the second pass shows whether its
// pictures still reach a new renderer.
TEST_F(SdlApplicationTest, ALaterWindowDrawsTheGlyphsAndAtlasPicturesTheFirstHadOnTheGpu) {
    const std::string shot = stackvale::test::makeTempDirectory("later_window") + "/shot.png";
    for (int window = 0; window < 2; ++window) {
        PicturesApp delegate;
        engine::SdlApplicationOptions options;
        options.windowSize = {360.f, 640.f};
        options.sound = false;
        options.screenshotPath = shot;
        // PicturesApp never calls quit(); with these options the run ends by itself after the
        // screenshot.
        options.screenshotFrames = 3;
        // Holds the delegate by reference. The delegate is declared before the application, so it
        // is destroyed after it.
        options.afterScreenshot = [&delegate] { delegate.countLitPixels(); };
        engine::SdlApplication application(delegate, options);
        ASSERT_EQ(application.run(), 0);
        EXPECT_GT(delegate.litByLabel, 200) << "the label, window " << window;
        EXPECT_GT(delegate.litByPicture, 200) << "the picture, window " << window;
        EXPECT_TRUE(delegate.drawnFromAtlas) << "window " << window;
    }
}

}  // namespace
