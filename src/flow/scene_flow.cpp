/*
 * Maps each destination to the function that makes its scene: registerScene fills the table,
 * createScene and goTo read it.
 */
#include "flow/scene_flow.h"

#include <map>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace {
// Built on first use, so it exists whenever registerScene runs.
std::map<SceneId, std::function<engine::Scene*()>>& registry() {
    static std::map<SceneId, std::function<engine::Scene*()>> scenes;
    return scenes;
}
}  // namespace

void registerScene(SceneId id, std::function<engine::Scene*()> create) {
    registry()[id] = std::move(create);
}

engine::Scene* createScene(SceneId id) {
    const auto found = registry().find(id);
    // An empty function counts as not registered, as calling it would throw.
    if (found == registry().end() || !found->second) {
        return nullptr;
    }
    return found->second();
}

void goTo(SceneId id) {
    if (engine::Scene* scene = createScene(id)) {
        engine::Director::getInstance()->replaceScene(scene);
    }
}
