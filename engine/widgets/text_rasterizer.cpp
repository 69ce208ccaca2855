/*
 * One shared step opens the fonts, wraps the text and works out the block's size. Measuring stops
 * there; rasterizing goes on to create a surface of that size and paint into it, so the two agree
 * on dimensions. Lines are painted outline first, then fill, and blended by hand to keep the alpha
 * straight.
 */
#include "engine/widgets/text_rasterizer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/widgets/font_cache.h"
#include "engine/widgets/text_layout.h"

namespace engine {
namespace {

// The fonts are borrowed from FontCache and not closed here. outlineFont stays null without an
// outline, and the sizes stay zero for empty text, which rasterizeText takes as nothing to draw.
struct TextBlock {
    TTF_Font* font = nullptr;
    TTF_Font* outlineFont = nullptr;
    std::vector<TextLine> lines;
    int lineSkip = 0;
    int width = 0;
    int height = 0;
};

bool layoutBlock(const std::string& text, const TextStyle& style, TextBlock& block) {
    FontCache& fonts = FontCache::getInstance();
    block.font = fonts.getFont(style.fontFile, style.fontPixels, 0);
    if (block.font == nullptr) {
        return false;
    }
    if (style.outlinePixels > 0) {
        block.outlineFont = fonts.getFont(style.fontFile, style.fontPixels, style.outlinePixels);
        if (block.outlineFont == nullptr) {
            return false;
        }
    }
    // The fonts are opened before this test, so a missing font fails even for empty text, while
    // empty text in a good font succeeds with a size of 0 by 0.
    if (text.empty()) {
        return true;
    }
    // The outline takes room on both sides, so a limit of 200 with a 3 pixel outline wraps at 194.
    // The floor of 1 matters because layoutText reads 0 as no wrapping.
    const int border = 2 * style.outlinePixels;
    const int wrapWidth = style.maxLineWidth > 0 ? std::max(1, style.maxLineWidth - border) : 0;
    block.lines = layoutText(block.font, text, wrapWidth);
    block.lineSkip = TTF_FontLineSkip(block.font);
    int widest = 0;
    for (const TextLine& line : block.lines) {
        widest = std::max(widest, line.width);
    }
    block.width = widest + border;
    // The skip counts between lines and the last line adds a full font height: three lines with
    // skip 20, height 18 and border 6 give 2 * 20 + 18 + 6 = 64. Text that is not empty yields at
    // least one line, so size() - 1 cannot wrap round.
    block.height = static_cast<int>(block.lines.size() - 1) * block.lineSkip +
                   TTF_FontHeight(block.font) + border;
    return true;
}

/// Straight-alpha "over": SDL's own blit darkens edges when the destination is transparent.
void compositeOver(SDL_Surface* source, SDL_Surface* target, int left, int top) {
    for (int y = 0; y < source->h; ++y) {
        const int ty = top + y;
        if (ty < 0 || ty >= target->h) {
            continue;
        }
        const auto* src =
            static_cast<const uint8_t*>(source->pixels) + std::ptrdiff_t{y} * source->pitch;
        auto* dst = static_cast<uint8_t*>(target->pixels) + std::ptrdiff_t{ty} * target->pitch;
        for (int x = 0; x < source->w; ++x) {
            const int tx = left + x;
            if (tx < 0 || tx >= target->w) {
                continue;
            }
            const uint8_t* s = src + std::ptrdiff_t{4} * x;
            uint8_t* d = dst + std::ptrdiff_t{4} * tx;
            // A source alpha of 51 is 0.2, so a channel of 200 over an opaque 100 becomes 40 + 80
            // = 120. Over a fully transparent pixel the division restores 200, and the alpha stays
            // 51.
            const float sa = s[3] / 255.f;
            const float da = d[3] / 255.f;
            const float outA = sa + da * (1.f - sa);
            // Two transparent pixels would otherwise divide by zero.
            if (outA <= 0.f) {
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                d[c] =
                    static_cast<uint8_t>(std::lround((s[c] * sa + d[c] * da * (1.f - sa)) / outA));
            }
            d[3] = static_cast<uint8_t>(std::lround(outA * 255.f));
        }
    }
}

/// Renders one line in one font and colour and lays it over the target. A line SDL_ttf cannot
/// render (nothing visible in it) is left blank rather than costing the whole label.
void drawLine(TTF_Font* font, const std::string& text, const Color4B& color, SDL_Surface* target,
              int left, int top) {
    SDL_Surface* glyphs =
        TTF_RenderUTF8_Blended(font, text.c_str(), {color.r, color.g, color.b, color.a});
    if (glyphs == nullptr) {
        return;
    }
    // compositeOver reads four bytes per pixel with alpha last, so the glyphs are converted to
    // that order first.
    if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0)) {
        compositeOver(rgba, target, left, top);
        SDL_FreeSurface(rgba);
    }
    SDL_FreeSurface(glyphs);
}

}  // namespace

bool measureText(const std::string& text, const TextStyle& style, int& width, int& height) {
    TextBlock block;
    // On failure width and height keep the caller's values.
    if (!layoutBlock(text, style, block)) {
        return false;
    }
    width = block.width;
    height = block.height;
    return true;
}

SDL_Surface* rasterizeText(const std::string& text, const TextStyle& style) {
    TextBlock block;
    if (!layoutBlock(text, style, block) || block.width <= 0 || block.height <= 0) {
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, block.width, block.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_FillRect(surface, nullptr, 0);
    const int border = 2 * style.outlinePixels;
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        const TextLine& line = block.lines[i];
        if (line.text.empty()) {
            continue;
        }
        // In a block 106 wide with border 6, a 60 pixel line leaves 106 - 66 = 40, so left becomes
        // 0, 20 or 40.
        const int free = block.width - (line.width + border);
        int left = 0;
        if (style.alignment == TextHAlignment::Center) {
            left = free / 2;
        }
        if (style.alignment == TextHAlignment::Right) {
            left = free;
        }
        const int top = static_cast<int>(i) * block.lineSkip;
        // The outline goes down first so that the fill covers its middle. The fill moves in by the
        // outline width, the share of the border on its left and top.
        if (block.outlineFont != nullptr) {
            drawLine(block.outlineFont, line.text, style.outlineColor, surface, left, top);
        }
        drawLine(block.font, line.text, style.textColor, surface, left + style.outlinePixels,
                 top + style.outlinePixels);
    }
    return surface;
}

}  // namespace engine
