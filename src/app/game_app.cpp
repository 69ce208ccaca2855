#include "app/game_app.h"

#include "app/content_scale.h"
#include "app/scene_flow.h"
#include "app/splash_scene.h"
#include "catalogue/catalogue.h"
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

bool GameApp::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);
    director->setDesignResolutionSize(designSize.width, designSize.height);
    director->setContentScaleFactor(contentScaleForFrame(director->getFrameSize()));
    registerGameScenes();
    SplashScene* splash = SplashScene::createScene();
    if (splash == nullptr) {
        return false;
    }
    director->runWithScene(splash);
    return true;
}

void GameApp::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
}

void GameApp::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}
