// Where pictures go when packed into shared textures (atlases): shelves filled tallest first, on
// pages no larger than a limit, each picture inside a border of its own for filtering to read.
// Pure arithmetic; the texture cache copies the pixels.
#pragma once

#include <vector>

namespace engine {

struct AtlasPlacement {
    int page = -1;  ///< -1: too large for a page, left out
    int x = 0;      ///< the picture's top-left pixel on its page (inside its border)
    int y = 0;
};

struct AtlasLayout {
    std::vector<AtlasPlacement> placements;  ///< one per picture, in the order given
    std::vector<int> pageWidths;
    std::vector<int> pageHeights;
};

struct PictureSize {
    int width = 0;
    int height = 0;
};

/// Lays out `sizes` with `border` pixels around each on pages at most `maxSide` pixels a side;
/// pages are about square and no larger than their pictures need.
AtlasLayout layOutAtlas(const std::vector<PictureSize>& sizes, int border, int maxSide);

}  // namespace engine
