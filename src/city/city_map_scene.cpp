// The city map's set-up, its grid and buildings, the counters and the daily income, land growth
// and the ways out (the build-tower round and the main menu).
#include "city/city_map_scene.h"

#include <algorithm>

#include "ads/ads_helper.h"
#include "catalogue/catalogue.h"
#include "city/city_map_container.h"
#include "data/city_census.h"
#include "data/game_data_manager.h"
#include "engine/audio/audio_engine.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/scroll_view.h"
#include "flow/scene_leave.h"
#include "ui/click_sound.h"
#include "ui/fresh_layout.h"
#include "ui/node_sizing.h"

namespace {

const char* const kFont = "fonts/BradBunR.ttf";
const char* const kTownTheme = "sounds/TownTheme.mp3";
// Both tags are defined again beside the popups, where unlockTower() looks up the button and its
// lock by them. A change here alone would leave the lock on a tower already bought.
constexpr int kTowerButtonTagBase = 3000;
constexpr int kLockTag = 1003;

// The city shows no advert; its listener only stands in for the scene on the bridge.
class CityMapSceneAdsListener : public AdsHelperListener {};

// Returns null when the label cannot be made, and adds nothing to the parent then. Callers test
// the result before placing it.
engine::Label* addWhiteLabel(engine::Node* parent, const std::string& text, float fontSize,
                             const char* name) {
    engine::Label* label = engine::Label::createWithTTF(text, kFont, fontSize);
    if (label != nullptr) {
        label->setName(name);
        label->setTextColor(engine::Color4B(255, 255, 255, 255));
        parent->addChild(label);
    }
    return label;
}

// A bar takes the touches that begin on it, so a tap on it never reaches the map beneath.
void claimTouchesOn(engine::Sprite* bar) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [bar](engine::Touch* touch, engine::Event*) {
        // Returning true claims the touch, and as the listener swallows what it claims, listeners
        // behind the bar do not get it. A touch that begins elsewhere returns false and goes on to
        // them.
        return bar->containsWorldPoint(touch->getLocation());
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, bar);
}

// Accepts null, since a counter's label may not have been created, and leaveFor() clears the label
// pointers.
void setText(engine::Label* label, const std::string& text) {
    if (label != nullptr) {
        label->setString(text);
    }
}

}  // namespace

CityMapScene* CityMapScene::createScene() {
    return create();
}

CityMapScene* CityMapScene::create() {
    return engine::create<CityMapScene>();
}

// Its ads listener goes with its registration.
CityMapScene::~CityMapScene() = default;

void CityMapScene::onFrameSizeChanged() {
    layOutAfreshWhenSettled(
        this, [this] { return popup == nullptr && !isPlacing(); },
        [this] {
            // The fresh city installs its own listener; this one would be lost behind it.
            adsListener_.release();
            return CityMapScene::createScene();
        });
}

bool CityMapScene::init() {
    // The splash packs the map's atlas ahead and it stays; packed here only if it has not.
    engine::TextureCache::getInstance()->packIntoAtlas(CityMapContainer::atlasPictures());
    if (!engine::Scene::init()) {
        return false;
    }
    // Read before any node is built, because the bars, the grid and the popups all measure by its
    // unit.
    layout = ScreenLayout::current();

    background = engine::Sprite::create("map_background.png");
    background->setName("cityBackground");
    background->setContentSize(layout.visibleSize);
    background->setPosition(layout.visibleOrigin.x + layout.visibleSize.width / 2.f,
                            layout.visibleOrigin.y + layout.visibleSize.height / 2.f);
    addChild(background, 0);
    // The bars come before the map: renderMapSprite() writes into their counters and, when a
    // building waits to be placed, switches to the placement bar and disables its button.
    initHub();

    mapContainer = CityMapContainer::create();
    mapContainer->setName("cityMap");
    // Relative to the background, which already sits at the visible origin, so the origin is not
    // added again. The container's order of 0 keeps it beneath the bars, which have 10.
    mapContainer->setPosition(layout.visibleSize.width / 2.f, layout.visibleSize.height / 2.f);
    background->addChild(mapContainer, 0);
    renderMapSprite();

    if (GameDataManager::GetInstance()->musicOn) {
        engine::AudioEngine* audio = engine::AudioEngine::getInstance();
        audio->stopBackgroundMusic();
        audio->playBackgroundMusic(kTownTheme, true);
    }
    adsListener_ = AdsListenerRegistration(new CityMapSceneAdsListener());
    registerTouches();
    return true;
}

