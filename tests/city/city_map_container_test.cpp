// The map container's drawing: what a frame draws of a tile is what visiting the tile and its
// building alone draws, also in the frame after either was changed.
#include "city/city_map_container.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/render_queue.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "tests/support/city_map_fixture.h"

namespace stackvale::test {
namespace {

// Positions may differ by rounding, because the two drawings compared are computed separately.
// Texture coordinates get a much tighter bound, since a small shift there is already another part
// of the picture, and colours must match exactly.
bool sameVertex(const engine::Vertex& a, const engine::Vertex& b) {
    return std::abs(a.position.x - b.position.x) < 1e-3f &&
           std::abs(a.position.y - b.position.y) < 1e-3f && a.color == b.color &&
           std::abs(a.u - b.u) < 1e-6f && std::abs(a.v - b.v) < 1e-6f;
}

/// Whether `drawn` holds the vertices of `wanted`, in their order, as one run.
bool holdsRun(const std::vector<engine::Vertex>& drawn, const std::vector<engine::Vertex>& wanted) {
    // Nothing is contained in anything, so callers that want to prove a tile is drawn need a run
    // that is not empty.
    if (wanted.empty()) {
        return true;
    }
    // The sum is compared instead of a difference of sizes, which would wrap around to a huge
    // unsigned number when drawn is the shorter list.
    for (std::size_t start = 0; start + wanted.size() <= drawn.size(); ++start) {
        std::size_t k = 0;
        while (k < wanted.size() && sameVertex(drawn[start + k], wanted[k])) {
            ++k;
        }
        if (k == wanted.size()) {
            return true;
        }
    }
    return false;
}

class CityMapContainerTest : public CityMapTest {
  protected:
    /// What the tile of `cell` draws (its building included) visited on its own.
    std::vector<engine::Vertex> drawnAlone(GridCell cell) {
        CityMapContainer* map = runningCity()->mapContainer;
        engine::RenderQueue alone;
        // The map's world transform is passed as the parent's, so the vertices come out in the
        // same coordinates as in a full frame and can be compared with it.
        tileAt(cell)->visit(alone, map->getNodeToWorldTransform());
        return alone.vertices();
    }
    std::vector<engine::Vertex> frame() {
        driver_.step();
        return engine::Director::getInstance()->getLastRenderQueue().flattened().vertices();
    }
};

// Each case draws a frame, changes one tile or its building and draws again. The second frame must
// hold what the changed tile draws on its own, so anything the map keeps between frames has to
// follow the change.
TEST_F(CityMapContainerTest, AChangedTileOrBuildingIsDrawnAsItIsNowInTheNextFrame) {
    const GridCell built{2, 2};  // where the stored building stands
    const GridCell empty{3, 3};
    struct Case {
        const char* change;
        GridCell cell;
        std::function<void(CityMapContainer&, engine::Sprite& tile)> apply;
    };
    const std::vector<Case> cases = {
        {"tinted", built,
         [](CityMapContainer&, engine::Sprite& t) {
             t.setColor({255, 0, 0});
         }},
        {"faded", empty, [](CityMapContainer&, engine::Sprite& t) { t.setOpacity(100); }},
        {"moved", built,
         [](CityMapContainer&, engine::Sprite& t) {
             t.setPosition(t.getPosition() + engine::Vec2(3.f, 2.f));
         }},
        {"flipped", empty, [](CityMapContainer&, engine::Sprite& t) { t.setFlippedX(true); }},
        {"another picture", empty,
         [](CityMapContainer&, engine::Sprite& t) { t.setTexture("map_tiled/grass_top.png"); }},
        {"built on", empty,
         [](CityMapContainer& m, engine::Sprite&) {
             m.putBuilding({3, 3}, 3);
         }},
        {"building moved", built,
         [](CityMapContainer& m, engine::Sprite&) {
             engine::Sprite* b = m.buildingAt({2, 2});
             b->setPosition(b->getPosition() + engine::Vec2(0.f, 4.f));
         }},
        {"building tinted", built,
         [](CityMapContainer& m, engine::Sprite&) {
             m.buildingAt({2, 2})->setColor({0, 0, 255});
         }},
        {"building under the tile", built,
         [](CityMapContainer& m, engine::Sprite& t) {
             // The same vertices come in another order here, which is noticed only because
             // holdsRun() compares them in sequence.
             t.reorderChild(m.buildingAt({2, 2}), -1);
         }},
        {"cleared", built, [](CityMapContainer& m, engine::Sprite&) { m.clearBuildings(); }},
        {"two pictures on it", built,
         [](CityMapContainer&, engine::Sprite& t) {
             t.addChild(engine::Sprite::create("map_tiled/grass_3.png"), 1);
         }},
    };
    storeBuilding(1, 1, 1, 10, 10);
    for (const Case& c : cases) {
        // The city is opened afresh for each case, so that one change does not carry over into the
        // next.
        openCity();
        driver_.enableRendering(true);
        const std::vector<engine::Vertex> before = drawnAlone(c.cell);
        // The frame before the change has to show the tile as it was; otherwise the second frame
        // would prove nothing about a change between two frames.
        ASSERT_TRUE(holdsRun(frame(), before)) << c.change;
        c.apply(*runningCity()->mapContainer, *tileAt(c.cell));
        const std::vector<engine::Vertex> after = drawnAlone(c.cell);
        // Guards the case itself: a change that leaves the vertices as they were would let the
        // checks below pass without testing anything.
        ASSERT_FALSE(after.size() == before.size() && holdsRun(after, before))
            << c.change << ": the change shows nothing";
        const std::vector<engine::Vertex>& drawn = frame();
        EXPECT_TRUE(holdsRun(drawn, after)) << c.change;
        // The old run may rightly remain when the new one contains it, as when a building is added
        // after an unchanged tile. It must be gone only in the other cases.
        if (!holdsRun(after, before)) {
            EXPECT_FALSE(holdsRun(drawn, before)) << c.change << ": drawn as it was";
        }
        driver_.enableRendering(false);
    }
}

// The vertices are taken while the tile is visible and serve as the reference for all three
// frames: present, absent while hidden, and present again with nothing else changed.
TEST_F(CityMapContainerTest, AHiddenTileDrawsNothingAndShowsAgainWhenShown) {
    openCity();
    driver_.enableRendering(true);
    const std::vector<engine::Vertex> shown = drawnAlone({2, 2});
    ASSERT_TRUE(holdsRun(frame(), shown));
    tileAt({2, 2})->setVisible(false);
    EXPECT_FALSE(holdsRun(frame(), shown));
    tileAt({2, 2})->setVisible(true);
    EXPECT_TRUE(holdsRun(frame(), shown));
    driver_.enableRendering(false);
}

}  // namespace
}  // namespace stackvale::test
