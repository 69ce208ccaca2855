// The city's isometric grid as plain numbers: which cell is grass, rock or a building slot, where
// a cell's tile stands in the map container, which cell a point of the map falls in, and the
// zoom and scroll bounds of the map. Nothing here touches a node.
//
// A land of side M has (M + 3) x (M + 3) cells: a frame of grass around the edge, a row and a
// column of rocks inside it along two sides, and the M x M slots. Cell (i, j) is drawn as a
// diamond-shaped tile tw = 4u wide and th = 2u high; i runs down-right and j up-right on screen.
//
//   CityGrid grid(5, unit);
//   std::optional<GridCell> cell = grid.cellAt(mapContainer->convertToNodeSpace(tap));
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/base/geometry.h"

/// A cell of the grid: row i, column j.
struct GridCell {
    int i = 0;
    int j = 0;
    constexpr bool operator==(const GridCell& o) const { return i == o.i && j == o.j; }
    constexpr bool operator!=(const GridCell& o) const { return !(*this == o); }
};

/// How far the map's centre may stray from the background's centre, in each direction.
struct ScrollLimits {
    float horizontal = 0.f;
    float vertical = 0.f;
};

class CityGrid {
  public:
    static constexpr float kMaximumZoom = 6.f;

    /// The grid of a land of side `mapSize`, measured in `unit`.
    CityGrid(int mapSize, float unit);

    int mapSize() const { return mapSize_; }
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    float unit() const { return unit_; }
    float tileWidth() const { return 4.f * unit_; }
    float tileHeight() const { return 2.f * unit_; }
    /// The map container's size before zooming: tw x cols by th x rows.
    engine::Size mapContentSize() const;

    bool contains(GridCell cell) const;
    /// Grass frame: the first and last row and column.
    bool isFrame(GridCell cell) const;
    /// On the rocks' row or column (rows - 2, cols - 2), the frame cells on those lines included.
    bool isOnRockLine(GridCell cell) const;
    /// One of the M x M building slots.
    bool isSlot(GridCell cell) const;
    /// The cell a building of slot (`row`, `col`) stands on.
    static GridCell cellOfSlot(int row, int col) { return {row + 1, col + 1}; }

    /// The tile's picture, by the first rule that fits the cell.
    const char* tilePicture(GridCell cell) const;
    /// The tile's tag in the map container.
    int tileTag(GridCell cell) const { return 100 + cell.i + rows_ * cell.j; }
    /// The tile's z-order in the map container: cells lower on the screen are drawn later.
    int tileZOrder(GridCell cell) const { return cell.i + (rows_ - cell.j) * cols_; }

    /// Centre of the cell's tile in the map container.
    engine::Vec2 tileCentre(GridCell cell) const;
    /// The cell whose diamond holds `point` (map container space), rounded to the nearest cell
    /// centre; none outside the grid.
    std::optional<GridCell> cellAt(const engine::Vec2& point) const;

    /// The zoom at which cols - 1 tiles span `visibleWidth`; the map starts there.
    float minimumZoom(float visibleWidth) const;
    /// Scroll limits at `zoom` over a background of `background` size, whose two bars take 12u.
    ScrollLimits scrollLimits(const engine::Size& background, float zoom) const;

    /// Calls `visit(cell)` for every cell whose tile rectangle meets `area` (map container
    /// space), in drawing order: columns from the last to the first, rows in order within each.
    template <typename Visit>
    void forEachCellMeeting(const engine::Rect& area, Visit&& visit) const;

  private:
    int mapSize_;
    int rows_;
    int cols_;
    float unit_;
};

/// Slots that one growth of a land of side `mapSize` adds: (M + 1)^2 - M^2.
inline int landGrowthSlots(int mapSize) {
    return 2 * mapSize + 1;
}

/// Diamonds that growth costs: 50000 per new slot.
inline int landGrowthPrice(int mapSize) {
    return landGrowthSlots(mapSize) * 50000;
}

template <typename Visit>
void CityGrid::forEachCellMeeting(const engine::Rect& area, Visit&& visit) const {
    // In s = i + j and d = j - i a tile's rectangle is a band of each; a zoom near nothing may
    // give huge values, so they are bounded before becoming integers.
    const auto whole = [](float value, bool up) {
        const float bounded = std::clamp(value, -1e7f, 1e7f);
        return static_cast<int>(up ? std::ceil(bounded) : std::floor(bounded));
    };
    const float tw = tileWidth();
    const float th = tileHeight();
    const float middle = mapContentSize().height / 2.f;
    const int sLow = whole(2.f * area.getMinX() / tw - 2.f, true);
    const int sHigh = whole(2.f * area.getMaxX() / tw, false);
    const int dLow = whole(2.f * (area.getMinY() - middle) / th - 1.f, true);
    const int dHigh = whole(2.f * (area.getMaxY() - middle) / th + 1.f, false);
    if (sLow > sHigh || dLow > dHigh) {
        return;
    }
    const int jHigh = std::min(cols_ - 1, (sHigh + dHigh) / 2 + 1);
    const int jLow = std::max(0, (sLow + dLow) / 2 - 1);
    for (int j = jHigh; j >= jLow; --j) {
        const int iLow = std::max({0, sLow - j, j - dHigh});
        const int iHigh = std::min({rows_ - 1, sHigh - j, j - dLow});
        for (int i = iLow; i <= iHigh; ++i) {
            visit(GridCell{i, j});
        }
    }
}