// --- bars ------------------------------------------------------------------------------------

void CityMapScene::initHub() {
    buildTopBar();
    buildBottomBar();
    buildPlacementBar();
}

void CityMapScene::buildTopBar() {
    const float W = layout.visibleSize.width;
    const float u = layout.unit;
    topBar = engine::Sprite::create("map_top.png");
    topBar->setName("topBar");
    topBar->setContentSize(engine::Size(W, 6.f * u));
    // The centre lies half the bar's height below the top, so the bar meets the edge. With a
    // height of 800 and a unit of 20, the bar is 120 high, centred at 740, and spans 680 to 800.
    topBar->setPosition(W / 2.f, layout.visibleSize.height - 3.f * u);
    background->addChild(topBar, 10);
    claimTouchesOn(topBar);

    GameDataManager* data = GameDataManager::GetInstance();
    // Each row ties a plate's picture and place to the member that will hold its label, so the
    // loop below can fill the members through their addresses. The two empty texts are written by
    // drawBuildings(), which needs the grid and the loaded buildings.
    const struct {
        const char* picture;
        engine::Vec2 centre;
        const char* name;
        std::string text;
        engine::Label** label;
    } plates[] = {
        {"building_count_placeholder.png",
         {4.5f * u, 3.5f * u},
         "buildingCountLabel",
         "",
         &buildingCountLabel},
        {"population_placeholder.png",
         {4.5f * u, 1.5f * u},
         "populationLabel",
         "",
         &populationLabel},
        {"diamond_map_placeholder.png",
         {W - 4.5f * u, 3.5f * u},
         "diamondLabel",
         std::to_string(data->totalCoin),
         &coinLabel},
        // Until the grid is drawn.
        {"income_map_placeholder.png",
         {W - 4.5f * u, 1.5f * u},
         "incomeLabel",
         "15000 / day",
         &incomeLabel},
    };
    for (const auto& plate : plates) {
        engine::Sprite* holder = engine::Sprite::create(plate.picture);
        // A plate is 8 by 1.5 units. Its label starts 2 units in and is anchored at its left
        // middle, so a growing number extends to the right and its start stays put.
        holder->setContentSize(engine::Size(8.f * u, 1.5f * u));
        holder->setPosition(plate.centre);
        topBar->addChild(holder);
        *plate.label = addWhiteLabel(holder, plate.text, 8.f, plate.name);
        if (*plate.label != nullptr) {
            (*plate.label)->setAnchorPoint({0.f, 0.5f});
            (*plate.label)->setPosition(2.f * u, 0.75f * u);
        }
    }

    if (engine::Button* home = createClickButton("hub/btn_setting_home.png",
                                                 [this] { leaveFor(SceneId::mainMenu); })) {
        home->setName("homeButton");
        scaleToWidth(home, 2.f * u);
        home->setPosition(W / 2.f, 2.5f * u);
        topBar->addChild(home);
    }
}

void CityMapScene::buildBottomBar() {
    const float W = layout.visibleSize.width;
    const float u = layout.unit;
    bottomBar = engine::Sprite::create("map_bottom.png");
    bottomBar->setName("bottomBar");
    bottomBar->setContentSize(engine::Size(W, 6.f * u));
    bottomBar->setPosition(W / 2.f, 3.f * u);
    background->addChild(bottomBar, 10);
    claimTouchesOn(bottomBar);

    towerList = engine::ScrollView::create();
    towerList->setName("towerList");
    towerList->setDirection(engine::ScrollView::Direction::Horizontal);
    towerList->setContentSize(engine::Size(W - u, 5.f * u));
    // Each tower takes 6 units, with the first centred at 3, so 66 units hold 11 buttons: the last
    // is centred at 63 and ends at 66. More towers than that need a wider container to be reached
    // by scrolling.
    towerList->setInnerContainerSize(engine::Size(66.f * u, 5.f * u));
    towerList->removeBackGroundColor();
    towerList->setScrollBarEnabled(false);
    towerList->setBounceEnabled(true);
    towerList->setPosition(0.5f * u, 0.f);
    bottomBar->addChild(towerList);

    const GameDataManager* data = GameDataManager::GetInstance();
    for (int t = 0; t < kTowerCount; ++t) {
        const TowerState& tower = data->towerStates[static_cast<std::size_t>(t)];
        engine::Button* button =
            createClickButton(towerFolders[static_cast<std::size_t>(t)] + "tower_iso.png",
                              [this, t] { showTowerInfo(t); });
        // A button that cannot be made leaves a gap; the others keep their places, since the
        // position comes from the loop index.
        if (button == nullptr) {
            continue;
        }
        button->setName("towerButton" + std::to_string(t));
        scaleToHeight(button, 5.f * u);
        button->setPosition(3.f * u + 6.f * u * static_cast<float>(t), 2.5f * u);
        // The tag uses the stored towerIndex, while unlockTower() searches by the position in
        // towerStates. The two must be equal for the lock to be found.
        towerList->addChild(button, 0, tower.towerIndex * 100 + kTowerButtonTagBase);
        if (!tower.unlocked) {
            // The unscaled size is right here: the lock is a child of the button and shrinks or
            // grows with the button's scale. It covers half the button's width and height, in the
            // middle.
            const engine::Size size = button->getContentSize();
            engine::Sprite* lock = engine::Sprite::create("tower_locked.png");
            lock->setName("towerLock");
            lock->setContentSize(size / 2.f);
            lock->setPosition(size.width / 2.f, size.height / 2.f);
            button->addChild(lock, 0, kLockTag);
        }
    }
}

