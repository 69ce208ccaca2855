/*
 * Starts each widget test with an empty running scene and ends it with a check for missing
 * pictures.
 */
#include "tests/engine/widgets/widget_fixture.h"

#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"

namespace stackvale::test {

void WidgetTest::SetUp() {
    EngineTest::SetUp();
    scene_ = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene_);
}

void WidgetTest::TearDown() {
    // Makes any test fail whose pictures were not all found, read before the cache is emptied.
    EXPECT_TRUE(engine::TextureCache::getInstance()->getMissingPaths().empty());
    engine::TextureCache::getInstance()->removeAllTextures();
    EngineTest::TearDown();
}

}  // namespace stackvale::test
