/*
 * Names a scene by trying its type against each known class in turn; a null or unknown scene gives
 * "other". RunMonitor tests for "mainMenu" and the report for "buildTower", so those names must
 * change together with their users.
 */
#include "desktop/game_run/scene_names.h"

#include "app/splash_scene.h"
#include "buildtower/build_tower_scene.h"
#include "city/city_map_scene.h"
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
    if (dynamic_cast<const BuildTowerScene*>(scene) != nullptr) {
        return "buildTower";
    }
    if (dynamic_cast<const CityMapScene*>(scene) != nullptr) {
        return "cityMap";
    }
    return "other";
}
