// The map container of the city: every tile of the grid as a sprite child (tag and z-order by
// the grid), each tile holding the building that stands on it. Only the tiles on screen are
// drawn: at the largest zoom a land of 100 has over ten thousand tiles and a handful show. Tiles
// and buildings share one atlas (atlasPictures), so what shows is drawn in a batch or two.
#pragma once

#include <string>
#include <vector>

#include "city/city_grid.h"
#include "engine/render/sprite.h"

class CityMapContainer : public engine::Sprite {
  public:
    /// Tag of the building (or provisional building) standing on a tile.
    static constexpr int kBuildingTag = 1000;

    /// An empty container, autoreleased.
    static CityMapContainer* create();
    /// Every picture a tile or a building may show: packed into one atlas while a city is
    /// open, so the whole map is a few draw calls.
    static const std::vector<std::string>& atlasPictures();

    /// Replaces every child by the tiles of `grid`; the container takes the map's size.
    void buildTiles(const CityGrid& grid);
    /// The grid the tiles were built for.
    const CityGrid& grid() const { return grid_; }
    /// The tile of `cell`; none outside the grid.
    engine::Sprite* tileAt(GridCell cell) const;
    /// The building standing on the tile of `cell`, or none.
    engine::Sprite* buildingAt(GridCell cell) const;
    /// Stands the picture of tower `towerId` on the tile of `cell`: 3u wide, anchored at its
    /// bottom centre at (2.5u, 0.4u) of the tile, tag kBuildingTag. None for an unknown tower
    /// or a cell off the grid.
    engine::Sprite* putBuilding(GridCell cell, int towerId);
    /// Takes every building off its tile.
    void clearBuildings();

    /// The container's children are its tiles; only those on screen are drawn, in their order.
    void visit(engine::RenderQueue& queue, const engine::AffineTransform& parentToWorld) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

  private:
    friend CityMapContainer* engine::create<CityMapContainer>();
    CityMapContainer() = default;

    CityGrid grid_{0, 0.f};
    std::vector<engine::RefPtr<engine::Sprite>> tiles_;  // the children, row by row
    float tallestTile_ = 0.f;
    float tallestBuilding_ = 0.f;
};
