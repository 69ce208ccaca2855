// How a text looks: font, pixel size, colours, outline, wrapping and alignment. Labels and text
// fields take these; the rasteriser turns a text in a style into pixels.
#pragma once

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

}  // namespace engine
