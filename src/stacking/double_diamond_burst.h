// The burst that greets the double-diamond mode: 800 blue "twinkle.png" particles that sweep
// across the screen under the double-diamond bar in half a second and then clear themselves.
#pragma once

#include "ui/screen_layout.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

/// Starts the burst on `parent` at z 20, from (right edge, top - 5u) to (left edge, top - 5u).
engine::ParticleSystem* runDoubleDiamondBurst(engine::Node* parent, const ScreenLayout& area);
