// Turns styled text into pixels with SDL_ttf: lines laid out and aligned, an optional outline
// drawn under the glyphs. Measuring alone (no pixels) is cheap and needs no window.
#pragma once

#include <SDL.h>

#include <string>

#include "engine/base/geometry.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

/// Everything that decides how a text looks; sizes in pixels.
struct TextStyle {
    std::string fontFile;
    int fontPixels = 0;
    Color4B textColor{255, 255, 255, 255};
    int outlinePixels = 0;
    Color4B outlineColor{0, 0, 0, 255};
    int maxLineWidth = 0;  ///< 0: no wrapping
    TextHAlignment alignment = TextHAlignment::Left;
};

/// Size in pixels of `text` drawn in `style`; false when the font cannot be opened.
bool measureText(const std::string& text, const TextStyle& style, int& width, int& height);
/// A new RGBA surface of exactly the measured size (caller frees it); nullptr for empty text or
/// when the font cannot be opened.
SDL_Surface* rasterizeText(const std::string& text, const TextStyle& style);

}  // namespace engine
