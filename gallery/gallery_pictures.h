// Pictures the gallery draws from pixels at run time, so that it shows every node kind without
// the game's assets, and with marks that make a wrong rotation, flip or blend easy to see.
#pragma once

#include "engine/base/geometry.h"
#include "engine/render/texture_2d.h"

namespace gallery {

/// A rounded square, `colour` at the top fading darker below, with a white bar across its upper
/// half and a yellow dot in its top-left corner: upside-down or mirrored shows at once.
engine::Texture2D* makeMarkedTile(int sidePixels, const engine::Color3B& colour);
/// A soft round dot, white, for particles.
engine::Texture2D* makeSoftDot(int sidePixels);
/// A rounded panel with a `border`-coloured rim `rimPixels` thick around a `fill` middle, for
/// buttons and nine-slice stretching.
engine::Texture2D* makePanel(int widthPixels, int heightPixels, int rimPixels,
                             const engine::Color3B& fill, const engine::Color3B& border);

}  // namespace gallery
