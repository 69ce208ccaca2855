// Fixture for scene tests of the city map, on the menu's helpers: a 360 x 640 visible area
// (u = 18, the width the minimum zoom is known for), the store and the building table in a fresh
// writable directory, and a player's helpers to reach a cell of the grid and read the popup.
#pragma once

#include <string>
#include <vector>

#include "city/city_grid.h"
#include "city/city_map_scene.h"
#include "data/building.h"
#include "tests/support/main_menu_fixture.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace stackvale::test {

class CityMapTest : public MainMenuTest {
  protected:
    void SetUp() override;

    /// Stores a building of tower `towerId` on slot (`row`, `col`).
    static void storeBuilding(int towerId, int row, int col, int floors, int population);
    /// Opens a new city map as the running scene, with the desktop advert network.
    CityMapScene* openCity();
    /// The city map running now, or none.
    CityMapScene* runningCity() const;

    /// Where the centre of `cell` is on screen now (world points).
    engine::Vec2 cellPoint(GridCell cell) const;
    /// Taps the centre of `cell` and lets the popup spring open.
    void tapCell(GridCell cell);
    /// The name of the popup panel open now; empty when none is open.
    std::string openPopup() const;
    /// The tile of `cell` and the building standing on it.
    engine::Sprite* tileAt(GridCell cell) const;
    engine::Sprite* buildingAt(GridCell cell) const;
    /// The rows of the building table now.
    static std::vector<Building> storedBuildings();
    /// Makes the building table unreadable (a folder where its file should be), or mends it.
    void breakDatabase();
    void mendDatabase();

    /// Long enough for a panel to spring open or shut.
    static constexpr double kSpring = 0.6;
};

}  // namespace stackvale::test
