// TrueType fonts shared by every label, opened once per (file, pixel size, outline width).
// SDL_ttf flushes a font's glyph cache whenever its outline changes, so each outline width gets
// its own font object instead of switching one back and forth. Works without a window.
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

namespace engine {

class FontCache {
  public:
    /// The process-wide cache; main thread only.
    static FontCache& getInstance();

    /// The font at `pixelSize` with an outline of `outlinePixels`; nullptr if the file cannot be
    /// opened as a font. `fontFile` is an asset path or an absolute path.
    TTF_Font* getFont(const std::string& fontFile, int pixelSize, int outlinePixels);
    /// Closes every font (labels reopen what they need).
    void clear();
    /// Fonts open at the moment.
    std::size_t fontCount() const { return fonts_.size(); }

  private:
    FontCache() = default;
    ~FontCache();
    using Key = std::tuple<std::string, int, int>;
    std::map<Key, TTF_Font*> fonts_;
};

}  // namespace engine