void CityMapScene::buildPlacementBar() {
    const float W = layout.visibleSize.width;
    const float u = layout.unit;
    placementBar = engine::Sprite::create("map_bottom.png");
    placementBar->setName("placementBar");
    placementBar->setContentSize(engine::Size(W, 6.f * u));
    placementBar->setPosition(W / 2.f, 3.f * u);
    // Hidden until addBuilding() calls for it. It has the same size and place as the bottom bar.
    placementBar->setVisible(false);
    // Above the map, as the bottom bar it stands in for, so a panned map never hides it.
    background->addChild(placementBar, 10);
    claimTouchesOn(placementBar);

    if (engine::Label* hint =
            addWhiteLabel(placementBar, "Select a place to add the tower", 8.f, "placementHint")) {
        hint->setPosition(W / 2.f, 4.5f * u);
    }
    addTowerButton = createClickButton("btn_add_tower.png", [this] { confirmPlacement(); });
    if (addTowerButton != nullptr) {
        addTowerButton->setName("addTowerButton");
        scaleToHeight(addTowerButton, 3.f * u);
        addTowerButton->setPosition(W / 2.f, 2.f * u);
        placementBar->addChild(addTowerButton);
    }
}

// Sets both bars in one go, because they occupy the same place and just one of them may show.
void CityMapScene::showPlacementBar(bool shown) {
    bottomBar->setVisible(!shown);
    placementBar->setVisible(shown);
}

void CityMapScene::showCoins() {
    setText(coinLabel, std::to_string(GameDataManager::GetInstance()->totalCoin));
}

void CityMapScene::showIncome() {
    setText(incomeLabel, std::to_string(GameDataManager::GetInstance()->landTaxAmount) + " / day");
}

// --- the grid and its buildings --------------------------------------------------------------

void CityMapScene::renderMapSprite() {
    GameDataManager* data = GameDataManager::GetInstance();
    grid = CityGrid(data->mapSize, layout.unit);
    minZoom = grid.minimumZoom(layout.visibleSize.width);
    maxZoom = CityGrid::kMaximumZoom;
    mapContainer->buildTiles(grid);
    mapContainer->setScale(minZoom);
    // Must follow setScale(), because the limits are computed from the container's current scale.
    calculateMapPositionLimit();

    const BuildingListResult loaded = data->loadBuildings();
    if (loaded.ok) {
        buildings = buildingsOnLand(loaded.buildings, grid.mapSize());
    }
    drawBuildings();
    showIncome();  // the store recomputed it from the rows it read
    // Comes after the stored buildings are drawn: addBuilding() takes the first slot without a
    // picture, so on an undrawn map it would pick one that is already occupied.
    if (isPlacing()) {
        addBuilding();
    }
}

