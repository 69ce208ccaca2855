#include "tests/engine/widgets/widget_fixture.h"

#include <vector>

#include "engine/render/texture_2d.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"

namespace stackvale::test {

void WidgetTest::SetUp() {
    EngineTest::SetUp();
    scene_ = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene_);
}

void WidgetTest::TearDown() {
    EXPECT_TRUE(engine::TextureCache::getInstance()->getMissingPaths().empty());
    engine::TextureCache::getInstance()->removeAllTextures();
    EngineTest::TearDown();
}

std::string WidgetTest::solidPicture(const std::string& key, int width, int height,
                                     const engine::Color4B& colour) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) {
        pixels.insert(pixels.end(), {colour.r, colour.g, colour.b, colour.a});
    }
    engine::TextureCache::getInstance()->addTexture(
        key, engine::Texture2D::createWithPixels(pixels.data(), width, height));
    return key;
}

}  // namespace stackvale::test
