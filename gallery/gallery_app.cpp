/*
 * Configures the director before building the gallery scene and handing it over to run; launch
 * fails if the scene cannot be made. Going to the background stops that same director's animation,
 * and returning to the foreground starts it again.
 */
#include "gallery/gallery_app.h"

#include "engine/scene/director.h"
#include "gallery/gallery_scene.h"

bool GalleryApp::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);
    director->setDesignResolutionSize(GalleryScene::kDesignWidth, GalleryScene::kDesignHeight);
    director->setContentScaleFactor(1.f);
    GalleryScene* scene = GalleryScene::create();
    if (scene == nullptr) {
        return false;
    }
    director->runWithScene(scene);
    return true;
}

void GalleryApp::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
}

void GalleryApp::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}
