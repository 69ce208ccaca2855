// The city map: the player's land as an isometric grid of grass, rocks and building slots, with
// every stored building standing on its slot. The top bar counts buildings, people, diamonds and
// the daily income; the bottom bar lists the eleven tower types, to unlock them or to order a
// building, which the build-tower round then builds. The player pans and pinches the map, taps
// a building to see or demolish it, taps the rocks to grow the land, and places a finished
// building on a free slot with the placement bar.
//
// The daily income is what the stored buildings make: the store recomputes it each time it reads
// them. A finished building (pendingBuilding.floors >= 0) is placed every time the map opens until
// it is stored; leaving by the home button keeps it waiting (in the settings too, so that it
// survives the game being closed).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/ads_listener_registration.h"
#include "city/city_grid.h"
#include "data/building.h"
#include "engine/base/geometry.h"
#include "engine/scene/scene.h"
#include "ui/screen_layout.h"

namespace engine {
class Button;
class Event;
class Label;
class ScrollView;
class Sprite;
class Touch;
}  // namespace engine
class CityMapContainer;
class Popup;
enum class SceneId;

class CityMapScene : public engine::Scene {
  public:
    /// Same as create().
    static CityMapScene* createScene();
    /// A new city map drawn from the store; none when the base scene cannot be set up.
    static CityMapScene* create();
    /// Builds the scene: background, bars, the grid with its buildings, music and touches.
    bool init() override;
    /// The city is laid out from the visible area: once a new size has settled, a fresh city
    /// takes this one's place, unless a popup is open or a building is being placed.
    void onFrameSizeChanged() override;
    ~CityMapScene() override;

    // --- layout ----------------------------------------------------------------------------
    ScreenLayout layout;
    /// The grid of the land drawn now.
    CityGrid grid{0, 0.f};
    float minZoom = 1.f;
    float maxZoom = CityGrid::kMaximumZoom;
    ScrollLimits scrollLimits;

    // --- nodes -----------------------------------------------------------------------------
    engine::Sprite* background = nullptr;
    engine::Sprite* topBar = nullptr;
    engine::Sprite* bottomBar = nullptr;
    engine::ScrollView* towerList = nullptr;
    engine::Sprite* placementBar = nullptr;
    engine::Button* addTowerButton = nullptr;
    engine::Label* buildingCountLabel = nullptr;
    engine::Label* populationLabel = nullptr;
    engine::Label* coinLabel = nullptr;
    engine::Label* incomeLabel = nullptr;
    CityMapContainer* mapContainer = nullptr;
    /// The popup open now, with its one panel; none when no popup is open.
    Popup* popup = nullptr;

    // --- state -----------------------------------------------------------------------------
    /// The buildings last loaded that stand on the land.
    std::vector<Building> buildings;
    /// Touches: whether the touch may still be a tap, where the panning finger started (world
    /// points) and where the map was then, and the pinch's start.
    bool tapCandidate = false;
    bool touchStartTaken = false;
    engine::Vec2 touchStart;
    engine::Vec2 mapStart;
    float pinchStartDistance = 0.f;
    float pinchStartZoom = 1.f;

    // --- the map ---------------------------------------------------------------------------
    /// The bars, counters, home button and tower list.
    void initHub();
    /// Builds the grid for the current mapSize, loads the buildings, fills the counters and
    /// starts placing a finished building that waits.
    void renderMapSprite();
    /// Reloads and redraws the buildings (the store keeps their daily income) and refreshes the
    /// counters;
    /// when the load fails everything stays as it was.
    void reloadMapSprite();
    /// Both scroll limits at the map's zoom now.
    void calculateMapPositionLimit();
    /// Shows the finished building on cell (i, j), flickering, and lets it be confirmed.
    void placeTowerTo(int i, int j);
    /// Pays for and grows the land by one, or tells why not.
    void expandLand(int price);
    /// Plays an effect once when sound is on.
    void playAudioEffect(const char* path);

    // --- placing and popups ----------------------------------------------------------------
    /// Placing mode for the finished building: proposes the first free slot.
    void addBuilding();
    /// Stores the placed building; on failure keeps placing and says so.
    void confirmPlacement();
    /// Whether a finished building is being placed.
    bool isPlacing() const;
    void showTowerInfo(int towerIndex);
    void showBuildingInfo(Building building);
    void showConfirmDestroyBuilding(Building building);
    void showConfirmUnlockTower(int towerIndex);
    void showConfirmBuyLand();
    /// The cell under a tap at `world`, if any.
    std::optional<GridCell> cellAtWorld(const engine::Vec2& world) const;
    /// What a tap on `cell` does.
    void tapCell(GridCell cell);

  private:
    friend CityMapScene* engine::create<CityMapScene>();
    CityMapScene() = default;

    void buildTopBar();
    void buildBottomBar();
    void buildPlacementBar();
    void registerTouches();
    void onTouchesBegan(const std::vector<engine::Touch*>& touches);
    void onTouchesMoved(const std::vector<engine::Touch*>& touches);
    void onTouchesEnded(const std::vector<engine::Touch*>& touches);
    /// Keeps the map's centre within the scroll limits around the background's centre.
    engine::Vec2 clampedMapPosition(const engine::Vec2& position) const;
    /// Stands every building on its cell and refreshes the buildings and people counters.
    void drawBuildings();
    void showCoins();
    void showIncome();
    void showPlacementBar(bool shown);

    /// Orders a building of `towerIndex` for the build-tower round, or offers land when full.
    void orderBuilding(int towerIndex);
    void unlockTower(int towerIndex);
    /// A new popup at z 10 in place of the one open, with a panel of `picture`, `widthUnits` x
    /// `heightUnits`, springing open.
    engine::Sprite* openPanel(const char* picture, float widthUnits, float heightUnits,
                              const char* name);
    /// A confirmation panel with a title and a message of `fontSize` at `textY` units.
    engine::Sprite* openNotice(const char* name, const char* title, const std::string& text,
                               float fontSize, float textY, bool centred);
    /// A notice with only the OK button, which closes the popup.
    void showOkNotice(const char* name, const char* title, const std::string& text);
    /// The offer to grow the land under `title`; Yes grows it once the panel has shut.
    void showLandOffer(const char* name, const char* title);
    /// The land offer's text for the land drawn now.
    std::string landOfferText() const;
    /// Yes and No on `panel` at height `y` (units); Yes runs `onYes` once, No closes the popup.
    void addYesNo(engine::Sprite* panel, float y, std::function<void()> onYes);
    /// Removes the popup open, if any.
    void closePopup();

    /// Leaves for `destination` when it can be made; the city stays otherwise.
    bool leaveFor(SceneId destination);

    AdsListenerRegistration adsListener_;
    bool left_ = false;
};
