// Breaks a label's text into lines: at every '\n', and, with a maximum line width, greedily at
// spaces; a word wider than the line is broken between code points. Spaces at the end of a line
// that is followed by another are dropped; the last line keeps its text as given.
#pragma once

#include <SDL_ttf.h>

#include <string>
#include <vector>

namespace engine {

struct TextLine {
    std::string text;
    int width = 0;  ///< pixels, as the font measures it
};

/// Lines of `text` in `font`; `maxWidth` in pixels, 0 for no wrapping.
std::vector<TextLine> layoutText(TTF_Font* font, const std::string& text, int maxWidth);
/// Pixel width of one line of text (0 for empty text).
int measureTextWidth(TTF_Font* font, const std::string& text);

}  // namespace engine
