/*
 * Turns cells into pictures and positions, and points of the map back into cells, by arithmetic on
 * the land's side and the unit alone. The constructor fixes the numbers and the methods only read
 * them, so a land that grows needs a new grid. tileCentre and cellAt are inverses and must change
 * together.
 */
#include "city/city_grid.h"

// A land of 5 gives 8 rows: 0 and 7 are frame, 6 is rock, and 1 to 5 are slots.
CityGrid::CityGrid(int mapSize, float unit)
    : mapSize_(mapSize), rows_(mapSize + 3), cols_(mapSize + 3), unit_(unit) {}

engine::Size CityGrid::mapContentSize() const {
    return {tileWidth() * static_cast<float>(cols_), tileHeight() * static_cast<float>(rows_)};
}

bool CityGrid::contains(GridCell cell) const {
    return cell.i >= 0 && cell.i < rows_ && cell.j >= 0 && cell.j < cols_;
}

bool CityGrid::isFrame(GridCell cell) const {
    return contains(cell) &&
           (cell.i == 0 || cell.j == 0 || cell.i == rows_ - 1 || cell.j == cols_ - 1);
}

bool CityGrid::isOnRockLine(GridCell cell) const {
    return contains(cell) && (cell.i == rows_ - 2 || cell.j == cols_ - 2);
}

bool CityGrid::isSlot(GridCell cell) const {
    return cell.i > 0 && cell.i < rows_ - 2 && cell.j > 0 && cell.j < cols_ - 2;
}

// The order of the tests matters: the frame is settled before the rocks, so cell (6, 0) of a land
// of 5 gets grass although isOnRockLine holds for it. The cell is not checked against the grid.
const char* CityGrid::tilePicture(GridCell cell) const {
    const int i = cell.i;
    const int j = cell.j;
    const int lastRow = rows_ - 1;
    const int lastCol = cols_ - 1;
    if (i == 0) {
        return j == 0         ? "map_tiled/grass_top_left.png"
               : j == lastCol ? "map_tiled/grass_top_right.png"
                              : "map_tiled/grass_top.png";
    }
    if (j == 0) {
        return i == lastRow ? "map_tiled/grass_bottom_left.png" : "map_tiled/grass_left.png";
    }
    if (j == lastCol) {
        return i == lastRow ? "map_tiled/grass_bottom_right.png" : "map_tiled/grass_right.png";
    }
    if (i == lastRow) {
        return "map_tiled/grass_bottom.png";
    }
    if (j == lastCol - 1) {
        return i == lastRow - 1 ? "map_tiled/rock_bottom_right.png" : "map_tiled/rock_right.png";
    }
    if (i == lastRow - 1) {
        return "map_tiled/rock_bottom.png";
    }
    return "map_tiled/grass_3.png";
}

// With M = 5 and u = 1, cell (2, 3) lies at x = 2 + 4 * 5 / 2 = 12 and y = 8 + 2 * 1 / 2 = 9.
engine::Vec2 CityGrid::tileCentre(GridCell cell) const {
    const float tw = tileWidth();
    const float th = tileHeight();
    return {tw / 2.f + tw * static_cast<float>(cell.i + cell.j) / 2.f,
            mapContentSize().height / 2.f + th * static_cast<float>(cell.j - cell.i) / 2.f};
}

std::optional<GridCell> CityGrid::cellAt(const engine::Vec2& point) const {
    // s = i + j and d = j - i at the centre of a tile; a tile's diamond is where both are
    // within a half of the centre's values, so rounding finds the tile under the point.
    const float s = 2.f * point.x / tileWidth() - 1.f;
    // The point (12, 9) of that land gives s = 5 and d = 1, hence i = 2 and j = 3.
    const float d = 2.f * (point.y - mapContentSize().height / 2.f) / tileHeight();
    const float i = std::floor((s - d) / 2.f + 0.5f);
    const float j = std::floor((s + d) / 2.f + 0.5f);
    // Tested as floats before the casts, since casting a value too large for an int is undefined.
    // The negated form also rejects NaN, which a unit of zero can produce.
    if (!(i >= 0.f && i < static_cast<float>(rows_) && j >= 0.f && j < static_cast<float>(cols_))) {
        return std::nullopt;
    }
    return GridCell{static_cast<int>(i), static_cast<int>(j)};
}

float CityGrid::minimumZoom(float visibleWidth) const {
    return visibleWidth / (tileWidth() * static_cast<float>(cols_ - 1));
}

// The absolute value keeps a limit from going negative, whether the zoomed map is larger or
// smaller than the background.
ScrollLimits CityGrid::scrollLimits(const engine::Size& background, float zoom) const {
    const engine::Size map = mapContentSize();
    return {std::fabs(background.width - map.width * zoom) / 2.f,
            std::fabs(background.height - 12.f * unit_ - map.height * zoom) / 2.f};
}
