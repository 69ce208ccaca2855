/*
 * Releases an SDL window's parts, dependents first: the render backend, the renderer, the window,
 * then the video subsystem. Each step checks its own field and resets it, so close() copes with a
 * half-opened window. It may also run twice, as when the destructor follows an explicit close.
 */
#include "engine/platform/sdl/sdl_window_parts.h"

#include <SDL.h>

#include "engine/platform/sdl/sdl_render_backend.h"
#include "engine/scene/director.h"

namespace engine {

SdlWindowParts::SdlWindowParts() = default;

SdlWindowParts::~SdlWindowParts() {
    close();
}

bool SdlWindowParts::freeRenderBackend() {
    if (renderBackend == nullptr) {
        return false;
    }
    // The director is given a raw pointer, so it must let go before the backend is destroyed;
    // another backend installed there stays.
    if (Director::getInstance()->getRenderBackend() == renderBackend.get()) {
        Director::getInstance()->setRenderBackend(nullptr);
    }
    renderBackend.reset();
    return true;
}

void SdlWindowParts::close() {
    freeRenderBackend();
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        videoStarted = false;
    }
}

}  // namespace engine
