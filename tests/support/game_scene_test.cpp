/*
 * Runs each test in an empty scene and fails it if a picture it asked for was missing.
 */
#include "tests/support/game_scene_test.h"

#include "data/game_data_manager.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace stackvale::test {

void GameSceneTest::SetUp() {
    EngineTest::SetUp();
    // Comes after the base set-up, which gives the test its own writable directory.
    GameDataManager::GetInstance()->loadGameConfigures();
    scene_ = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene_);
}

void GameSceneTest::TearDown() {
    EXPECT_TRUE(engine::TextureCache::getInstance()->getMissingPaths().empty());
    engine::TextureCache::getInstance()->removeAllTextures();
    EngineTest::TearDown();
}

}  // namespace stackvale::test
