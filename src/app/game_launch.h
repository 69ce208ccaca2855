// What the game does at launch before its first scene: the stored settings, the
// ads bridge, the frame rate and the screen scaling. The platform's application
// object calls these in order.
#pragma once

namespace engine {
class Scene;
}  // namespace engine

/// Loads the store, starts the ads bridge, registers the scenes and sets the
/// 1/60 s frame interval, the 480 × 320 cover-and-crop design resolution and
/// the content scale.
void prepareGameLaunch();
/// The scene the game opens with, autoreleased (for now straight into a quick
/// game).
engine::Scene* createFirstScene();
