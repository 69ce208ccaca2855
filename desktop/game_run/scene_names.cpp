#include "desktop/game_run/scene_names.h"

#include "app/splash_scene.h"
#include "menu/main_menu_scene.h"
#include "stacking/game_play_scene.h"

const char* sceneName(const engine::Scene* scene) {
    if (dynamic_cast<const SplashScene*>(scene) != nullptr) {
        return "splash";
    }
    if (dynamic_cast<const MainMenuScene*>(scene) != nullptr) {
        return "mainMenu";
    }
    if (dynamic_cast<const GamePlayScene*>(scene) != nullptr) {
        return "quickGame";
    }
    return "other";
}
