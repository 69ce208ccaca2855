// The names a run's report gives the game's scenes: "splash", "mainMenu", "quickGame", ...
#pragma once

namespace engine {
class Scene;
}  // namespace engine

/// The scene's name in reports; "other" for a scene the game does not know.
const char* sceneName(const engine::Scene* scene);
