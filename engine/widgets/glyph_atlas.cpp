#include "engine/widgets/glyph_atlas.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

namespace engine {
namespace {

constexpr int kPageWidth = 256;
constexpr int kFirstPageHeight = 128;  // grows as glyphs come; most fonts need little
constexpr int kMostPageHeight = 2048;
// Transparent pixels between cells, so filtering at a glyph's edge never picks up its neighbour.
constexpr int kPadding = 2;

}  // namespace

GlyphAtlas::GlyphAtlas(TTF_Font* font)
    : font_(font),
      page_(SDL_CreateRGBSurfaceWithFormat(0, kPageWidth, kFirstPageHeight, 32,
                                           SDL_PIXELFORMAT_RGBA32)) {
    if (page_ != nullptr) {
        SDL_FillRect(page_, nullptr, 0);
        SDL_SetSurfaceBlendMode(page_, SDL_BLENDMODE_NONE);
    }
    // What counters and scores show, so their first changes render nothing and make no new
    // picture in the middle of play.
    for (const char c : std::string_view("0123456789 +-x,.:")) {
        glyph(static_cast<uint8_t>(c));
    }
    // The picture's only copy may have gone with its renderer; the next ask makes a new one.
    lostObserverHandle_ = Texture2D::addLostObserver([this] { dirty_ = true; });
}

GlyphAtlas::~GlyphAtlas() {
    Texture2D::removeLostObserver(lostObserverHandle_);
    SDL_FreeSurface(page_);
}

void GlyphAtlas::keepPictureUntilFrameEnd() {
    if (texture_) {
        texture_->retain();
        texture_->autorelease();
    }
}

bool GlyphAtlas::grow() {
    if (page_ == nullptr || page_->h >= kMostPageHeight) {
        return false;
    }
    SDL_Surface* taller =
        SDL_CreateRGBSurfaceWithFormat(0, page_->w, page_->h * 2, 32, SDL_PIXELFORMAT_RGBA32);
    if (taller == nullptr) {
        return false;
    }
    SDL_FillRect(taller, nullptr, 0);
    SDL_SetSurfaceBlendMode(taller, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(page_, nullptr, taller, nullptr);  // cells keep their places
    SDL_FreeSurface(page_);
    page_ = taller;
    return true;
}

bool GlyphAtlas::place(int width, int height, int& x, int& y) {
    if (page_ == nullptr || width + 2 * kPadding > page_->w) {
        return false;
    }
    if (shelfX_ + width + 2 * kPadding > page_->w) {  // next shelf
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    while (shelfY_ + height + 2 * kPadding > page_->h) {
        if (!grow()) {
            return false;
        }
    }
    x = shelfX_ + kPadding;
    y = shelfY_ + kPadding;
    shelfX_ += width + 2 * kPadding;
    shelfHeight_ = std::max(shelfHeight_, height + 2 * kPadding);
    return true;
}

const GlyphAtlas::Glyph* GlyphAtlas::glyph(uint32_t codePoint) {
    if (auto found = glyphs_.find(codePoint); found != glyphs_.end()) {
        return &found->second;
    }
    if (missing_.count(codePoint) != 0) {
        return nullptr;
    }
    // A glyph's picture is a line of that one glyph: full line height, from the pen on.
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, codePoint, {255, 255, 255, 255});
    SDL_Surface* coverage = rendered != nullptr
                                ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0)
                                : nullptr;
    SDL_FreeSurface(rendered);
    Glyph glyph;
    if (coverage == nullptr || !place(coverage->w, coverage->h, glyph.x, glyph.y)) {
        SDL_FreeSurface(coverage);
        missing_[codePoint] = true;
        return nullptr;
    }
    // White glyphs, premultiplied: every channel is the coverage.
    for (int row = 0; row < coverage->h; ++row) {
        const auto* src = static_cast<const uint8_t*>(coverage->pixels) +
                          static_cast<std::ptrdiff_t>(row) * coverage->pitch;
        auto* dst = static_cast<uint8_t*>(page_->pixels) +
                    static_cast<std::ptrdiff_t>(glyph.y + row) * page_->pitch + 4 * glyph.x;
        for (int column = 0; column < coverage->w; ++column) {
            const uint8_t alpha = src[4 * column + 3];
            std::fill(dst + 4 * column, dst + 4 * column + 4, alpha);
        }
    }
    glyph.width = coverage->w;
    glyph.height = coverage->h;
    SDL_FreeSurface(coverage);
    dirty_ = true;
    return &glyphs_.emplace(codePoint, glyph).first->second;
}

const Texture2D* GlyphAtlas::texture() {
    if (dirty_ && page_ != nullptr) {
        if (texture_) {
            // Labels drawn earlier in this frame still point at it.
            texture_->retain();
            texture_->autorelease();
        }
        SDL_Surface* copy = SDL_DuplicateSurface(page_);
        texture_ = copy != nullptr ? Texture2D::createWithPremultipliedSurface(copy, "") : nullptr;
        dirty_ = false;
    }
    return texture_.get();
}

}  // namespace engine
