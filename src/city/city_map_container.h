// The map container of the city: every tile of the grid as a sprite child (tag and z-order by
// the grid), each tile holding the building that stands on it. Only the tiles on screen are
// drawn: at the largest zoom a land of 100 has over ten thousand tiles and a handful show. Tiles
// and buildings share one atlas (atlasPictures), so what shows is drawn in a batch or two.
//
// A land zoomed out shows every tile, tens of thousands of nodes: the container keeps each tile's
// quads (its building's included) as last drawn, without reading the nodes, until the change
// marks of the nodes under it say something changed. The quads on screen are kept in world space
// too, and handed to the queue by reference: a frame in which nothing under the container
// changed and the map did not move copies none of them, and the backend draws last frame's.
#pragma once

#include <cstdint>
#include <memory>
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

    /// A tile's quads (its building's included) as its last visit drew them, in the container's
    /// space; invalid until drawn, and again once the tile or its building is marked changed.
    struct DrawnTile {
        bool valid = false;
        uint8_t quadCount = 0;
        const engine::Texture2D* textures[2] = {nullptr, nullptr};
        engine::BlendFunc blends[2];
        engine::Vertex corners[8];
    };
    /// One step of drawing what shows: a stretch of kept quads, or a tile visited every frame.
    struct DrawStep {
        std::shared_ptr<engine::KeptGeometry> kept;  ///< none: visit tiles_[tile]
        std::size_t tile = 0;
    };
    /// Forgets what the changed tiles drew; true when one of them was kept.
    bool forgetChangedTiles();
    /// Makes the steps that draw the tiles meeting `area` in their order.
    void planSteps(const engine::Rect& area, const engine::AffineTransform& toWorld);
    /// A kept geometry to fill, emptied: the next of last plan's when no queue still holds it.
    std::shared_ptr<engine::KeptGeometry> nextKept(std::size_t used);
    /// Visits the tile of `index` into its DrawnTile when it is a plain tile with at most one
    /// plain building; false when it is more, to be visited every time.
    bool remember(std::size_t index);

    CityGrid grid_{0, 0.f};
    std::vector<engine::RefPtr<engine::Sprite>> tiles_;  // the children, row by row
    std::vector<DrawnTile> drawn_;                       // beside tiles_
    engine::RenderQueue scratch_;                        // where a tile is drawn to be remembered
    std::vector<DrawStep> steps_;                        // what draws the tiles on screen
    std::vector<std::shared_ptr<engine::KeptGeometry>> keptPool_;  // filled by the last plan
    bool stepsValid_ = false;
    engine::AffineTransform stepsToWorld_;  // what the steps were planned for
    engine::Rect stepsArea_;
    float drawnScaleFactor_ = 0.f;  // what texture coordinates were made for
    float tallestTile_ = 0.f;
    float tallestBuilding_ = 0.f;
};
