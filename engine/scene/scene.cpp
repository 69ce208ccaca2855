/*
 * Builds an autoreleased node sized to the director's window; if init fails, the node is deleted
 * and the caller gets null.
 */
#include "engine/scene/scene.h"

#include "engine/scene/director.h"

namespace engine {

Scene* Scene::create() {
    auto* scene = new Scene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool Scene::init() {
    setAnchorPoint(Vec2(0.f, 0.f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
