/*
 * Hands the first scene, created after the launch preparation, to the shared director, and turns a
 * missing scene into a failed launch.
 */
#include "desktop/stackvale_app.h"

#include "app/game_launch.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

bool StackvaleApp::applicationDidFinishLaunching() {
    prepareGameLaunch();
    engine::Scene* scene = createFirstScene();
    if (scene == nullptr) {
        return false;
    }
    engine::Director::getInstance()->runWithScene(scene);
    return true;
}

void StackvaleApp::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
}

void StackvaleApp::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}
