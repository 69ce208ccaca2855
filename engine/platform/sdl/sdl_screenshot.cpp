/*
 * Copies what an SDL renderer has drawn into a surface in memory and saves that as a PNG.
 * saveScreenshot makes the folder, gets the pixels from readRenderPixels, writes them and frees
 * the surface. A direct caller of readRenderPixels owns the surface it returns and must free it.
 */
#include "engine/platform/sdl/sdl_screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace engine {

SDL_Surface* readRenderPixels(SDL_Renderer* renderer) {
    int width = 0;
    int height = 0;
    // SDL_RenderReadPixels reads the bound target texture if there is one, else the window's
    // output, so the surface takes its size from the same source.
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer)) {
        SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
    } else if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface != nullptr && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                                   surface->pixels, surface->pitch) != 0) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

bool saveScreenshot(SDL_Renderer* renderer, const std::string& path) {
    // A picture asked for in a folder not made yet (a fresh build's screenshots) still lands.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ignored;  // a folder that cannot be made fails the write, which says why
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ignored);
    }
    SDL_Surface* surface = readRenderPixels(renderer);
    // A failed read skips the save, and both cases leave their reason in SDL_GetError.
    const bool written = surface != nullptr && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!written) {
        std::fprintf(stderr, "stackvale: cannot write the screenshot %s: %s\n", path.c_str(),
                     SDL_GetError());
    }
    // SDL accepts null here, so the failed read needs no branch.
    SDL_FreeSurface(surface);
    return written;
}

}  // namespace engine
