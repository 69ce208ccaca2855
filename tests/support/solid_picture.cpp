/*
 * Fills a pixel buffer with one colour and caches it as a texture, so that code loading the key
 * finds it.
 */
#include "tests/support/solid_picture.h"

#include <vector>

#include "engine/render/texture_2d.h"
#include "engine/render/texture_cache.h"

namespace stackvale::test {

std::string cacheSolidPicture(const std::string& key, int width, int height,
                              const engine::Color4B& colour) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) {
        // Four bytes a pixel in RGBA order: a 2 x 3 picture takes 24.
        pixels.insert(pixels.end(), {colour.r, colour.g, colour.b, colour.a});
    }
    engine::TextureCache::getInstance()->addTexture(
        key, engine::Texture2D::createWithPixels(pixels.data(), width, height));
    return key;
}

}  // namespace stackvale::test
