// The city's grid maths: the picture of every cell, where tiles stand, which cell a point falls
// in, the zoom and scroll bounds, and which cells an area of the map meets.
#include "city/city_grid.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Shortens a tile picture to one letter so that a whole grid can be written as rows of text. A
// picture missing from the table becomes '?', which the expected rows do not contain, so it fails
// the comparison instead of passing unnoticed.
char pictureCode(const std::string& picture) {
    static const std::map<std::string, char> codes = {
        {"map_tiled/grass_top_left.png", 'A'},  {"map_tiled/grass_top.png", 't'},
        {"map_tiled/grass_top_right.png", 'B'}, {"map_tiled/grass_left.png", 'l'},
        {"map_tiled/grass_right.png", 'r'},     {"map_tiled/grass_bottom_left.png", 'C'},
        {"map_tiled/grass_bottom.png", 'b'},    {"map_tiled/grass_bottom_right.png", 'D'},
        {"map_tiled/grass_3.png", '.'},         {"map_tiled/rock_bottom.png", 'k'},
        {"map_tiled/rock_right.png", 'K'},      {"map_tiled/rock_bottom_right.png", 'X'},
    };
    const auto found = codes.find(picture);
    return found == codes.end() ? '?' : found->second;
}

// Builds one string per grid row, with column j at position j, so a failed comparison prints the
// two maps in a readable form.
std::vector<std::string> pictureRows(const CityGrid& grid) {
    std::vector<std::string> rows;
    for (int i = 0; i < grid.rows(); ++i) {
        std::string row;
        for (int j = 0; j < grid.cols(); ++j) {
            row += pictureCode(grid.tilePicture({i, j}));
        }
        rows.push_back(row);
    }
    return rows;
}

// A land of n needs n + 3 rows and columns: a grass frame on both sides and one rock line after
// the last slot. For 5 the frame is on 0 and 7, the slots are on 1 to 5 and the rocks on 6.
TEST(CityGridTest, ALandOfFiveIsFramedWithGrassAndHasItsRocksOnRowAndColumnSix) {
    const CityGrid grid(5, 18.f);
    EXPECT_EQ(grid.rows(), 8);
    EXPECT_EQ(grid.cols(), 8);
    // Row i top to bottom, column j left to right.
    const std::vector<std::string> expected = {
        "AttttttB",  //
        "l.....Kr",  //
        "l.....Kr",  //
        "l.....Kr",  //
        "l.....Kr",  //
        "l.....Kr",  //
        "lkkkkkXr",  //
        "CbbbbbbD",
    };
    EXPECT_EQ(pictureRows(grid), expected);

    int slots = 0;
    for (int i = 0; i < grid.rows(); ++i) {
        for (int j = 0; j < grid.cols(); ++j) {
            const GridCell cell{i, j};
            slots += grid.isSlot(cell) ? 1 : 0;
            EXPECT_EQ(grid.isSlot(cell), i >= 1 && i <= 5 && j >= 1 && j <= 5) << i << "," << j;
            // The rock line takes in the whole of row 6 and column 6, frame cells included: (6, 0)
            // is on it although its picture is the grass of the left edge.
            EXPECT_EQ(grid.isOnRockLine(cell), i == 6 || j == 6) << i << "," << j;
        }
    }
    EXPECT_EQ(slots, 25);
    // Slots count from zero inside the frame, so each index moves up by one to become a cell
    // index.
    EXPECT_EQ(CityGrid::cellOfSlot(0, 0), (GridCell{1, 1}));
    EXPECT_EQ(CityGrid::cellOfSlot(4, 4), (GridCell{5, 5}));
}

// Growing from n to n + 1 adds 2n + 1 slots, a row and a column sharing one corner, at 50000 each.
// For 5 that is 11 slots and 550000; for 255 it is 511 slots and 25550000.
TEST(CityGridTest, EachGrowthTurnsTheRocksIntoSlotsAndPricesTheNewSlots) {
    const struct {
        int mapSize;
        int side;
        int newSlots;
        int price;
    } cases[] = {{5, 8, 11, 550000}, {6, 9, 13, 650000}, {255, 258, 511, 25550000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mapSize);
        const CityGrid grid(c.mapSize, 18.f);
        EXPECT_EQ(grid.rows(), c.side);
        EXPECT_EQ(landGrowthSlots(c.mapSize), c.newSlots);
        EXPECT_EQ(landGrowthPrice(c.mapSize), c.price);
        const CityGrid grown(c.mapSize + 1, 18.f);
        int slots = 0;
        for (int i = 0; i < grown.rows(); ++i) {
            for (int j = 0; j < grown.cols(); ++j) {
                slots += grown.isSlot({i, j}) ? 1 : 0;
            }
        }
        // The slots already there and the new ones must fill the larger square: 25 + 11 = 36 for a
        // land of 6.
        EXPECT_EQ(slots, c.mapSize * c.mapSize + c.newSlots);
        // The old rock line is grass now, the new one lies one further out.
        EXPECT_EQ(grown.tilePicture({c.side - 2, 1}), std::string("map_tiled/grass_3.png"));
        // For a land of 5 the side was 8: row 6, once rock, is now a row of slots, and row 7, once
        // the bottom frame, carries the rocks.
        EXPECT_EQ(grown.tilePicture({c.side - 1, 1}), std::string("map_tiled/rock_bottom.png"));
    }
}

