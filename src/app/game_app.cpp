/*
 * Ties the application's lifecycle to the director: launch prepares the game and runs the splash
 * as the first scene, while going to the background and coming back stop and restart the
 * animation.
 */
#include "app/game_app.h"

#include "app/game_launch.h"
#include "app/splash_scene.h"
#include "engine/scene/director.h"

engine::SurfaceAttributes GameApp::surfaceAttributes() const {
    engine::SurfaceAttributes attributes;
    attributes.redBits = 8;
    attributes.greenBits = 8;
    attributes.blueBits = 8;
    attributes.alphaBits = 8;
    attributes.depthBits = 24;
    attributes.stencilBits = 8;
    attributes.multisamples = 0;
    return attributes;
}

// Returns false, with no scene running, when the splash cannot be created.
bool GameApp::applicationDidFinishLaunching() {
    prepareGameLaunch();
    SplashScene* splash = SplashScene::createScene();
    if (splash == nullptr) {
        return false;
    }
    engine::Director::getInstance()->runWithScene(splash);
    return true;
}

void GameApp::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
}

void GameApp::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}
