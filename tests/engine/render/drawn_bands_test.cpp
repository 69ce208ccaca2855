/*
 * Checks the search for the parts of a picture that have anything to draw, so that clear areas can
 * be left out. The picture is cut into strips of kDrawnBandRows rows, and each strip yields pieces
 * of columns holding pixels that are not fully clear. An empty result means that the picture is
 * drawn whole, whether it is clear, opaque or small. The pictures are built in memory with only
 * their alpha set, as that is what decides the outcome.
 */
#include "engine/render/drawn_bands.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

using engine::DrawnBand;
using engine::kDrawnBandRows;

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

struct Pixel {
    int x, y;
    uint8_t alpha;
};

/// A clear (or, with `fill` 255, opaque) RGBA32 picture with the given pixels set.
Surface picture(int width, int height, uint8_t fill, std::initializer_list<Pixel> pixels) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond width * 4.
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < width; ++x) {
            // RGBA32 names the order of bytes in memory on any platform, so alpha is the fourth
            // byte.
            row[x * 4 + 3] = fill;
        }
    }
    for (const Pixel& p : pixels) {
        static_cast<uint8_t*>(s->pixels)[p.y * s->pitch + p.x * 4 + 3] = p.alpha;
    }
    return s;
}

TEST(DrawnBandsTest, PiecesReachOnePixelBeyondWhatDrawsAndTouchingOnesMerge) {
    const int b = kDrawnBandRows;
    // Bands read top, bottom, left, right, with bottom and right exclusive: a pixel at column 100
    // gives 99 to 102. In the cut strip, columns 11 to 26 between the first two pixels are 16
    // clear ones, so the pieces join as 9 to 29. Columns 28 to 44 before the third are 17, so it
    // stands alone as 44 to 47.
    const struct {
        const char* what;
        Surface surface;
        // Compared by position, so the order matters: from the top strip down, and from left to
        // right within a strip.
        std::vector<DrawnBand> bands;
    } cases[] = {
        {"one faint pixel", picture(256, 256, 0, {{100, 40, 1}}), {{b, 2 * b, 99, 102}}},
        {"the last row of a strip: the next one reads it too",
         picture(256, 256, 0, {{100, b - 1, 255}}),
         {{0, 2 * b, 99, 102}}},
        {"the first row of a strip: the one above reads it too",
         picture(256, 256, 0, {{100, b, 255}}),
         {{0, 2 * b, 99, 102}}},
        {"at the picture's sides and bottom",
         picture(256, 256, 0, {{0, 255, 255}, {255, 250, 9}}),
         {{256 - b, 256, 0, 2}, {256 - b, 256, 254, 256}}},
        {"two strips apart",
         picture(256, 256, 0, {{10, 5, 255}, {200, 5 * b + 3, 255}}),
         {{0, b, 9, 12}, {5 * b, 6 * b, 199, 202}}},
        {"a short last strip", picture(200, 250, 0, {{50, 245, 255}}), {{7 * b, 250, 49, 52}}},
        {"a strip cut where more than 16 clear columns lie between",
         picture(256, 256, 0, {{10, 5, 255}, {27, 5, 255}, {45, 5, 255}}),
         {{0, b, 9, 29}, {0, b, 44, 47}}},
        {"pieces as wide in the strips below grow into one",
         picture(256, 256, 0, {{10, 5, 255}, {10, 2 * b + 5, 255}, {10, 2 * b - 5, 255}}),
         {{0, 3 * b, 9, 12}}},
        {"clear: drawn whole", picture(256, 256, 0, {}), {}},
        {"opaque: nothing to leave out", picture(256, 256, 255, {}), {}},
        {"small: drawn whole", picture(100, 100, 0, {{50, 50, 255}}), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<DrawnBand> bands = engine::findDrawnBands(c.surface.get());
        // Must stop the test on a mismatch, as the loop below indexes both lists by one count.
        ASSERT_EQ(bands.size(), c.bands.size());
        for (std::size_t i = 0; i < bands.size(); ++i) {
            EXPECT_EQ(bands[i], c.bands[i])
                << "strip " << i << ": rows " << bands[i].top << ".." << bands[i].bottom
                << ", columns " << bands[i].left << ".." << bands[i].right;
        }
    }
}

TEST(DrawnBandsTest, OnlyAPictureWithEveryPixelOpaqueIsOpaque) {
    EXPECT_TRUE(engine::isFullyOpaque(picture(3, 2, 255, {}).get()));
    // The last pixel of the picture, one step short of opaque: a scan that stopped early or
    // allowed a tolerance would miss it.
    EXPECT_FALSE(engine::isFullyOpaque(picture(3, 2, 255, {{2, 1, 254}}).get()));
    EXPECT_FALSE(engine::isFullyOpaque(picture(3, 2, 0, {}).get()));
    Surface other(SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888));
    EXPECT_FALSE(engine::isFullyOpaque(other.get())) << "not premultiplied RGBA32";
    EXPECT_TRUE(engine::findDrawnBands(other.get()).empty());
}

}  // namespace
