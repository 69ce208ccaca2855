/*
 * Checks how pictures of mixed sizes are laid out on atlas pages with a clear border around each
 * one. Every case goes through the same checks: the number of pages, which pictures got a place,
 * whether each lies within its page, and whether any two collide. Placements come back in the
 * order of the sizes, so one index serves both lists.
 */
#include "engine/render/atlas_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::AtlasLayout;
using engine::PictureSize;

/// Whether the two pictures, each with its border, overlap on the same page.
bool overlap(const AtlasLayout& layout, const std::vector<PictureSize>& sizes, std::size_t a,
             std::size_t b, int border) {
    const auto& pa = layout.placements[a];
    const auto& pb = layout.placements[b];
    if (pa.page != pb.page) {
        return false;
    }
    // Edges that only touch do not count. With border 2, pictures 10 wide at x = 2 and x = 16 take
    // up 0..14 and 14..28, and 14 < 14 is false.
    return pa.x - border < pb.x + sizes[b].width + border &&
           pb.x - border < pa.x + sizes[a].width + border &&
           pa.y - border < pb.y + sizes[b].height + border &&
           pb.y - border < pa.y + sizes[a].height + border;
}

TEST(AtlasLayoutTest, PicturesWithTheirBordersNeitherOverlapNorLeaveTheirPage) {
    constexpr int kBorder = 2;
    // In the second case a picture takes 250 + 4 = 254 with its borders, so two fit along a side
    // of 512, four on a page, and twelve need three pages. In the third, 600 + 4 is over 512.
    const struct {
        const char* name;
        std::vector<PictureSize> sizes;
        int maxSide;
        std::size_t pages;
    } cases[] = {
        {"one page", {{160, 80}, {240, 240}, {160, 80}, {30, 10}, {240, 240}}, 1024, 1},
        {"spills onto more pages", std::vector<PictureSize>(12, {250, 250}), 512, 3},
        {"too large or empty left out", {{600, 10}, {10, 10}, {0, 5}}, 512, 1},
    };
    for (const auto& c : cases) {
        const AtlasLayout layout = engine::layOutAtlas(c.sizes, kBorder, c.maxSide);
        ASSERT_EQ(layout.placements.size(), c.sizes.size()) << c.name;
        EXPECT_EQ(layout.pageWidths.size(), c.pages) << c.name;
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            const auto& p = layout.placements[i];
            // Only the width is held against the limit, which is enough while no case has a
            // picture too tall for its page.
            const bool fits = c.sizes[i].width > 0 && c.sizes[i].height > 0 &&
                              c.sizes[i].width + 2 * kBorder <= c.maxSide;
            // A picture left out keeps its entry, with a negative page. This must be an ASSERT,
            // because the page becomes an unsigned index below.
            ASSERT_EQ(p.page >= 0, fits) << c.name << " picture " << i;
            if (!fits) {
                continue;
            }
            const auto page = static_cast<std::size_t>(p.page);
            EXPECT_GE(p.x, kBorder) << c.name << " picture " << i;
            EXPECT_GE(p.y, kBorder) << c.name << " picture " << i;
            EXPECT_LE(p.x + c.sizes[i].width + kBorder, layout.pageWidths[page]) << c.name;
            EXPECT_LE(p.y + c.sizes[i].height + kBorder, layout.pageHeights[page]) << c.name;
            EXPECT_LE(layout.pageHeights[page], c.maxSide) << c.name;
            for (std::size_t j = i + 1; j < c.sizes.size(); ++j) {
                if (layout.placements[j].page >= 0) {
                    EXPECT_FALSE(overlap(layout, c.sizes, i, j, kBorder))
                        << c.name << ": " << i << " and " << j;
                }
            }
        }
    }
}

}  // namespace
