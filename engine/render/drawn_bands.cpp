#include "engine/render/drawn_bands.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace engine {
namespace {

/// Smaller pictures cost little to draw whole, and their pieces would cost vertices.
constexpr long kSmallestTrimmedArea = 128L * 128L;
/// Pieces that leave more than this share of the picture are not worth their vertices.
constexpr long kMostAreaKeptPercent = 75;

const uint8_t* rowOf(const SDL_Surface* surface, int y) {
    return static_cast<const uint8_t*>(surface->pixels) +
           static_cast<std::ptrdiff_t>(y) * surface->pitch;
}

bool isRgba32(const SDL_Surface* surface) {
    return surface != nullptr && surface->format != nullptr &&
           surface->format->format == SDL_PIXELFORMAT_RGBA32 && surface->pixels != nullptr;
}

/// Adds the piece, or grows the piece of the strip above that it continues (the one as wide,
/// ending where it begins).
void addPiece(std::vector<DrawnBand>& pieces, const DrawnBand& piece) {
    for (DrawnBand& above : pieces) {
        if (above.bottom == piece.top && above.left == piece.left && above.right == piece.right) {
            above.bottom = piece.bottom;
            return;
        }
    }
    pieces.push_back(piece);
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
    std::vector<DrawnBand> pieces;
    std::vector<uint8_t> shows(static_cast<std::size_t>(width));
    long kept = 0;
    for (int top = 0; top < height; top += kDrawnBandRows) {
        const int bottom = std::min(height, top + kDrawnBandRows);
        // A linear filter reads one row above and one below the rows a strip covers.
        std::fill(shows.begin(), shows.end(), uint8_t{0});
        for (int y = std::max(0, top - 1); y <= std::min(height - 1, bottom); ++y) {
            const uint8_t* row = rowOf(premultipliedRgba, y);
            for (int x = 0; x < width; ++x) {
                if (row[x * 4 + 3] != 0) {
                    shows[static_cast<std::size_t>(x)] = 1;
                }
            }
        }
        for (int x = 0; x < width;) {
            if (!shows[static_cast<std::size_t>(x)]) {
                ++x;
                continue;
            }
            int last = x;
            for (int next = x + 1; next < width && next - last <= kDrawnBandGapColumns + 1;
                 ++next) {
                if (shows[static_cast<std::size_t>(next)]) {
                    last = next;
                }
            }
            // ... and one column either side: pixels beyond read only clear ones.
            const DrawnBand piece{top, bottom, std::max(0, x - 1), std::min(width, last + 2)};
            addPiece(pieces, piece);
            kept += static_cast<long>(piece.right - piece.left) * (bottom - top);
            x = last + 1;
        }
    }
    if (pieces.empty() || kept * 100 > area * kMostAreaKeptPercent) {
        return {};
    }
    return pieces;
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
