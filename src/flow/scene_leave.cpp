/*
 * Empties the scene being left, then hands over to goTo or straight to the director.
 */
#include "flow/scene_leave.h"

#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace {
void vacateScene(engine::Scene& scene) {
    scene.stopAllActions();
    scene.unscheduleAllCallbacks();
    // The extra reference lasts until the autorelease pool drains, so the scene outlives the call
    // that leaves it.
    scene.retain();
    scene.autorelease();
    scene.removeAllChildrenWithCleanup(true);
}
}  // namespace

void leaveSceneFor(engine::Scene& scene, SceneId destination) {
    vacateScene(scene);
    goTo(destination);
}

void leaveSceneFor(engine::Scene& scene, engine::Scene* next) {
    vacateScene(scene);
    engine::Director::getInstance()->replaceScene(next);
}
