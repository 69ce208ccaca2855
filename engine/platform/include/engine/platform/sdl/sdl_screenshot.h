// Reading back what an SDL renderer drew: the pixels of its current target (the window, or a
// target texture), as a surface for checks or as a PNG file for people to look at.
//
//   engine::saveScreenshot(renderer, "menu.png");   // before SDL_RenderPresent
#pragma once

#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

/// The current target's pixels as an SDL_PIXELFORMAT_RGBA32 surface the caller frees; nullptr on
/// failure.
SDL_Surface* readRenderPixels(SDL_Renderer* renderer);
/// Writes the current target as PNG, making its folder if missing; false, with the reason on
/// stderr, when it cannot.
bool saveScreenshot(SDL_Renderer* renderer, const std::string& path);

}  // namespace engine
