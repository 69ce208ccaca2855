/*
 * Opens a font once for each path, pixel size and outline width, and returns the same pointer
 * until the fonts are closed. Glyph atlases are made on demand, keyed by that pointer, and go when
 * the fonts do. Closing moves the generation on, so a stored font or atlas pointer holds only
 * while generation() stays the same.
 */
#include "engine/widgets/font_cache.h"

#include <SDL.h>

#include "engine/storage/file_utils.h"

namespace engine {

FontCache& FontCache::getInstance() {
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() {
    closeFonts();  // at exit no frame follows to free pictures kept until its end
}

TTF_Font* FontCache::getFont(const std::string& fontFile, int pixelSize, int outlinePixels) {
    if (pixelSize <= 0 || outlinePixels < 0) {
        return nullptr;
    }
    const std::string path = FileUtils::getInstance()->fullPathForFilename(fontFile);
    // Keyed by the resolved path, so names that lead to the same path share one font.
    const Key key{path, pixelSize, outlinePixels};
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second;
    }
    // SDL_ttf is started by the first font wanted. Failures are not remembered, so a later call
    // tries again.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "TTF_Init failed: %s", TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) {
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "cannot open font %s: %s", path.c_str(),
                     TTF_GetError());
        return nullptr;
    }
    TTF_SetFontOutline(font, outlinePixels);
    fonts_.emplace(key, font);
    return font;
}

GlyphAtlas& FontCache::getAtlas(TTF_Font* font) {
    std::unique_ptr<GlyphAtlas>& atlas = atlases_[font];
    if (!atlas) {
        atlas = std::make_unique<GlyphAtlas>(font);
    }
    return *atlas;
}

void FontCache::clear() {
    for (auto& entry : atlases_) {
        // Must come before closeFonts, which destroys the atlases and with them their hold on the
        // pictures.
        entry.second->keepPictureUntilFrameEnd();
    }
    closeFonts();
}

void FontCache::closeFonts() {
    // Atlases go first, as they hold bare pointers to the fonts closed next.
    atlases_.clear();
    for (auto& entry : fonts_) {
        TTF_CloseFont(entry.second);
    }
    fonts_.clear();
    ++generation_;
}

}  // namespace engine
