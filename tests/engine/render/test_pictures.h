// Small PNG files written on the fly, for tests that must not depend on the generated assets.
#pragma once

#include <functional>
#include <string>

#include "engine/base/geometry.h"

namespace stackvale::test {

/// Writes a `width` × `height` PNG of one straight-alpha colour; returns its full path.
std::string writeSolidPicture(const std::string& directory, const std::string& name, int width,
                              int height, const engine::Color4B& color);

/// Runs frames until `done` holds or two seconds of real time pass; returns `done()`.
bool pumpFramesUntil(const std::function<bool()>& done);

}  // namespace stackvale::test
