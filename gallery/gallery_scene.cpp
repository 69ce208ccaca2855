#include "gallery/gallery_scene.h"

GalleryScene* GalleryScene::create() {
    auto* scene = new GalleryScene();
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool GalleryScene::init() { return Scene::init(); }
