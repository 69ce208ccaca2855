// The glyphs of one font object (file, pixel size, outline) rendered once by SDL_ttf into a
// shared picture, so short labels whose text changes often (scores, counters, prices) are drawn
// as a quad per glyph from it instead of being rasterised again at every change. Glyphs are kept
// as white coverage; a label's colour comes from its vertices. The font cache owns one per font.
// Main thread only.
//
//   GlyphAtlas& atlas = FontCache::getInstance().getAtlas(font);
//   if (const GlyphAtlas::Glyph* g = atlas.glyph(codePoint)) { /* its cell in atlas.texture() */ }
#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <unordered_map>

#include "engine/base/ref.h"
#include "engine/render/texture_2d.h"

namespace engine {

/// Where a glyph's picture lies in its atlas, in pixels (row 0 at the top).
struct GlyphAtlasCell {
    int x = 0, y = 0, width = 0, height = 0;
};

class GlyphAtlas {
  public:
    using Glyph = GlyphAtlasCell;

    explicit GlyphAtlas(TTF_Font* font);
    /// The glyph of `codePoint`, rendered into the atlas on first use; nullptr when SDL_ttf has
    /// no picture for it or the atlas is full.
    const Glyph* glyph(uint32_t codePoint);
    /// The atlas picture with every glyph handed out so far. A new glyph makes a new picture;
    /// the one before stays valid until the frame ends. The glyphs stay in memory, so a picture
    /// lost with its renderer is made again from them.
    const Texture2D* texture();
    /// Labels drawn earlier in this frame may still point at the picture: it outlives the atlas
    /// until the frame's end.
    void keepPictureUntilFrameEnd();

    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;
    ~GlyphAtlas();

  private:
    /// Makes room for a `width` x `height` cell; false when the atlas cannot grow further.
    bool place(int width, int height, int& x, int& y);
    bool grow();

    TTF_Font* font_;
    int lostObserverHandle_ = 0;
    SDL_Surface* page_ = nullptr;  ///< premultiplied RGBA32 coverage
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool dirty_ = true;
    RefPtr<Texture2D> texture_;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    std::unordered_map<uint32_t, bool> missing_;
};

}  // namespace engine
