// The city map as a player meets it: the land drawn from the store, the counters and the daily
// income, and the map under the finger (pan, pinch and the tap threshold).
#include "city/city_map_scene.h"

#include <gtest/gtest.h>

#include "ads/ads_helper.h"
#include "catalogue/catalogue.h"
#include "city/city_map_container.h"
#include "data/game_data_manager.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/storage/key_value_store.h"
#include "tests/support/city_map_fixture.h"
#include "tests/support/drawn_pictures.h"

namespace stackvale::test {
namespace {

// Checks the city scene by putting rows and keys in place, opening it and reading back the tiles,
// labels, stored income and render queue. Rows and columns in the table count from 0 while cells
// on the map count from 1, so row 2, col 3 is looked for at cell (3, 4). Touches go through the
// driver in screen points; on the 360 by 640 screen one unit u is 18 points, which sets the tap
// threshold and the tile size. The drawing tests need rendering enabled and a step before the
// queue shows the current state.
engine::KeyValueStore* store() {
    return engine::KeyValueStore::getInstance();
}

// Gives an empty string for a null sprite or a sprite without a texture, so a missing tile fails
// its comparison instead of crashing the run.
std::string picturePath(const engine::Sprite* sprite) {
    return sprite != nullptr && sprite->getTexture() != nullptr ? sprite->getTexture()->getPath()
                                                                : "";
}

class CityMapSceneTest : public CityMapTest {};

// A land of five has 8 rows. Cell (3, 4) therefore gets tag 100 + 3 + 8 * 4 = 135 and order 3 + (8
// - 4) * 8 = 35. Its neighbour (3, 3) gets 43 and is drawn over it, so a smaller j lies in front.
TEST_F(CityMapSceneTest, AFreshLandOfFiveIsDrawnWithEmptyCountersAtTheMinimumZoom) {
    CityMapScene* city = openCity();
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(city->grid.rows(), 8);
    EXPECT_EQ(city->mapContainer->getChildrenCount(), 64u);
    EXPECT_EQ(picturePath(tileAt({6, 6})), "map_tiled/rock_bottom_right.png");
    EXPECT_EQ(picturePath(tileAt({6, 1})), "map_tiled/rock_bottom.png");
    EXPECT_EQ(picturePath(tileAt({1, 6})), "map_tiled/rock_right.png");
    EXPECT_EQ(tileAt({3, 4})->getTag(), 100 + 3 + 8 * 4);
    EXPECT_EQ(tileAt({3, 4})->getLocalZOrder(), 3 + (8 - 4) * 8);
    EXPECT_EQ(textOf("buildingCountLabel"), "0 / 25");
    EXPECT_EQ(textOf("populationLabel"), "0 / 0");
    EXPECT_EQ(textOf("incomeLabel"), "0 / day");
    EXPECT_EQ(textOf("diamondLabel"), "1000");
    // A visible width of 360 at u = 18: seven tiles span it.
    EXPECT_NEAR(city->mapContainer->getScale(), 0.714f, 0.0005f);
    EXPECT_EQ(city->mapContainer->getPosition(), engine::Vec2(180.f, 320.f));
    EXPECT_TRUE(findNode("bottomBar")->isVisible());
    EXPECT_FALSE(findNode("placementBar")->isVisible());
    // Every tower but the first carries its lock.
    for (int t = 0; t < kTowerCount; ++t) {
        engine::Node* button = findNode("towerButton" + std::to_string(t));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getTag(), t * 100 + 3000);
        EXPECT_EQ(button->getChildByTag(1003) != nullptr, t != 0) << t;
    }
    // The last music event is the one that counts, as the town theme has to be what is playing
    // once the city is open.
    EXPECT_EQ(audio().eventsOfKind(engine::AudioEvent::Kind::PlayMusic).back().path,
              "sounds/TownTheme.mp3");
    EXPECT_NE(AdsHelper::GetInstance()->listener, nullptr);
}

// The income is the people plus a twentieth of them for each tower type present: 600 + 2 * 600 /
// 20 = 660. Two buildings of tower 0 make one type, but both add their capacity.
TEST_F(CityMapSceneTest, BuildingsStandOnTheirSlotsAndTheIncomeIsTheirs) {
    storeBuilding(0, 0, 0, 40, 100);
    storeBuilding(0, 2, 3, 40, 200);
    storeBuilding(3, 4, 4, 50, 300);
    // A wrong income is stored on purpose, so that 660 in the store afterwards proves that opening
    // the city wrote it.
    store()->setIntegerForKey("land_tax_amount_key", 7);
    openCity();
    EXPECT_EQ(picturePath(buildingAt({1, 1})), towerFolders[0] + "tower_iso.png");
    EXPECT_EQ(picturePath(buildingAt({3, 4})), towerFolders[0] + "tower_iso.png");
    EXPECT_EQ(picturePath(buildingAt({5, 5})), towerFolders[3] + "tower_iso.png");
    EXPECT_EQ(buildingAt({2, 2}), nullptr);
    EXPECT_EQ(buildingAt({1, 1})->getTag(), CityMapContainer::kBuildingTag);
    EXPECT_EQ(textOf("buildingCountLabel"), "3 / 25");
    const int capacity = (2 * towerTargetFloors[0] + towerTargetFloors[3]) * 10;
    EXPECT_EQ(textOf("populationLabel"), "600 / " + std::to_string(capacity));
    // Whatever income was stored, the buildings read make it: 600 people of two types.
    EXPECT_EQ(textOf("incomeLabel"), "660 / day");
    EXPECT_EQ(store()->getIntegerForKey("land_tax_amount_key", 0), 660);
}

// The first row is the valid one. Of the others two name no tower, one has row 5 on a land whose
// rows end at 4, and one has column -1. Their 5000 people would stand out in the population if a
// single one slipped through.
TEST_F(CityMapSceneTest, RowsOfUnknownTowersOrOffTheLandAreNeitherDrawnNorCounted) {
    storeBuilding(2, 1, 1, 10, 50);
    storeBuilding(11, 2, 2, 10, 5000);
    storeBuilding(-1, 3, 3, 10, 5000);
    storeBuilding(1, 5, 0, 10, 5000);
    storeBuilding(1, 0, -1, 10, 5000);
    CityMapScene* city = openCity();
    EXPECT_EQ(city->buildings.size(), 1u);
    EXPECT_EQ(textOf("buildingCountLabel"), "1 / 25");
    EXPECT_EQ(textOf("populationLabel"), "50 / " + std::to_string(towerTargetFloors[2] * 10));
    // Every tile is searched and not just the expected cell, so a building drawn on the frame or
    // on a wrong slot is found too.
    int drawn = 0;
    for (engine::Node* tile : city->mapContainer->getChildren()) {
        drawn += tile->getChildByTag(CityMapContainer::kBuildingTag) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(drawn, 1);
}

// A failed load must not be taken for an empty city. If it were, the redraw would remove the three
// buildings and write an income of 0 over the 660 in the store.
TEST_F(CityMapSceneTest, ARedrawAfterAChangeStoresTheIncomeAndAFailedLoadKeepsTheCityAsItWas) {
    storeBuilding(0, 0, 0, 40, 100);
    storeBuilding(0, 0, 1, 40, 200);
    storeBuilding(3, 1, 1, 50, 300);
    CityMapScene* city = openCity();
    city->reloadMapSprite();
    EXPECT_EQ(GameDataManager::GetInstance()->landTaxAmount, 660);
    EXPECT_EQ(store()->getIntegerForKey("land_tax_amount_key", -1), 660);
    EXPECT_EQ(textOf("incomeLabel"), "660 / day");

    breakDatabase();
    city->reloadMapSprite();
    EXPECT_EQ(city->buildings.size(), 3u);
    EXPECT_NE(buildingAt({2, 2}), nullptr);
    EXPECT_EQ(textOf("buildingCountLabel"), "3 / 25");
    EXPECT_EQ(store()->getIntegerForKey("land_tax_amount_key", -1), 660);
    EXPECT_EQ(textOf("incomeLabel"), "660 / day");
    mendDatabase();
}

// 126 is what this one building earns: 120 + 1 * 120 / 20. Demolishing takes two popups, the
// information and then the question, and the income has to be written back as 0 and not just
// shown.
TEST_F(CityMapSceneTest, DemolishingEveryBuildingLeavesAnEmptyCityWithNoIncome) {
    storeBuilding(4, 2, 2, 30, 120);
    store()->setIntegerForKey("land_tax_amount_key", 126);
    openCity();
    tapCell({3, 3});
    ASSERT_EQ(openPopup(), "buildingInfoPopup");
    EXPECT_EQ(textOf("popupTitle"), "BUILDING INFO");
    EXPECT_EQ(textOf("towerName"), towerNames[4]);
    const int floors = towerTargetFloors[4];
    EXPECT_EQ(textOf("floorsLabel"), "30 / " + std::to_string(floors) + " floors");
    EXPECT_EQ(textOf("peopleLabel"), "120 / " + std::to_string(floors * 10) + " people");
    ASSERT_TRUE(tapAndWait("destroyButton", kSpring));
    ASSERT_EQ(openPopup(), "destroyPopup");
    EXPECT_EQ(textOf("popupTitle"), "DESTROY BUILDING");
    EXPECT_EQ(textOf("popupText"), "Do you really want to destroy this building ?");
    ASSERT_TRUE(tapAndWait("yesButton", kSpring));
    EXPECT_EQ(openPopup(), "");
    EXPECT_EQ(runningCity()->popup, nullptr);
    EXPECT_TRUE(storedBuildings().empty());
    EXPECT_EQ(buildingAt({3, 3}), nullptr);
    EXPECT_EQ(textOf("buildingCountLabel"), "0 / 25");
    EXPECT_EQ(textOf("populationLabel"), "0 / 0");
    EXPECT_EQ(textOf("incomeLabel"), "0 / day");
    // With -1 as the default, a key that is missing cannot pass for a stored income of 0.
    EXPECT_EQ(store()->getIntegerForKey("land_tax_amount_key", -1), 0);
}

// noButton belongs to the question behind destroyButton, while closeButton sits on the information
// itself, so just the first way needs the extra tap. Both run in one city, which must answer taps
// again after the first.
TEST_F(CityMapSceneTest, NoOnTheDemolitionAndTheInformationsCloseButtonChangeNothing) {
    storeBuilding(4, 2, 2, 30, 120);
    openCity();
    for (const char* way : {"noButton", "closeButton"}) {
        SCOPED_TRACE(way);
        tapCell({3, 3});
        if (std::string(way) == "noButton") {
            ASSERT_TRUE(tapAndWait("destroyButton", kSpring));
        }
        ASSERT_TRUE(tapAndWait(way, kSpring));
        EXPECT_EQ(openPopup(), "");
        EXPECT_EQ(storedBuildings().size(), 1u);
        EXPECT_NE(buildingAt({3, 3}), nullptr);
    }
}

// Half a unit is 9 points: 7.2 and 8.1 still count as taps, and exactly 9 already pans. Once it
// pans, the map follows the full distance, including the first 9 points, with x and y held to the
// scroll limits separately.
TEST_F(CityMapSceneTest, ADragShorterThanHalfAUnitIsATapAndALongerOneMovesTheMap) {
    storeBuilding(0, 2, 2, 10, 10);
    const float u = 18.f;
    const struct {
        const char* drag;
        engine::Vec2 by;
        bool tap;
    } cases[] = {
        {"a little right", {0.4f * u, 0.f}, true},
        {"a little up", {0.f, -0.45f * u}, true},
        {"half a unit right", {0.5f * u, 0.f}, false},
        {"a long way down-left", {-3.f * u, -2.f * u}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drag);
        engine::Director::getInstance()->reset();
        CityMapScene* city = openCity();
        const engine::Vec2 start = city->mapContainer->getPosition();
        // The drag starts on the stored building, so a tap that is recognised shows itself by
        // opening its information.
        const engine::Vec2 from = cellPoint({3, 3});
        driver_.drag(from, from + c.by, 6);
        driver_.advance(kSpring);
        EXPECT_EQ(openPopup(), c.tap ? "buildingInfoPopup" : "");
        if (!c.tap) {
            const engine::Vec2 moved = city->mapContainer->getPosition() - start;
            EXPECT_NEAR(
                moved.x,
                std::clamp(c.by.x, -city->scrollLimits.horizontal, city->scrollLimits.horizontal),
                0.01f);
            EXPECT_NEAR(
                moved.y,
                std::clamp(c.by.y, -city->scrollLimits.vertical, city->scrollLimits.vertical),
                0.01f);
        }
    }
}

// The finger travels 580 points left and 600 up, which is meant to exceed both limits, so the map
// must stop exactly at the limit on each axis.
TEST_F(CityMapSceneTest, PanningStopsAtTheScrollLimitsAroundTheCentre) {
    CityMapScene* city = openCity();
    const engine::Vec2 centre(180.f, 320.f);
    driver_.drag({180.f, 300.f}, {-400.f, 900.f}, 12);
    EXPECT_NEAR(city->mapContainer->getPositionX(), centre.x - city->scrollLimits.horizontal,
                0.01f);
    EXPECT_NEAR(city->mapContainer->getPositionY(), centre.y + city->scrollLimits.vertical, 0.01f);
    // Zoomed in, the limits grow with the map.
    const ScrollLimits before = city->scrollLimits;
    // Spreading from 40 to 160 multiplies the zoom by four.
    driver_.pinch({180.f, 320.f}, 40.f, 160.f, 4);
    EXPECT_GT(city->scrollLimits.horizontal, before.horizontal);
    EXPECT_GT(city->scrollLimits.vertical, before.vertical);
}

// A move whose zoom would leave the bounds is dropped, not cut down to the bound. From the minimum
// of 0.714 a single spread to ten times would give 7.14, so the zoom does not change at all. In
// steps of 10 the factor 8 gives 5.71 and is kept, while 9 would give 6.43 and is refused.
TEST_F(CityMapSceneTest, APinchZoomsWithinItsBoundsAndDoesNotMoveTheMap) {
    const float minimum = 360.f / (72.f * 7.f);
    const struct {
        const char* pinch;
        float from, to;
        int steps;
        float zoom;  ///< what the map's zoom is afterwards
    } cases[] = {
        {"spread to twice", 40.f, 80.f, 4, 2.f * minimum},
        {"past the maximum at once", 10.f, 100.f, 1, minimum},
        {"below the minimum", 40.f, 20.f, 3, minimum},
        // Moves of 10 each: the last one under 6 is kept once the next would pass it.
        {"past the maximum slowly", 10.f, 100.f, 9, minimum * 8.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pinch);
        engine::Director::getInstance()->reset();
        CityMapScene* city = openCity();
        const engine::Vec2 position = city->mapContainer->getPosition();
        // The pinch is centred 10 points above the middle of the screen, so a zoom that followed
        // the fingers would shift the map and fail the position check.
        driver_.pinch({180.f, 330.f}, c.from, c.to, c.steps);
        EXPECT_NEAR(city->mapContainer->getScale(), c.zoom, 0.001f);
        EXPECT_LE(city->mapContainer->getScale(), CityGrid::kMaximumZoom);
        EXPECT_EQ(city->mapContainer->getPosition(), position);
        EXPECT_EQ(openPopup(), "");
    }
}

// The bar has to be tapped where a building really lies below it, or silence would prove nothing.
// The two assertions make sure of that: the point is on the bar, and the map finds cell (3, 3)
// there.
TEST_F(CityMapSceneTest, TheBarsKeepTheirTouchesFromTheMapBeneath) {
    storeBuilding(0, 2, 2, 10, 10);
    CityMapScene* city = openCity();
    // Zoomed in, the building is panned under an empty stretch of the top bar.
    driver_.pinch({180.f, 320.f}, 10.f, 80.f, 1);
    const engine::Vec2 onBar(100.f, 640.f - 6.f * 18.f + 3.f);
    // The drag is as long as the way from the cell's centre to the point on the bar, so the centre
    // ends up under that point wherever the finger starts.
    driver_.drag({180.f, 320.f}, engine::Vec2(180.f, 320.f) + onBar - cellPoint({3, 3}), 8);
    ASSERT_TRUE(city->topBar->containsWorldPoint(onBar));
    ASSERT_EQ(city->cellAtWorld(onBar), (GridCell{3, 3}));
    driver_.tap(onBar);
    driver_.advance(kSpring);
    EXPECT_EQ(openPopup(), "");
    // Off the bar the same building answers.
    driver_.tap(onBar - engine::Vec2(0.f, 9.f));
    driver_.advance(kSpring);
    EXPECT_EQ(openPopup(), "buildingInfoPopup");
}

// A tile is left out when it is off the screen, but its building stands higher than the tile and
// must be judged by its own extent. Dropping a building together with its tile would make it
// vanish at the lower edge of the screen.
TEST_F(CityMapSceneTest, ZoomedInOnlyTheTilesOnScreenAreDrawnAndABuildingRisingIntoViewIsOne) {
    storeBuilding(0, 2, 2, 10, 10);  // on cell (3, 3)
    CityMapScene* city = openCity();
    const engine::Texture2D* picture = buildingAt({3, 3})->getTexture();
    city->bottomBar->setVisible(false);  // its tower list shows the same picture
    driver_.enableRendering(true);
    const auto drawn = [](const engine::Texture2D* picture) {
        return quadsShowing(engine::Director::getInstance()->getLastRenderQueue(), picture);
    };
    const auto tilesDrawn = [&] {
        std::size_t quads = 0;
        for (const char* path : {"map_tiled/grass_3.png", "map_tiled/rock_right.png"}) {
            quads += drawn(engine::TextureCache::getInstance()->addImage(path));
        }
        return quads;
    };
    driver_.step();
    EXPECT_EQ(drawn(picture), 1u);
    // The 25 slots show the grass picture and the rock column beside them has five tiles; at the
    // minimum zoom they are all on screen.
    EXPECT_EQ(tilesDrawn(), 25u + 5u);

    city->mapContainer->setScale(CityGrid::kMaximumZoom);
    const float u = 18.f * CityGrid::kMaximumZoom;
    // The tile's top edge just under the screen, the building standing up into it.
    const auto putCellCentreAt = [&](float y) {
        const engine::Vec2 centre = cellPoint({3, 3});
        city->mapContainer->setPosition(city->mapContainer->getPosition() +
                                        engine::Vec2(180.f - centre.x, y - centre.y));
        driver_.step();
    };
    // At zoom 6 a unit is 108 points and the tile reaches one unit above its centre. The centre at
    // -118 puts its top edge at -10, so the tile is out of sight and just the building can be
    // seen.
    putCellCentreAt(-u - 10.f);
    EXPECT_EQ(drawn(picture), 1u);
    EXPECT_LT(tilesDrawn(), 12u);
    // Far above the screen nothing of it is drawn.
    putCellCentreAt(640.f + 3.f * u);
    EXPECT_EQ(drawn(picture), 0u);
    driver_.enableRendering(false);
}

// The smaller land runs first because its batch count is the measure for the larger one. Slots 0,
// 3, 6 and so on are filled, 9 on a side of 5 and 134 on a side of 20, with the towers taken in
// turn; slot 0 is among them, so cell (1, 1) has a building to compare.
TEST_F(CityMapSceneTest, TheMapIsAFewBatchesOnEveryLandWithTilesAndBuildingsFromOneAtlas) {
    std::size_t batchesOnFive = 0;
    for (int mapSize : {5, 20}) {
        store()->setIntegerForKey("map_size_key", mapSize);
        for (int slot = 0; slot < mapSize * mapSize; slot += 3) {
            storeBuilding(slot % kTowerCount, slot / mapSize, slot % mapSize, 10, 10);
        }
        openCity();  // the second takes the first one's place
        driver_.enableRendering(true);
        driver_.step();
        const engine::RenderQueue& queue = engine::Director::getInstance()->getLastRenderQueue();
        const engine::Texture2D* tile = tileAt({1, 1})->getTexture();
        const engine::Texture2D* building = buildingAt({1, 1})->getTexture();
        // Without this check two pictures that are in no atlas would compare equal in the next
        // line.
        ASSERT_NE(tile->getAtlas(), nullptr) << mapSize;
        EXPECT_EQ(building->getAtlas(), tile->getAtlas()) << mapSize;
        // Makes sure that tiles were drawn, since a frame without them could keep the batch count
        // low for the wrong reason.
        EXPECT_GT(quadsShowing(queue, tile), 0u) << mapSize;
        if (mapSize == 5) {
            batchesOnFive = triangleBatches(queue);
            EXPECT_LT(batchesOnFive, 40u);
        } else {
            // Hundreds of tiles and buildings more on screen, not one call more.
            EXPECT_EQ(triangleBatches(queue), batchesOnFive);
        }
        driver_.enableRendering(false);
    }
}

// The atlas is compared by address in three places: in the first city, in the cache after that
// city has gone, and in the second city. An atlas packed anew would have the same pictures but
// fail the comparison.
TEST_F(CityMapSceneTest, TheMapsAtlasStaysForTheNextCity) {
    openCity();
    const engine::Texture2D* atlas = tileAt({1, 1})->getTexture()->getAtlas();
    ASSERT_NE(atlas, nullptr);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    const std::string tilePicture = "map_tiled/grass_3.png";
    ASSERT_EQ(cache->getTextureForKey(tilePicture)->getAtlas(), atlas);
    AdsHelper::GetInstance()->removeAdsHelperListener();  // the city's, as leaving it would
    // An empty scene takes the city's place, so that nothing on screen uses the atlas while the
    // cache is checked.
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    driver_.step();  // the city goes
    ASSERT_NE(cache->getTextureForKey(tilePicture), nullptr);
    EXPECT_EQ(cache->getTextureForKey(tilePicture)->getAtlas(), atlas)
        << "a city opened later packs nothing in its opening frame";
    openCity();
    EXPECT_EQ(tileAt({1, 1})->getTexture()->getAtlas(), atlas);
}

// Both checks are needed: the menu must be the running scene, and the city must no longer be found
// as one.
TEST_F(CityMapSceneTest, TheHomeButtonLeavesForANewMainMenu) {
    openCity();
    ASSERT_TRUE(tapAndWait("homeButton", 0.1));
    ASSERT_NE(runningMenu(), nullptr);
    EXPECT_EQ(runningCity(), nullptr);
}

}  // namespace
}  // namespace stackvale::test