// A tile is 4u wide and 2u high. A step in i moves half a tile right and down, a step in j half a
// tile right and up, so (0, 0) is the left corner of the map and (7, 7) the right, both at middle
// height.
TEST(CityGridTest, TilesStandOnTheDiamondLatticeWithLowerCellsDrawnLater) {
    const float u = 18.f;
    const CityGrid grid(5, u);
    const float tw = 4.f * u;
    const float middle = grid.mapContentSize().height / 2.f;
    EXPECT_EQ(grid.mapContentSize(), engine::Size(8.f * tw, 8.f * 2.f * u));
    EXPECT_EQ(grid.tileCentre({0, 0}), engine::Vec2(2.f * u, middle));
    EXPECT_EQ(grid.tileCentre({7, 7}), engine::Vec2(tw / 2.f + tw * 7.f, middle));

    std::set<int> tags;
    // The lowest centre, that of (7, 0), lies at u, so -1 is below them all and the first cell
    // always replaces it.
    float highest = -1.f;
    GridCell highestCell;
    for (int i = 0; i < grid.rows(); ++i) {
        for (int j = 0; j < grid.cols(); ++j) {
            const GridCell cell{i, j};
            tags.insert(grid.tileTag(cell));
            if (grid.tileCentre(cell).y > highest) {
                highest = grid.tileCentre(cell).y;
                highestCell = cell;
            }
            // The neighbours below on screen, down-right and down-left, come later.
            if (i + 1 < grid.rows()) {
                // Both neighbours that reach over this tile from below must have a higher order,
                // or a tall building would be covered by the tile behind it.
                EXPECT_GT(grid.tileZOrder({i + 1, j}), grid.tileZOrder(cell));
            }
            if (j > 0) {
                EXPECT_GT(grid.tileZOrder({i, j - 1}), grid.tileZOrder(cell));
            }
        }
    }
    // Eight by eight cells with 64 different tags means that no two cells share one, so a tag
    // identifies its tile.
    EXPECT_EQ(tags.size(), 64u);
    EXPECT_EQ(grid.tileTag({0, 0}), 100);
    EXPECT_EQ(grid.tileTag({2, 3}), 100 + 2 + 8 * 3);
    // The top corner has the smallest i and the largest j; its centre is 7u above the middle, at
    // 270 for u = 18.
    EXPECT_EQ(highestCell, (GridCell{0, 7}));
}

// A point is inside a diamond when its offsets, as shares of the half width and half height, add
// up to less than 1. The corner points reach 0.9 and stay inside; the edge points reach 1.2 and
// land in the neighbour, where they are 0.4 + 0.4 = 0.8 from its centre.
TEST(CityGridTest, ATapSelectsTheTileWhoseDiamondHoldsItAndNothingOffTheGrid) {
    const float u = 18.f;
    const CityGrid grid(5, u);
    const float halfWidth = 2.f * u;
    const float halfHeight = u;
    // Near each corner of the diamond, a little inside it, and across each edge's middle.
    const struct {
        const char* where;
        engine::Vec2 offset;
        // The change of cell expected for this offset; zero while the point stays in its own tile.
        GridCell step;
    } points[] = {
        {"centre", {0.f, 0.f}, {0, 0}},
        {"left corner", {-0.9f * halfWidth, 0.f}, {0, 0}},
        {"right corner", {0.9f * halfWidth, 0.f}, {0, 0}},
        {"top corner", {0.f, 0.9f * halfHeight}, {0, 0}},
        {"bottom corner", {0.f, -0.9f * halfHeight}, {0, 0}},
        {"past the upper right edge", {0.6f * halfWidth, 0.6f * halfHeight}, {0, 1}},
        {"past the lower right edge", {0.6f * halfWidth, -0.6f * halfHeight}, {1, 0}},
        {"past the upper left edge", {-0.6f * halfWidth, 0.6f * halfHeight}, {-1, 0}},
        {"past the lower left edge", {-0.6f * halfWidth, -0.6f * halfHeight}, {0, -1}},
    };
    for (int i = 0; i < grid.rows(); ++i) {
        for (int j = 0; j < grid.cols(); ++j) {
            for (const auto& p : points) {
                SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j) + " " + p.where);
                const GridCell expected{i + p.step.i, j + p.step.j};
                const std::optional<GridCell> found =
                    grid.cellAt(grid.tileCentre({i, j}) + p.offset);
                // For tiles on the border the step can leave the grid, as from (0, 0) past the
                // upper left edge to (-1, 0). No cell may be reported then, not even the nearest
                // one.
                if (grid.contains(expected)) {
                    ASSERT_TRUE(found.has_value());
                    EXPECT_EQ(*found, expected);
                } else {
                    EXPECT_FALSE(found.has_value());
                }
            }
        }
    }
    // With u = 1, (4.5, 8) lies inside tile (1, 1); rounding toward zero would pick (1, 0).
    EXPECT_EQ(CityGrid(5, 1.f).cellAt({4.5f, 8.f}), (GridCell{1, 1}));
    // Far outside the whole map, and just outside its left and right corners.
    const engine::Size map = grid.mapContentSize();
    for (const engine::Vec2 outside :
         {engine::Vec2(-50.f, -50.f), engine::Vec2(map.width * 3.f, map.height / 2.f),
          engine::Vec2(-1.f, map.height / 2.f), engine::Vec2(map.width + 1.f, map.height / 2.f),
          engine::Vec2(map.width / 2.f, map.height + 1.f)}) {
        EXPECT_FALSE(grid.cellAt(outside).has_value()) << outside.x << "," << outside.y;
    }
}

