// TrueType fonts shared by every label, opened once per (file, pixel size, outline width).
// SDL_ttf flushes a font's glyph cache whenever its outline changes, so each outline width gets
// its own font object instead of switching one back and forth. Works without a window.
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/widgets/glyph_atlas.h"

namespace engine {

class FontCache {
  public:
    /// The process-wide cache; main thread only.
    static FontCache& getInstance();

    /// The font at `pixelSize` with an outline of `outlinePixels`; nullptr if the file cannot be
    /// opened as a font. `fontFile` is an asset path or an absolute path.
    TTF_Font* getFont(const std::string& fontFile, int pixelSize, int outlinePixels);
    /// The glyph atlas of a font this cache opened; it lives as long as the font.
    GlyphAtlas& getAtlas(TTF_Font* font);
    /// Closes every font and drops their atlases (labels reopen what they need).
    void clear();
    /// Fonts open at the moment.
    std::size_t fontCount() const { return fonts_.size(); }
    /// Changes whenever fonts are closed, so holders of font pointers know to fetch them again.
    unsigned generation() const { return generation_; }

  private:
    void closeFonts();
    FontCache() = default;
    ~FontCache();
    using Key = std::tuple<std::string, int, int>;
    std::map<Key, TTF_Font*> fonts_;
    std::map<TTF_Font*, std::unique_ptr<GlyphAtlas>> atlases_;
    unsigned generation_ = 0;
};

}  // namespace engine
