// What the splash loads before the menu: every picture of the game, in loading order, and the
// sounds whose first play must not stall.
#pragma once

#include <string>
#include <vector>

/// The 254 picture paths, in the order the splash asks for them.
const std::vector<std::string>& texturePreloadList();
/// Sound effects to preload, in order.
const std::vector<std::string>& soundEffectPreloadList();
/// Background tracks to preload, in order.
const std::vector<std::string>& musicPreloadList();
