// How every scene leaves. A scene first gives back what is its own (its listeners, so the next
// scene installs its own on free bridges; what it started), then calls one of these, which do the
// rest the same way for all: its actions and schedules stop, its children go with clean-up, and
// the flow moves on.
#pragma once

#include "flow/scene_flow.h"

namespace engine {
class Scene;
}  // namespace engine

/// Quietens and empties `scene`, then replaces it by a new instance of `destination` (see goTo).
/// The scene stays alive until the current call returns, as a button of its own is usually what
/// called.
void leaveSceneFor(engine::Scene& scene, SceneId destination);
/// The same, for `next` made beforehand by a scene that stays when its destination cannot be made.
void leaveSceneFor(engine::Scene& scene, engine::Scene* next);
