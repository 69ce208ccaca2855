// Turns styled text into pixels with SDL_ttf: lines laid out and aligned, an optional outline
// drawn under the glyphs. Measuring alone (no pixels) is cheap and needs no window.
#pragma once

#include <SDL.h>

#include <string>

#include "engine/widgets/text_style.h"

namespace engine {

/// Size in pixels of `text` drawn in `style`; false when the font cannot be opened.
bool measureText(const std::string& text, const TextStyle& style, int& width, int& height);
/// A new RGBA surface of exactly the measured size (caller frees it); nullptr for empty text or
/// when the font cannot be opened.
SDL_Surface* rasterizeText(const std::string& text, const TextStyle& style);

}  // namespace engine
