// The screens the menu leads to open on pictures the splash has readied: opening one decodes no
// picture in its opening frame (a decode there is a new picture in the cache), and the city's
// map is drawn from the atlas packed ahead.
#include "app/screen_warm_up.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/preload_list.h"
#include "city/city_map_container.h"
#include "city/city_map_scene.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "menu/main_menu_scene.h"
#include "tests/support/headless_env.h"

namespace stackvale::test {
namespace {

class ScreenWarmUpTest : public EngineTest {
  protected:
    /// The cache as the splash leaves it.
    void afterSplash() {
        engine::TextureCache* cache = engine::TextureCache::getInstance();
        cache->removeAllTextures();
        for (const std::string& picture : texturePreloadList()) {
            cache->addImage(picture);
        }
        warmUpScreens();
        ASSERT_TRUE(runFramesUntil([cache] { return cache->getPendingAsyncCount() == 0; }));
    }
};

TEST_F(ScreenWarmUpTest, TheMenuAndTheCityOpenWithoutDecodingAPicture) {
    const struct {
        const char* name;
        std::function<engine::Scene*()> open;
    } screens[] = {{"menu", [] { return MainMenuScene::createScene(); }},
                   {"city", [] { return CityMapScene::createScene(); }}};
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.name);
        afterSplash();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        runFrames(1);
        const std::size_t cached = cache->getTextureCount();
        engine::Director::getInstance()->replaceScene(screen.open());
        runFrames(1);
        EXPECT_EQ(cache->getTextureCount(), cached);
        EXPECT_TRUE(cache->getMissingPaths().empty());
    }
}

TEST_F(ScreenWarmUpTest, TheCitysMapPicturesShareOneAtlasBeforeACityOpens) {
    afterSplash();
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    const engine::Texture2D* atlas = nullptr;
    for (const std::string& picture : CityMapContainer::atlasPictures()) {
        const engine::Texture2D* texture = cache->getTextureForKey(picture);
        ASSERT_NE(texture, nullptr) << picture;
        ASSERT_NE(texture->getAtlas(), nullptr) << picture;
        atlas = atlas == nullptr ? texture->getAtlas() : atlas;
        EXPECT_EQ(texture->getAtlas(), atlas) << picture;
    }
}

}  // namespace
}  // namespace stackvale::test
