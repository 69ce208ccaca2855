#include "engine/platform/web/web_application.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>

#include "engine/audio/audio_engine.h"
#include "engine/base/clock.h"
#include "engine/base/main_thread_queue.h"
#include "engine/platform/sdl/sdl_render_backend.h"
#include "engine/scene/director.h"

namespace engine {
namespace {

WebApplication* runningApplication = nullptr;

// A stall (tab in the background, a long decode) must not turn into one giant step.
constexpr double kMaxFrameDelta = 0.1;
// Catching up leaves the page this much of each browser frame for its own work.
constexpr double kCatchUpMsPerFrame = 10.0;
// Longer than a download, decode or loopback answer takes on a loaded machine: catching up
// waits no longer than this for work that is stuck.
constexpr double kLongestAnswerWaitMs = 5000.0;

/// The page's size in CSS pixels, which the canvas fills.
Size pageSize() {
    double width = 0.0;
    double height = 0.0;
    emscripten_get_element_css_size("#canvas", &width, &height);
    return {static_cast<float>(std::max(1.0, width)), static_cast<float>(std::max(1.0, height))};
}

// The page may listen to each frame's cost (update and draw on the page's thread) and the time
// since the frame before, both in milliseconds, for its benchmark.
// clang-format off
EM_JS(void, tellPageFrameCost, (double milliseconds, double sincePrevious), {
    if (Module.onFrameCost) Module.onFrameCost(milliseconds, sincePrevious);
});

/// The page may follow the game going to the background and back.
EM_JS(void, tellPageBackground, (int background), {
    if (Module.onBackground) Module.onBackground(!!background);
});
// clang-format on

}  // namespace

WebApplication::WebApplication(ApplicationDelegate& delegate, WebApplicationOptions options)
    : delegate_(delegate), options_(std::move(options)), input_(inputSink_) {}

WebApplication::~WebApplication() {
    if (runningApplication == this) {
        emscripten_cancel_main_loop();
        runningApplication = nullptr;
    }
    windowParts_.close();
}

WebApplication* WebApplication::getRunning() {
    return runningApplication;
}

bool WebApplication::openCanvas() {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The page, not SDL, decides what the keyboard does outside a text field.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "stackvale: cannot start video: %s\n", SDL_GetError());
        return false;
    }
    windowParts_.videoStarted = true;
    // The canvas's drawing buffer: colour only (the renderer uses no depth or stencil, and an
    // alpha channel would make the browser blend the canvas with the page), no multisampling.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    const Size page = pageSize();
    // Resizable: SDL then follows the canvas's CSS size, which the page keeps at its own.
    windowParts_.window =
        SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                         static_cast<int>(page.width), static_cast<int>(page.height),
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (windowParts_.window == nullptr) {
        std::fprintf(stderr, "stackvale: cannot open the canvas: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    windowParts_.renderer = SDL_CreateRenderer(windowParts_.window, -1, SDL_RENDERER_ACCELERATED);
    if (windowParts_.renderer == nullptr) {
        windowParts_.renderer = SDL_CreateRenderer(windowParts_.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (windowParts_.renderer == nullptr) {
        std::fprintf(stderr, "stackvale: cannot create a renderer: %s\n", SDL_GetError());
        return false;
    }
    applyFrameSize();
    windowParts_.renderBackend = std::make_unique<SdlRenderBackend>(windowParts_.renderer);
    Director::getInstance()->setRenderBackend(windowParts_.renderBackend.get());
    return true;
}

void WebApplication::applyFrameSize() {
    int pixelWidth = 1;
    int pixelHeight = 1;
    SDL_GetRendererOutputSize(windowParts_.renderer, &pixelWidth, &pixelHeight);
    int width = 1;
    int height = 1;
    SDL_GetWindowSize(windowParts_.window, &width, &height);
    const Size pixels(static_cast<float>(std::max(1, pixelWidth)),
                      static_cast<float>(std::max(1, pixelHeight)));
    Director::getInstance()->setFrameSize(pixels);
    input_.setViewSize(pixels, Size(static_cast<float>(std::max(1, width)),
                                    static_cast<float>(std::max(1, height))));
}

bool WebApplication::start() {
    if (!openCanvas()) {
        windowParts_.close();
        if (options_.ended) {
            options_.ended(1);
        }
        return false;
    }
    runningApplication = this;
    AudioEngine::getInstance()->openDevice();
    if (!delegate_.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "stackvale: the game did not start\n");
        status_ = 1;
        finish();
        return false;
    }
    // Heard at once, not at the next frame: a hidden page gets no frames until it shows again.
    emscripten_set_visibilitychange_callback(
        this, EM_FALSE, [](int, const EmscriptenVisibilityChangeEvent* event, void* self) {
            static_cast<WebApplication*>(self)->setBackground(event->hidden != 0);
            return EM_FALSE;
        });
    previousFrameMs_ = emscripten_get_now();
    // 0: at the display's own rate (requestAnimationFrame); no simulated infinite loop, so
    // start() returns and the page keeps running.
    emscripten_set_main_loop_arg(&WebApplication::frameThunk, this, 0, 0);
    return true;
}

void WebApplication::quit(int status) {
    if (!quitRequested_) {
        status_ = status;
    }
    quitRequested_ = true;
}

void WebApplication::frameThunk(void* self) {
    static_cast<WebApplication*>(self)->frame();
}

void WebApplication::frame() {
    processEvents();
    if (quitRequested_) {
        finish();
        return;
    }
    Director* director = Director::getInstance();
    const double now = emscripten_get_now();
    const double elapsed = (now - previousFrameMs_) / 1000.0;
    previousFrameMs_ = now;
    if (inBackground_ || !director->isAnimating()) {
        return;
    }
    if (caughtUpFrames_ < options_.catchUpFrames &&
        (caughtUpFrames_ > 0 || !options_.catchUpFrom || options_.catchUpFrom())) {
        catchUp();
        return;
    }
    // No clear of our own: the browser hands each frame a drawing buffer already cleared to
    // black (its contents are not preserved, and it has no alpha), and a clear on top costs a
    // software-drawn browser as much as the frame's own drawing.
    director->mainLoop(static_cast<float>(std::clamp(elapsed, 0.0, kMaxFrameDelta)));
    inputSink_.matchKeyboardToRequest();
    ++frames_;
    SDL_RenderPresent(windowParts_.renderer);
    tellPageFrameCost(emscripten_get_now() - now, elapsed * 1000.0);
    if (quitRequested_) {
        finish();
    }
}

void WebApplication::catchUp() {
    // As in a headless run, the answers due from elsewhere (downloads, decodes, requests) land
    // before the next step, or the game's clock would run past them; they arrive between the
    // browser's frames.
    MainThreadQueue& queue = MainThreadQueue::getInstance();
    const double start = emscripten_get_now();
    if (queue.awaitedCount() == 0) {
        answersAwaitedSinceMs_ = -1.0;
    } else if (answersAwaitedSinceMs_ < 0.0) {
        answersAwaitedSinceMs_ = start;
    }
    const bool waitedOut =
        answersAwaitedSinceMs_ >= 0.0 && start - answersAwaitedSinceMs_ > kLongestAnswerWaitMs;
    // The game's "now" moves with the steps too, as in a headless run, or whatever waits on it
    // (the splash's advert start-up) would see game minutes pass in a real second.
    if (!Clock::isManual()) {
        Clock::setManual(Clock::now());
    }
    Director* director = Director::getInstance();
    director->setRenderBackend(nullptr);
    const double step = director->getAnimationInterval();
    while (caughtUpFrames_ < options_.catchUpFrames && !quitRequested_ &&
           (waitedOut || queue.awaitedCount() == 0) &&
           emscripten_get_now() - start < kCatchUpMsPerFrame) {
        Clock::advance(step);
        director->mainLoop(static_cast<float>(step));
        ++frames_;
        ++caughtUpFrames_;
    }
    director->setRenderBackend(windowParts_.renderBackend.get());
    if (caughtUpFrames_ >= options_.catchUpFrames) {
        // Real time again, going on from where the steps left the clock, never back.
        const double caughtUp = Clock::now();
        Clock::setReal();
        Clock::setRealOffset(0.0);
        Clock::setRealOffset(caughtUp - Clock::now());
    }
    previousFrameMs_ = emscripten_get_now();
    if (quitRequested_) {
        finish();
    }
}

void WebApplication::finish() {
    emscripten_cancel_main_loop();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    Director::getInstance()->reset();
    AudioEngine::getInstance()->closeDevice();
    runningApplication = nullptr;
    // The canvas keeps the last picture for whoever looks at the page after the run.
    if (options_.ended) {
        options_.ended(status_);
    }
}

void WebApplication::processEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    applyFrameSize();
                    break;
                // The page's visibility comes from its own callback (see start()); focus moving
                // elsewhere on a visible page does not pause, or a click on the address bar
                // would.
                default:
                    break;
            }
        } else if (!inBackground_) {
            input_.handle(event);
        }
    }
}

void WebApplication::setBackground(bool background) {
    if (background == inBackground_) {
        return;
    }
    inBackground_ = background;
    tellPageBackground(background ? 1 : 0);
    if (background) {
        input_.cancelAllTouches();
        delegate_.applicationDidEnterBackground();
    } else {
        previousFrameMs_ = emscripten_get_now();
        delegate_.applicationWillEnterForeground();
    }
}

}  // namespace engine
