/*
 * Draws the city's tiles and buildings while touching as few nodes as it can. buildTiles fills
 * tiles_ and drawn_ side by side, and putBuilding hangs a building under its tile. Each visit
 * works out the area on screen, forgets tiles marked as changed, and has planSteps rebuild the
 * draw list only when the transform, the area or a kept tile differs. planSteps takes quads from
 * drawn_, filled by remember, and a tile that remember refuses is visited as a node every frame.
 */
#include "city/city_map_container.h"

#include <algorithm>
#include <typeinfo>

#include "catalogue/catalogue.h"
#include "engine/scene/director.h"
#include "ui/node_sizing.h"

namespace {

// The comparison is exact, so the smallest scroll or zoom makes a new plan.
bool sameTransform(const engine::AffineTransform& x, const engine::AffineTransform& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

}  // namespace

CityMapContainer* CityMapContainer::create() {
    return engine::create<CityMapContainer>();
}

// The list is built on the first call and shared afterwards. The unit of 1 is arbitrary, because
// tilePicture looks only at row and column.
const std::vector<std::string>& CityMapContainer::atlasPictures() {
    static const std::vector<std::string> pictures = [] {
        std::vector<std::string> paths;
        // Every tile picture a land shows: a land of five has them all.
        const CityGrid grid(5, 1.f);
        for (int i = 0; i < grid.rows(); ++i) {
            for (int j = 0; j < grid.cols(); ++j) {
                const std::string tile = grid.tilePicture({i, j});
                if (std::find(paths.begin(), paths.end(), tile) == paths.end()) {
                    paths.push_back(tile);
                }
            }
        }
        for (const std::string& folder : towerFolders) {
            paths.push_back(folder + "tower_iso.png");
        }
        return paths;
    }();
    return pictures;
}

// The lists go with the children, because steps_ holds indexes into tiles_ that would point past
// its end. keptPool_ stays, to be refilled by the next plan.
void CityMapContainer::removeAllChildrenWithCleanup(bool cleanup) {
    tiles_.clear();
    drawn_.clear();
    steps_.clear();
    stepsValid_ = false;
    engine::Sprite::removeAllChildrenWithCleanup(cleanup);
}

void CityMapContainer::buildTiles(const CityGrid& grid) {
    removeAllChildrenWithCleanup(true);
    grid_ = grid;
    setContentSize(grid.mapContentSize());
    tiles_.reserve(static_cast<std::size_t>(grid.rows() * grid.cols()));
    // Every entry starts invalid, so a tile's first plan has to draw it through remember.
    drawn_.assign(static_cast<std::size_t>(grid.rows() * grid.cols()), DrawnTile{});
    tallestTile_ = grid.tileHeight();
    // Row by row, so that a cell's index is i * cols + j: with 8 columns, cell (2, 3) is 19.
    // tileAt and planSteps rely on this order, while drawing order comes from the grid.
    for (int i = 0; i < grid.rows(); ++i) {
        for (int j = 0; j < grid.cols(); ++j) {
            const GridCell cell{i, j};
            engine::Sprite* tile = engine::Sprite::create(grid.tilePicture(cell));
            sizeToWidth(tile, grid.tileWidth());
            tile->setPosition(grid.tileCentre(cell));
            tallestTile_ = std::max(tallestTile_, tile->getContentSize().height);
            addChild(tile, grid.tileZOrder(cell), grid.tileTag(cell));
            tiles_.push_back(tile);
        }
    }
}

engine::Sprite* CityMapContainer::tileAt(GridCell cell) const {
    // The default grid already has 3 rows and columns, so contains can accept a cell before any
    // tile exists; the second test covers that.
    if (!grid_.contains(cell) || tiles_.empty()) {
        return nullptr;
    }
    return tiles_[static_cast<std::size_t>(cell.i * grid_.cols() + cell.j)].get();
}

engine::Sprite* CityMapContainer::buildingAt(GridCell cell) const {
    engine::Sprite* tile = tileAt(cell);
    return tile != nullptr ? static_cast<engine::Sprite*>(tile->getChildByTag(kBuildingTag))
                           : nullptr;
}

// A building already on the tile is not replaced. A second one would share its tag, and with two
// children the tile could no longer be kept, so clear the tile first.
engine::Sprite* CityMapContainer::putBuilding(GridCell cell, int towerId) {
    engine::Sprite* tile = tileAt(cell);
    if (tile == nullptr || towerId < 0 || towerId >= kTowerCount) {
        return nullptr;
    }
    const float u = grid_.unit();
    engine::Sprite* building =
        engine::Sprite::create(towerFolders[static_cast<std::size_t>(towerId)] + "tower_iso.png");
    building->setAnchorPoint({0.5f, 0.f});
    sizeToWidth(building, 3.f * u);
    building->setPosition(2.5f * u, 0.4f * u);
    // This height only grows, even when buildings are cleared; a stale value merely widens the
    // area that visit considers.
    tallestBuilding_ = std::max(tallestBuilding_, building->getContentSize().height);
    tile->addChild(building, 0, kBuildingTag);
    return building;
}

void CityMapContainer::clearBuildings() {
    for (const engine::RefPtr<engine::Sprite>& tile : tiles_) {
        if (tile->getChildrenCount() > 0) {
            tile->removeAllChildrenWithCleanup(true);
        }
    }
}

void CityMapContainer::visit(engine::RenderQueue& queue,
                             const engine::AffineTransform& parentToWorld) {
    if (!isVisible() || tiles_.empty()) {
        return;
    }
    const engine::AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    // A map scaled to zero has no inverse to bring the screen into map space, and nothing of it
    // would show.
    if (!toWorld.isInvertible()) {
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    engine::Rect area = toWorld.inverse().apply(
        engine::Rect(director->getVisibleOrigin(), director->getVisibleSize()));
    // The grid knows tiles as th high; a taller picture reaches further on every side, and a
    // building stands up out of its tile into the cells above it.
    const float u = grid_.unit();
    // With u = 10, tiles up to 30 high and buildings up to 50, tileReach is (30 - 20) / 2 = 5 and
    // buildingReach is 4 + 50 - 30 + 5 = 29. The area then starts 29 lower, to catch buildings
    // whose tiles lie below the screen.
    const float tileReach = std::max(0.f, tallestTile_ - grid_.tileHeight()) / 2.f;
    const float buildingReach =
        std::max(0.f, 0.4f * u + tallestBuilding_ - tallestTile_) + tileReach;
    area.origin.x -= tileReach;
    area.size.width += 2.f * tileReach;
    area.origin.y -= buildingReach;
    area.size.height += buildingReach + tileReach;
    const float scaleFactor = director->getContentScaleFactor();
    if (scaleFactor != drawnScaleFactor_) {
        drawnScaleFactor_ = scaleFactor;
        for (DrawnTile& drawn : drawn_) {
            drawn.valid = false;
        }
        stepsValid_ = false;
    }
    // A changed tile that was not kept needs no new plan: if it is on screen, its step already
    // visits the node.
    if (isDescendantChanged() && forgetChangedTiles()) {
        stepsValid_ = false;
    }
    if (!stepsValid_ || !sameTransform(toWorld, stepsToWorld_) || !(area == stepsArea_)) {
        planSteps(area, toWorld);
    }
    for (const DrawStep& step : steps_) {
        if (step.kept != nullptr) {
            queue.addKept(step.kept);
        } else {
            tiles_[step.tile]->visit(queue, toWorld);
        }
    }
}

namespace {

/// A sprite that draws only its own picture (no subclass drawing more, no children).
bool isPlainSprite(const engine::Node* node) {
    return node != nullptr && typeid(*node) == typeid(engine::Sprite) &&
           node->getChildrenCount() == 0;
}

}  // namespace

bool CityMapContainer::forgetChangedTiles() {
    bool forgotKept = false;
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        engine::Sprite& tile = *tiles_[i];
        if (!tile.isDrawChanged() && !tile.isDescendantChanged()) {
            continue;
        }
        // Read the flag before clearing it, since it tells visit whether the current plan holds
        // stale quads.
        forgotKept = forgotKept || drawn_[i].valid;
        drawn_[i].valid = false;
        tile.clearChangeMarks();
        for (engine::Node* child : tile.getChildren()) {
            child->clearChangeMarks();
        }
    }
    // Without clearing the marks, the same tiles would be forgotten again on the next frame.
    clearChangeMarks();
    return forgotKept;
}

// On any refusal the entry stays invalid, so the next plan tries the tile again. A tile that draws
// nothing is kept with no quads.
bool CityMapContainer::remember(std::size_t index) {
    engine::Sprite& tile = *tiles_[index];
    const std::size_t children = tile.getChildrenCount();
    if (typeid(tile) != typeid(engine::Sprite) || children > 1 ||
        (children == 1 && !isPlainSprite(tile.getChildren()[0]))) {
        return false;
    }
    scratch_.clear();
    // Visiting with the identity leaves the corners in the container's space, so they outlast
    // scrolling and zooming.
    tile.visit(scratch_, engine::AffineTransform::identity());
    const std::vector<engine::Vertex>& vertices = scratch_.vertices();
    // DrawnTile has room for two quads, one for the tile and one for its building.
    if (vertices.size() > 8) {
        return false;
    }
    DrawnTile& drawn = drawn_[index];
    std::size_t quad = 0;
    for (const engine::DrawCommand& command : scratch_.commands()) {
        if (command.kind != engine::CommandKind::Triangles || command.vertexCount % 4 != 0) {
            return false;
        }
        for (uint32_t v = 0; v < command.vertexCount; v += 4, ++quad) {
            drawn.textures[quad] = command.texture;
            drawn.blends[quad] = command.blend;
            std::copy_n(&vertices[command.firstVertex + v], 4, &drawn.corners[quad * 4]);
        }
    }
    drawn.quadCount = static_cast<uint8_t>(quad);
    drawn.valid = true;
    return true;
}

// planSteps counts `used` up from zero, so it never exceeds the pool's size. It must empty steps_
// first, or the old steps' own shares would look like a queue's.
std::shared_ptr<engine::KeptGeometry> CityMapContainer::nextKept(std::size_t used) {
    if (used == keptPool_.size()) {
        keptPool_.push_back(std::make_shared<engine::KeptGeometry>());
    } else if (keptPool_[used].use_count() > 1) {
        // A queue still draws it as it is: fill a new one instead.
        keptPool_[used] = std::make_shared<engine::KeptGeometry>();
    }
    keptPool_[used]->clear();
    return keptPool_[used];
}

void CityMapContainer::planSteps(const engine::Rect& area, const engine::AffineTransform& toWorld) {
    // The last plan's geometry is refilled in place where nothing else holds it.
    steps_.clear();
    std::size_t used = 0;
    std::shared_ptr<engine::KeptGeometry> filling;
    grid_.forEachCellMeeting(area, [&](GridCell cell) {
        const auto index = static_cast<std::size_t>(cell.i * grid_.cols() + cell.j);
        const DrawnTile& drawn = drawn_[index];
        if (!drawn.valid && !remember(index)) {
            // Ends the stretch to keep the drawing order. If A, B and D are kept and C is not, the
            // steps are A with B, then C, then D; without this, D would join the first stretch and
            // be drawn before C.
            filling = nullptr;
            steps_.push_back({nullptr, index});
            return;
        }
        if (filling == nullptr) {
            filling = nextKept(used++);
            steps_.push_back({filling, 0});
        }
        for (uint8_t quad = 0; quad < drawn.quadCount; ++quad) {
            engine::Vertex corners[4];
            for (int k = 0; k < 4; ++k) {
                corners[k] = drawn.corners[quad * 4 + k];
                // Only the copy moves to world space, so a scrolled map is planned again from
                // drawn_ without visiting its kept tiles.
                corners[k].position = toWorld.apply(corners[k].position);
            }
            filling->addQuad(drawn.textures[quad], drawn.blends[quad], corners);
        }
    });
    // Drops geometry this plan did not need; a queue that still holds some keeps it alive through
    // its own share.
    keptPool_.resize(used);
    stepsValid_ = true;
    stepsToWorld_ = toWorld;
    stepsArea_ = area;
}
