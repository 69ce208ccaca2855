// Pictures of one colour made in memory and kept in the texture cache under a made-up key, so
// that widgets and sprites can load them by name without the generated assets.
#pragma once

#include <string>

#include "engine/base/geometry.h"

namespace stackvale::test {

/// A `width` × `height` picture of `colour` (straight alpha), cached under `key`; returns the key.
std::string cacheSolidPicture(const std::string& key, int width, int height,
                              const engine::Color4B& colour);

}  // namespace stackvale::test
