/*
 * Ties a scene id to a lambda that builds the scene when called, so this code creates no scene
 * itself and just hands over the factories.
 */
#include "app/game_scenes.h"
#include "buildtower/build_tower_scene.h"
#include "city/city_map_scene.h"
#include "flow/scene_flow.h"
#include "menu/main_menu_scene.h"
#include "stacking/game_play_scene.h"

void registerGameScenes() {
    registerScene(SceneId::quickGame, [] { return GamePlayScene::createScene(); });
    registerScene(SceneId::mainMenu, [] { return MainMenuScene::createScene(); });
    registerScene(SceneId::buildTower, [] { return BuildTowerScene::createScene(); });
    registerScene(SceneId::cityMap, [] { return CityMapScene::createScene(); });
}