// Reads the buildings again and redraws them on the existing grid, without touching the tiles, the
// zoom or the map's position. Used after a building is stored or demolished, when the land has the
// same size as before.
void CityMapScene::reloadMapSprite() {
    GameDataManager* data = GameDataManager::GetInstance();
    const BuildingListResult loaded = data->loadBuildings();
    if (!loaded.ok) {
        // An unreadable table is not an empty city: the map and the income stay as they were.
        return;
    }
    buildings = buildingsOnLand(loaded.buildings, grid.mapSize());
    // The old pictures have to go first, the provisional one included: drawBuildings() skips a
    // slot that already shows a building, so leftovers would hide the change.
    mapContainer->clearBuildings();
    drawBuildings();
    showIncome();  // the store recomputed it from the rows it read
}

void CityMapScene::drawBuildings() {
    for (const Building& b : buildings) {
        const GridCell cell = CityGrid::cellOfSlot(b.row, b.col);
        // Two rows on one slot (the table allows it) show as one building.
        if (mapContainer->buildingAt(cell) == nullptr) {
            mapContainer->putBuilding(cell, b.towerId);
        }
    }
    // Counted from the list and not from the pictures, so a row that shares its slot with another
    // still enters the figures. The slots are the map size squared: a size of 4 shows the count
    // against 16.
    const CityCensus census = takeCensus(buildings);
    const int slots = grid.mapSize() * grid.mapSize();
    setText(buildingCountLabel, std::to_string(census.buildings) + " / " + std::to_string(slots));
    setText(populationLabel,
            std::to_string(census.population) + " / " + std::to_string(census.capacity));
}

// Has to be called again whenever the container's scale or the grid changes, as
// clampedMapPosition() relies on the stored limits.
void CityMapScene::calculateMapPositionLimit() {
    scrollLimits = grid.scrollLimits(background->getContentSize(), mapContainer->getScale());
}

// Keeps the map's centre within the scroll limits on either side of the background's centre. With
// a width of 400 and a horizontal limit of 150, x may run from 50 to 350, so 380 becomes 350. A
// limit of 0 pins the map to the centre; a negative one would break the order std::clamp requires
// of its bounds.
engine::Vec2 CityMapScene::clampedMapPosition(const engine::Vec2& position) const {
    const engine::Size size = background->getContentSize();
    const engine::Vec2 centre(size.width / 2.f, size.height / 2.f);
    return {
        std::clamp(position.x, centre.x - scrollLimits.horizontal,
                   centre.x + scrollLimits.horizontal),
        std::clamp(position.y, centre.y - scrollLimits.vertical, centre.y + scrollLimits.vertical)};
}

// --- land growth -----------------------------------------------------------------------------

void CityMapScene::expandLand(int price) {
    GameDataManager* data = GameDataManager::GetInstance();
    if (data->mapSize >= kMaxMapSize) {
        // The store reads a larger land back as the default; refuse it rather than lose the city.
        showOkNotice("maxLandPopup", "MAX LAND", "The land cannot grow any more");
        return;
    }
    if (!data->growLand(price)) {
        showOkNotice("notEnoughPopup", "NOT ENOUGHT", "Not enought diamonds to expand land");
        return;
    }
    showCoins();
    // A full redraw and not a reload, because the grid still has the old size. It reads the new
    // one from the store's data, so growLand() must have succeeded first.
    renderMapSprite();
    closePopup();
}

void CityMapScene::playAudioEffect(const char* path) {
    playEffect(path);
}

// --- leaving ---------------------------------------------------------------------------------

bool CityMapScene::leaveFor(SceneId destination) {
    if (left_) {
        return false;
    }
    // Ours goes before the next scene installs its own.
    adsListener_.release();
    // The leading colons pick the free function that takes a destination; inside the class, the
    // plain name would find the scene's own createScene(), which takes none.
    engine::Scene* next = ::createScene(destination);
    if (next == nullptr) {
        // The city stays on screen, so it needs a listener again in place of the one released
        // above.
        adsListener_ = AdsListenerRegistration(new CityMapSceneAdsListener());
        return false;
    }
    // Set before the handover, so that another tap on a way out is turned away at the top and no
    // second scene is created.
    left_ = true;
    leaveSceneFor(*this, next);
    // From here on the scene must not reach its nodes through these members. setText() and
    // closePopup() accept the null pointers, but the drawing methods use theirs unchecked and must
    // not run after this.
    background = topBar = bottomBar = placementBar = nullptr;
    towerList = nullptr;
    addTowerButton = nullptr;
    buildingCountLabel = populationLabel = coinLabel = incomeLabel = nullptr;
    mapContainer = nullptr;
    popup = nullptr;
    return true;
}
