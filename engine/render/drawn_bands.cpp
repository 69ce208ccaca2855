#include "engine/render/drawn_bands.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace engine {
namespace {

/// Smaller pictures cost little to draw whole, and their strips would cost vertices.
constexpr long kSmallestTrimmedArea = 128L * 128L;
/// Strips that leave more than this share of the picture are not worth their vertices.
constexpr long kMostAreaKeptPercent = 75;

/// A row's first and last column with any alpha; first > last for a clear row.
struct RowSpan {
    int first = 0;
    int last = -1;
};

const uint8_t* rowOf(const SDL_Surface* surface, int y) {
    return static_cast<const uint8_t*>(surface->pixels) +
           static_cast<std::ptrdiff_t>(y) * surface->pitch;
}

RowSpan spanOf(const uint8_t* row, int width) {
    RowSpan span{width, -1};
    for (int x = 0; x < width; ++x) {
        if (row[x * 4 + 3] != 0) {
            span.first = x;
            break;
        }
    }
    for (int x = width - 1; x >= span.first; --x) {
        if (row[x * 4 + 3] != 0) {
            span.last = x;
            break;
        }
    }
    return span;
}

bool isRgba32(const SDL_Surface* surface) {
    return surface != nullptr && surface->format != nullptr &&
           surface->format->format == SDL_PIXELFORMAT_RGBA32 && surface->pixels != nullptr;
}

}  // namespace

std::vector<DrawnBand> findDrawnBands(const SDL_Surface* premultipliedRgba) {
    if (!isRgba32(premultipliedRgba)) {
        return {};
    }
    const int width = premultipliedRgba->w;
    const int height = premultipliedRgba->h;
    const long area = static_cast<long>(width) * height;
    if (area < kSmallestTrimmedArea) {
        return {};
    }
    std::vector<RowSpan> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        rows[static_cast<std::size_t>(y)] = spanOf(rowOf(premultipliedRgba, y), width);
    }

    std::vector<DrawnBand> bands;
    long kept = 0;
    for (int top = 0; top < height; top += kDrawnBandRows) {
        const int bottom = std::min(height, top + kDrawnBandRows);
        // A linear filter reads one row above and one below the rows a strip covers.
        int first = width;
        int last = -1;
        for (int y = std::max(0, top - 1); y <= std::min(height - 1, bottom); ++y) {
            first = std::min(first, rows[static_cast<std::size_t>(y)].first);
            last = std::max(last, rows[static_cast<std::size_t>(y)].last);
        }
        if (first > last) {
            continue;
        }
        // ... and one column either side: pixels beyond read only clear ones.
        const DrawnBand band{top, bottom, std::max(0, first - 1), std::min(width, last + 2)};
        if (!bands.empty() && bands.back().bottom == top && bands.back().left == band.left &&
            bands.back().right == band.right) {
            bands.back().bottom = bottom;
        } else {
            bands.push_back(band);
        }
        kept += static_cast<long>(band.right - band.left) * (bottom - top);
    }
    if (bands.empty() || kept * 100 > area * kMostAreaKeptPercent) {
        return {};
    }
    return bands;
}

bool isFullyOpaque(const SDL_Surface* premultipliedRgba) {
    if (!isRgba32(premultipliedRgba)) {
        return false;
    }
    for (int y = 0; y < premultipliedRgba->h; ++y) {
        const uint8_t* row = rowOf(premultipliedRgba, y);
        for (int x = 0; x < premultipliedRgba->w; ++x) {
            if (row[x * 4 + 3] != 255) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace engine
