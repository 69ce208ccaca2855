#include "app/scene_flow.h"
#include "stacking/game_play_scene.h"

void registerGameScenes() {
    registerScene(SceneId::quickGame, [] { return GamePlayScene::createScene(); });
    // Until the main menu is in, leaving for it starts the next quick game.
    registerScene(SceneId::mainMenu, [] { return GamePlayScene::createScene(); });
}
