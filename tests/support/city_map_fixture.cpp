/*
 * Sets up and steers a running city map for tests: it stores buildings, opens the scene, turns
 * grid cells into points to tap, and reads back tiles, popups and table rows. The cell helpers act
 * on whichever city is running at that moment, so openCity comes before them; openPopup also copes
 * with there being none.
 */
#include "tests/support/city_map_fixture.h"

#include <filesystem>

#include "ads/ads_helper.h"
#include "city/city_map_container.h"
#include "data/game_data_manager.h"
#include "engine/jni/java_static_caller.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "ui/popup.h"

namespace stackvale::test {

void CityMapTest::SetUp() {
    MainMenuTest::SetUp();
    engine::Director::getInstance()->setDesignResolutionSize(360.f, 640.f);
    // The data manager is shared between tests, so a building left pending by an earlier one is
    // cleared.
    GameDataManager::GetInstance()->pendingBuilding = Building{};
}

void CityMapTest::storeBuilding(int towerId, int row, int col, int floors, int population) {
    GameDataManager* data = GameDataManager::GetInstance();
    ASSERT_TRUE(data->loadBuildings().ok);  // the first load makes the table
    // A failed assertion ends only this helper; the calling test runs on, already marked as
    // failed.
    ASSERT_TRUE(data->insertBuilding(Building{0, towerId, row, col, floors, population}).ok);
}

CityMapScene* CityMapTest::openCity() {
    // network_ owns the network and the caller gets a bare pointer, so a new network is installed
    // as soon as it replaces the old.
    network_ = std::make_unique<DesktopAdNetwork>(1.0);
    engine::JavaStaticCaller::install(network_.get());
    GameDataManager::GetInstance()->loadGameConfigures();
    if (runningCity() != nullptr) {
        // A city opened over another: the one behind gives up its advert listener, as leaving
        // it would, or the new city's would hide it from the old one's clean-up.
        AdsHelper::GetInstance()->removeAdsHelperListener();
    }
    CityMapScene* city = CityMapScene::createScene();
    engine::Director::getInstance()->runWithScene(city);
    driver_.step();
    return city;
}

CityMapScene* CityMapTest::runningCity() const {
    return dynamic_cast<CityMapScene*>(engine::Director::getInstance()->getRunningScene());
}

engine::Vec2 CityMapTest::cellPoint(GridCell cell) const {
    const CityMapScene* city = runningCity();
    // The tile's centre is in the container's own space. The result follows the container's
    // present place and scale, so ask again after the map moves.
    return city->mapContainer->convertToWorldSpace(city->grid.tileCentre(cell));
}

void CityMapTest::tapCell(GridCell cell) {
    driver_.tap(cellPoint(cell));
    driver_.advance(kSpring);
}

std::string CityMapTest::openPopup() const {
    const CityMapScene* city = runningCity();
    // The city, its popup or the popup's panel may each be missing, and all three give the empty
    // name.
    return city != nullptr && city->popup != nullptr && city->popup->panel() != nullptr
               ? city->popup->panel()->getName()
               : "";
}

engine::Sprite* CityMapTest::tileAt(GridCell cell) const {
    return runningCity()->mapContainer->tileAt(cell);
}

engine::Sprite* CityMapTest::buildingAt(GridCell cell) const {
    return runningCity()->mapContainer->buildingAt(cell);
}

std::vector<Building> CityMapTest::storedBuildings() {
    return GameDataManager::GetInstance()->loadBuildings().buildings;
}

void CityMapTest::breakDatabase() {
    const std::filesystem::path file = std::filesystem::path(writableDir_) / "stackvale.db";
    // The file is moved and not deleted, so that mendDatabase can bring the same rows back.
    std::filesystem::rename(file, std::filesystem::path(writableDir_) / "stackvale.db.kept");
    std::filesystem::create_directory(file);
}

void CityMapTest::mendDatabase() {
    const std::filesystem::path file = std::filesystem::path(writableDir_) / "stackvale.db";
    // The folder must go first, since a file cannot be renamed onto a directory.
    std::filesystem::remove(file);
    std::filesystem::rename(std::filesystem::path(writableDir_) / "stackvale.db.kept", file);
}

}  // namespace stackvale::test
