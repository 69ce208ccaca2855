// The one place every scene change goes through. Scenes ask for a destination by name and never
// include one another; each destination's createScene() is registered once, at launch, by
// registerGameScenes() (app/game_scenes.h). A change replaces the running scene by a new instance,
// with no transition.
#pragma once

#include <functional>

namespace engine {
class Scene;
}  // namespace engine

enum class SceneId { mainMenu, quickGame, cityMap, buildTower };

/// Sets how a destination's scene is made (a later registration replaces an earlier one).
void registerScene(SceneId id, std::function<engine::Scene*()> create);
/// A new instance of the destination, autoreleased; none when it is not registered or fails.
engine::Scene* createScene(SceneId id);
/// Replaces the running scene by a new instance of the destination (the running scene stays
/// when none can be made).
void goTo(SceneId id);