TEST(CityGridTest, TheMapStartsWithSevenTilesAcrossAndMayStrayByWhatItOverhangs) {
    const CityGrid grid(5, 18.f);
    const float zoom = grid.minimumZoom(360.f);
    // Seven tiles of 72 across a width of 360 give 360 / 504, which is 5/7.
    EXPECT_NEAR(zoom, 0.714f, 0.0005f);
    const ScrollLimits limits = grid.scrollLimits({360.f, 640.f}, zoom);
    // 8 tiles of 72 at 5/7 are 411.4 wide; 8 rows of 36 at 5/7 are 205.7 high beside 216 of bars.
    EXPECT_NEAR(limits.horizontal, (8.f * 72.f * zoom - 360.f) / 2.f, 0.01f);
    // Here the map is lower than the free height, and the limit is half of the gap: (640 - 216 -
    // 205.7) / 2 is about 109.1.
    EXPECT_NEAR(limits.vertical, (640.f - 216.f - 8.f * 36.f * zoom) / 2.f, 0.01f);
    const ScrollLimits zoomed = grid.scrollLimits({360.f, 640.f}, CityGrid::kMaximumZoom);
    // At zoom 6 the rows are 1728 high against 424 free, so the terms change sides and the limit
    // is half of the overhang, 652. It stays positive in both cases.
    EXPECT_NEAR(zoomed.vertical, (8.f * 36.f * 6.f - 640.f + 216.f) / 2.f, 0.01f);
}

// Compares forEachCellMeeting() with a plain search over the whole grid, for areas inside, across
// and beyond the map. The last area reaches so far out that the cells visited have to be bounded
// by the grid and not by the area.
TEST(CityGridTest, AnAreaMeetsExactlyTheTilesItOverlapsAndTheyComeInDrawingOrder) {
    const float u = 10.f;
    const CityGrid grid(7, u);
    const engine::Size map = grid.mapContentSize();
    const engine::Rect areas[] = {
        {0.f, 0.f, map.width, map.height},              // the whole map
        {map.width / 2.f, map.height / 2.f, 1.f, 1.f},  // a spot
        {-100.f, -100.f, 50.f, 50.f},                   // off the map
        {13.f, 41.f, 37.f, 23.f},                       // near a corner
        {map.width - 25.f, 5.f, 60.f, map.height},      // over the right edge
        {-1e9f, -1e9f, 2e9f, 2e9f},                     // a zoom near nothing
    };
    for (const engine::Rect& area : areas) {
        SCOPED_TRACE(std::to_string(area.origin.x) + "," + std::to_string(area.origin.y));
        std::set<std::pair<int, int>> expected;
        for (int i = 0; i < grid.rows(); ++i) {
            for (int j = 0; j < grid.cols(); ++j) {
                const engine::Vec2 c = grid.tileCentre({i, j});
                // A tile meets the area when its bounding rectangle does, not its diamond, and
                // touching edges count. The spot at (200, 100) therefore meets four tiles: (4, 4),
                // (4, 5), (5, 4) and (5, 5).
                const bool meets = c.x - 2.f * u <= area.getMaxX() &&
                                   c.x + 2.f * u >= area.getMinX() && c.y - u <= area.getMaxY() &&
                                   c.y + u >= area.getMinY();
                if (meets) {
                    expected.insert({i, j});
                }
            }
        }
        std::set<std::pair<int, int>> visited;
        int previousZ = -1;
        grid.forEachCellMeeting(area, [&](GridCell cell) {
            // insert() reports false for a cell already in the set, so a second visit fails here
            // although the final comparison of sets could not show it.
            EXPECT_TRUE(visited.insert({cell.i, cell.j}).second);
            // The order must rise strictly from one visit to the next; starting from -1 also
            // requires the first to be at least 0.
            EXPECT_GT(grid.tileZOrder(cell), previousZ);
            previousZ = grid.tileZOrder(cell);
        });
        EXPECT_EQ(visited, expected);
    }
}

}  // namespace
