// What an SDL front end (desktop window, browser canvas) opens to draw: the video subsystem, the
// window, its renderer and the render backend the director draws through. Each front end opens
// them its own way; closing them is the same for both, in an order that matters: the backend
// frees its textures while the renderer still exists, and the renderer goes before its window.
//
//   SdlWindowParts parts;
//   parts.videoStarted = SDL_InitSubSystem(...) == 0; parts.window = ...; parts.renderer = ...;
//   parts.renderBackend = std::make_unique<SdlRenderBackend>(parts.renderer);
//   ...
//   parts.close();
#pragma once

#include <memory>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlRenderBackend;

struct SdlWindowParts {
    SdlWindowParts();
    /// Closes whatever is still open.
    ~SdlWindowParts();
    SdlWindowParts(const SdlWindowParts&) = delete;
    SdlWindowParts& operator=(const SdlWindowParts&) = delete;

    /// Frees the render backend, first taking it from the director if it draws through it;
    /// true when there was one to free.
    bool freeRenderBackend();
    /// Frees the render backend, then destroys the renderer and the window and stops video.
    void close();

    /// Whether the video subsystem (with events) was started and is to be stopped.
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderBackend> renderBackend;
};

}  // namespace engine
