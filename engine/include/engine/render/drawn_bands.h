// Where a large picture draws anything: strips of its rows, each cut into pieces as wide as the
// runs of pixels in it that are not fully transparent. A mostly clear picture (a skyline, a few
// clouds, a field of stars) is then drawn as those pieces rather than one quad whose clear pixels
// a GPU still shades and blends, which is most of a frame's cost for a renderer without a GPU of
// its own (a browser's software WebGL). Each piece reaches one pixel further than the pixels it
// covers, as far as a linear filter reads, so the pieces draw exactly what the whole quad draws.
#pragma once

#include <vector>

struct SDL_Surface;

namespace engine {

/// Pixels of the picture, rows top first; `top`..`bottom` and `left`..`right` half-open.
struct DrawnBand {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    bool operator==(const DrawnBand& o) const {
        return top == o.top && bottom == o.bottom && left == o.left && right == o.right;
    }
};

/// Rows per strip: fewer pieces against less clear area left in each.
constexpr int kDrawnBandRows = 32;
/// A strip is cut where more clear columns than this lie between pixels that show.
constexpr int kDrawnBandGapColumns = 16;

/// The pieces of a premultiplied RGBA32 picture, none overlapping; pieces of successive strips
/// that are as wide as each other are one. Empty (draw it whole) for a picture too small to be
/// worth it, or where the pieces would leave more than three quarters of it.
std::vector<DrawnBand> findDrawnBands(const SDL_Surface* premultipliedRgba);

/// Whether every pixel of a premultiplied RGBA32 picture is fully opaque.
bool isFullyOpaque(const SDL_Surface* premultipliedRgba);

}  // namespace engine
