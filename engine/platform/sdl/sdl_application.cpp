#include "engine/platform/sdl/sdl_application.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/audio/audio_engine.h"
#include "engine/platform/sdl/sdl_render_backend.h"
#include "engine/platform/sdl/sdl_screenshot.h"
#include "engine/platform/sdl/window_fit.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"

namespace engine {
namespace {

SdlApplication* runningApplication = nullptr;

// A stall (window dragged, debugger) must not turn into one giant step of every animation.
constexpr double kMaxFrameDelta = 0.1;
/// Bytes of pixels of pictures no one shows that a window keeps: a preloaded screen or two.
constexpr std::size_t kUnshownPictureBudget = std::size_t{32} << 20;

void applySurfaceAttributes(const SurfaceAttributes& attributes) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attributes.multisamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attributes.multisamples);
}

int renderDriverIndex(const char* name) {
    const int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) {
            return i;
        }
    }
    return -1;
}

/// OpenGL first (it has the custom blend modes), then whatever SDL offers, software last.
SDL_Renderer* createRenderer(SDL_Window* window) {
    // Naming a driver switches SDL's command batching off unless it is asked for.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    const int opengl = renderDriverIndex("opengl");
    if (opengl >= 0) {
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, opengl, SDL_RENDERER_ACCELERATED)) {
            return renderer;
        }
    }
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {
        return renderer;
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

SdlApplication::SdlApplication(ApplicationDelegate& delegate, SdlApplicationOptions options)
    : delegate_(delegate), options_(std::move(options)), input_(inputSink_) {}

SdlApplication::~SdlApplication() {
    closeWindow();
}

SdlApplication* SdlApplication::getRunning() {
    return runningApplication;
}

bool SdlApplication::openWindow() {
    // The mouse is one finger already; SDL must not make touches of it as well.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "stackvale: cannot start video: %s\n", SDL_GetError());
        return false;
    }
    windowParts_.videoStarted = true;
    applySurfaceAttributes(delegate_.surfaceAttributes());
    const Rect place = windowPlace();
    const int x = static_cast<int>(place.origin.x);
    const int y = static_cast<int>(place.origin.y);
    const int width = std::max(1, static_cast<int>(place.size.width));
    const int height = std::max(1, static_cast<int>(place.size.height));
    const std::string asked = delegate_.viewTitle();
    const std::string& title = asked.empty() ? options_.title : asked;
    windowParts_.window = SDL_CreateWindow(title.c_str(), x, y, width, height,
                                           SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (windowParts_.window == nullptr) {
        // No OpenGL here: a plain window still takes the software renderer.
        windowParts_.window =
            SDL_CreateWindow(title.c_str(), x, y, width, height, SDL_WINDOW_RESIZABLE);
    }
    if (windowParts_.window == nullptr) {
        std::fprintf(stderr, "stackvale: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    windowParts_.renderer = createRenderer(windowParts_.window);
    if (windowParts_.renderer == nullptr) {
        std::fprintf(stderr, "stackvale: cannot create a renderer: %s\n", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(windowParts_.renderer, &info) == 0 &&
        std::strcmp(info.name, "opengl") != 0) {
        std::fprintf(stderr, "stackvale: no OpenGL; drawing with the %s renderer\n", info.name);
    }
    takeViewSize();
    if (info.max_texture_width > 0 && info.max_texture_height > 0) {
        TextureCache* cache = TextureCache::getInstance();
        cache->setAtlasMaxSide(
            std::min({cache->getAtlasMaxSide(), info.max_texture_width, info.max_texture_height}));
    }
    // On a software rasteriser the GPU's memory is the process's: the pictures preloaded for
    // later screens are kept only up to a bound, the rest loaded again when asked for.
    TextureCache::getInstance()->setUnusedBudget(kUnshownPictureBudget);
    // The window's renderer is the only one: a picture on the GPU needs no copy in memory.
    windowParts_.renderBackend = std::make_unique<SdlRenderBackend>(
        windowParts_.renderer, SdlRenderBackend::PixelsAfterUpload::Release);
    Director::getInstance()->setRenderBackend(windowParts_.renderBackend.get());
    return true;
}

Rect SdlApplication::windowPlace() const {
    SDL_Rect bounds{0, 0, 540, 960};
    const int display = 0;
    if (SDL_GetDisplayUsableBounds(display, &bounds) != 0) {
        SDL_GetDisplayBounds(display, &bounds);
    }
    const Rect usable(Vec2(static_cast<float>(bounds.x), static_cast<float>(bounds.y)),
                      Size(static_cast<float>(bounds.w), static_cast<float>(bounds.h)));
    const bool asked = options_.windowSize.width > 0.f && options_.windowSize.height > 0.f;
    const Size size = asked ? options_.windowSize : phoneWindowSize(usable.size);
    return {windowPositionIn(size, usable), size};
}

void SdlApplication::takeViewSize() {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(windowParts_.window, &width, &height);
    int pixelWidth = width;
    int pixelHeight = height;
    SDL_GetRendererOutputSize(windowParts_.renderer, &pixelWidth, &pixelHeight);
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        return;
    }
    const Size pixels(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
    input_.setViewSize(pixels, Size(static_cast<float>(width), static_cast<float>(height)));
    Director::getInstance()->setFrameSize(pixels);
}

void SdlApplication::closeWindow() {
    // The backend frees its textures while the renderer still exists and tells their holders
    // that the only copies are gone: a later window loads them again, unbounded until it opens.
    if (windowParts_.freeRenderBackend()) {
        TextureCache::getInstance()->setUnusedBudget(TextureCache::kUnlimited);
    }
    windowParts_.close();
}

int SdlApplication::run() {
    if (!openWindow()) {
        closeWindow();
        return 1;
    }
    runningApplication = this;
    if (options_.sound) {
        AudioEngine::getInstance()->openDevice();
    }
    Director* director = Director::getInstance();
    if (!delegate_.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "stackvale: the game did not start\n");
        quitRequested_ = true;
    }

    int status = quitRequested_ ? 1 : 0;
    const bool capturing = !options_.screenshotPath.empty();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 previousFrame = SDL_GetPerformanceCounter();
    Uint64 nextFrame = previousFrame;
    while (!quitRequested_) {
        processEvents();
        if (quitRequested_) {
            break;
        }
        if (!director->isAnimating()) {
            // In the background: keep the last picture, wake for events, and do not count the
            // time away as one long frame when coming back.
            SDL_WaitEventTimeout(nullptr, 100);
            previousFrame = nextFrame = SDL_GetPerformanceCounter();
            continue;
        }
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        const double interval = director->getAnimationInterval();
        const double elapsed = (frameStart - previousFrame) / ticksPerSecond;
        previousFrame = frameStart;
        double dt = capturing ? interval : std::min(elapsed, kMaxFrameDelta);
        if (options_.frameStep) {
            dt = options_.frameStep(dt);
        }

        SDL_SetRenderDrawColor(windowParts_.renderer, 0, 0, 0, 255);
        SDL_RenderClear(windowParts_.renderer);
        director->mainLoop(static_cast<float>(dt));
        TextureCache::getInstance()->trimUnused();
        inputSink_.matchKeyboardToRequest();
        ++frames_;
        if (capturing && (screenshotNow_ ||
                          frames_ >= static_cast<unsigned long long>(options_.screenshotFrames))) {
            status = saveScreenshot(windowParts_.renderer, options_.screenshotPath) ? 0 : 1;
            quitRequested_ = true;
            if (status == 0 && options_.afterScreenshot) {
                options_.afterScreenshot();
            }
        }
        SDL_RenderPresent(windowParts_.renderer);

        if (!capturing) {
            // Frames keep to a fixed schedule, so the rate holds even though sleeps are whole
            // milliseconds; after a long stall the schedule starts afresh.
            const auto intervalTicks = static_cast<Uint64>(interval * ticksPerSecond);
            nextFrame += intervalTicks;
            const Uint64 now = SDL_GetPerformanceCounter();
            if (nextFrame > now) {
                SDL_Delay(
                    static_cast<Uint32>((nextFrame - now) * 1000 / SDL_GetPerformanceFrequency()));
            } else if (now - nextFrame > intervalTicks) {
                nextFrame = now;
            }
        }
    }

    director->reset();
    AudioEngine::getInstance()->closeDevice();
    runningApplication = nullptr;
    closeWindow();
    return status;
}

void SdlApplication::processEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            quitRequested_ = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            handleWindowEvent(event.window.event);
        } else if (!inBackground_ && options_.playerInput) {
            input_.handle(event);
        }
    }
}

void SdlApplication::handleWindowEvent(int windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            takeViewSize();
            return;
        default:
            return;
    }
    updateBackground();
}

void SdlApplication::updateBackground() {
    // A screenshot run is unattended: whether the window has focus must not change the picture.
    const bool background = options_.screenshotPath.empty() && (minimised_ || !focused_);
    if (background == inBackground_) {
        return;
    }
    inBackground_ = background;
    if (background) {
        input_.cancelAllTouches();
        delegate_.applicationDidEnterBackground();
    } else {
        delegate_.applicationWillEnterForeground();
    }
}

}  // namespace engine
