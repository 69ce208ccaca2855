// The city map's popups: a tower type's information with its unlock and build buttons, a
// building's information with its demolition, the land offer, and the notices. One popup at a
// time, each with its own panel, takes the place of the one open. A Yes acts once: the panel's
// buttons stop answering at the first tap.
#include <functional>
#include <string>
#include <utility>

#include "catalogue/catalogue.h"
#include "city/city_map_scene.h"
#include "data/game_data_manager.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/scroll_view.h"
#include "flow/scene_flow.h"
#include "ui/popup.h"
#include "ui/popup_panel.h"

namespace {

// The tower list tags each button with the tower's index * 100 plus this base, so tower 2 is found
// under 3200. The scene's set-up defines the same number; the two must change together.
constexpr int kTowerButtonTagBase = 3000;
// Tag of the lock picture inside a tower's button, also defined where the list is built. Unlocking
// finds the picture by it.
constexpr int kLockTag = 1003;
// Height of the floor icon per unit of width: an icon 1 unit wide is drawn about 1.29 units high.
constexpr float kFloorIconAspect = 1.2857143f;

std::string towerIso(int towerId) {
    return towerFolders[static_cast<std::size_t>(towerId)] + "tower_iso.png";
}

/// The paper card with the tower's picture on an information panel.
void addPaper(engine::Sprite* panel, int towerId, float paperHeight, float u) {
    engine::Sprite* paper = engine::Sprite::create("paper.png");
    paper->setContentSize(engine::Size(7.5f * u, paperHeight));
    paper->setPosition(8.f * u, 15.f * u);
    panel->addChild(paper);
    engine::Sprite* picture = engine::Sprite::create(towerIso(towerId));
    picture->setName("towerPicture");
    picture->setContentSize(engine::Size(6.f * u, 6.f * u));
    // Counted from the paper's corner, not the panel's: 3.75 units is half of the paper's 7.5,
    // which centres the picture across it.
    picture->setPosition(3.75f * u, 3.5f * u);
    paper->addChild(picture);
}

/// An icon with its line of text beside it (anchored at its left middle, at `offset` from the
/// icon's corner).
void addIconLine(engine::Sprite* panel, const char* picture, const engine::Size& iconSize,
                 const engine::Vec2& at, const std::string& text, float fontSize,
                 const engine::Vec2& offset, const char* name) {
    engine::Sprite* icon = engine::Sprite::create(picture);
    icon->setContentSize(iconSize);
    icon->setPosition(at);
    panel->addChild(icon);
    if (engine::Label* label = addPanelLabel(icon, text, fontSize, offset)) {
        label->setName(name);
        label->setAnchorPoint({0.f, 0.5f});
    }
}

}  // namespace

// --- the panel in the layer ------------------------------------------------------------------

engine::Sprite* CityMapScene::openPanel(const char* picture, float widthUnits, float heightUnits,
                                        const char* name) {
    // The scene keeps a single popup pointer, so the old popup must go before openInto() fills the
    // pointer again. Sizes come in layout units: with a unit of 20, a 16 by 12 notice measures 320
    // by 240.
    closePopup();
    Popup::openInto(popup, this, 10);
    engine::Sprite* panel =
        popup->addPanel(picture, engine::Size(widthUnits * layout.unit, heightUnits * layout.unit),
                        layout.localCentre());
    panel->setName(name);
    popup->springOpenFromSmall();
    return panel;
}

// Does nothing when no popup is open, so openPanel() and expandLand() can call it without checking
// first.
void CityMapScene::closePopup() {
    if (popup != nullptr) {
        popup->remove();
    }
}

// Builds the part that the notices and the questions share: panel, title and text. It adds no
// button, so the caller must put one on the returned panel to give the player a way out.
engine::Sprite* CityMapScene::openNotice(const char* name, const char* title,
                                         const std::string& text, float fontSize, float textY,
                                         bool centred) {
    const float u = layout.unit;
    engine::Sprite* panel = openPanel("confirm_popup_panel.png", 16.f, 12.f, name);
    if (engine::Label* label = addPanelLabel(panel, title, 8.f, {8.f * u, 10.5f * u})) {
        label->setName("popupTitle");
    }
    if (engine::Label* label =
            addPanelLabel(panel, text, fontSize, {8.f * u, textY * u}, 14.f * u, centred)) {
        label->setName("popupText");
    }
    return panel;
}

// Can be called while another popup is open, as after a refused purchase, because openPanel()
// removes that one first.
void CityMapScene::showOkNotice(const char* name, const char* title, const std::string& text) {
    engine::Sprite* panel = openNotice(name, title, text, 10.f, 6.f, true);
    addPanelButton(panel, "btn_theme_popup_ok.png", "okButton", PanelFit::height, 2.f * layout.unit,
                   {8.f * layout.unit, 2.f * layout.unit}, [this] { popup->close(); });
}

// No only closes the popup, while Yes runs just what it is given, so onYes has to close or replace
// the popup itself. The buttons stand at 4 and 12 units, evenly about the middle of a 16-unit
// panel; y is in units too.
void CityMapScene::addYesNo(engine::Sprite* panel, float y, std::function<void()> onYes) {
    const float u = layout.unit;
    addPanelButton(panel, "btn_confirm_yes.png", "yesButton", PanelFit::height, 2.f * u,
                   {4.f * u, y * u}, std::move(onYes));
    addPanelButton(panel, "btn_confirm_no.png", "noButton", PanelFit::height, 2.f * u,
                   {12.f * u, y * u}, [this] { popup->close(); });
}

// --- tower types -----------------------------------------------------------------------------

void CityMapScene::showTowerInfo(int towerIndex) {
    const float u = layout.unit;
    const int t = towerIndex;
    // The button callbacks below capture the index and not this reference, so the tower's state is
    // read afresh when a button is tapped.
    const TowerState& tower =
        GameDataManager::GetInstance()->towerStates[static_cast<std::size_t>(t)];
    const int floors = towerTargetFloors[static_cast<std::size_t>(t)];
    engine::Sprite* panel = openPanel("panel_common_normal.png", 16.f, 22.f, "towerInfoPopup");
    if (engine::Label* title = addPanelLabel(panel, "TOWER INFO", 11.f, {8.f * u, 20.8f * u})) {
        title->setName("popupTitle");
    }
    addPanelButton(panel, "hub/btn_close.png", "closeButton", PanelFit::width, 3.f * u,
                   {14.5f * u, 20.5f * u}, [this] { closePopup(); });
    addPaper(panel, t, 7.5f * u, u);
    if (engine::Label* name = addPanelLabel(panel, towerNames[static_cast<std::size_t>(t)], 12.f,
                                            {8.f * u, 10.5f * u})) {
        name->setName("towerName");
    }
    const engine::Vec2 offset(1.5f * u, 0.6f * u);
    addIconLine(panel, "icon_tower_floor.png", {u, kFloorIconAspect * u}, {5.f * u, 8.5f * u},
                std::to_string(floors) + " floors", 11.f, offset, "floorsLabel");
    // Ten people live on a floor: a tower with a target of 20 floors offers room for 200.
    // showBuildingInfo() uses the same factor for its upper figure.
    addIconLine(panel, "icon_population.png", {u, u}, {5.f * u, 6.5f * u},
                std::to_string(floors * 10) + " people", 11.f, offset, "peopleLabel");
    // A locked tower shows its price and can only be unlocked; an unlocked one shows no price and
    // can be built.
    if (!tower.unlocked) {
        addIconLine(panel, "hub/coin_flight.png", {u, u}, {5.f * u, 4.5f * u},
                    std::to_string(tower.price), 11.f, offset, "priceLabel");
        addPanelButton(panel, "btn_unlock_tower.png", "unlockButton", PanelFit::height, 2.5f * u,
                       {8.f * u, 2.5f * u}, [this, t] {
                           closePopup();
                           showConfirmUnlockTower(t);
                       });
    } else {
        addPanelButton(panel, "btn_build_tower.png", "buildButton", PanelFit::height, 2.5f * u,
                       {8.f * u, 2.5f * u}, [this, t] { orderBuilding(t); });
    }
}

// Starts a building round when the store can take the result and a slot is free. The number of
// slots is the square of the map size: a size of 3 gives 9, so with 9 buildings the player gets
// the land offer instead of a round.
void CityMapScene::orderBuilding(int towerIndex) {
    GameDataManager* data = GameDataManager::GetInstance();
    const int slots = grid.mapSize() * grid.mapSize();
    if (!data->canStoreBuildings()) {
        // Refused before the round, not after it: the player would build a tower for nothing.
        showOkNotice("errorPopup", "ERROR", "The building could not be saved");
        return;
    }
    if (static_cast<int>(buildings.size()) < slots) {
        // Set before leaving, so the order is already in place when leaveFor() creates the next
        // scene.
        data->pendingBuilding = orderedBuilding(towerIndex);
        if (!leaveFor(SceneId::buildTower)) {
            // No round to build it in: nothing was ordered.
            data->pendingBuilding = Building{};
            closePopup();
        }
        return;
    }
    showLandOffer("noMoreSlotPopup", "NO MORE SLOT ?");
}

void CityMapScene::showConfirmUnlockTower(int towerIndex) {
    GameDataManager* data = GameDataManager::GetInstance();
    const TowerState& tower = data->towerStates[static_cast<std::size_t>(towerIndex)];
    // Having exactly the price is enough: 500 coins buy a tower that costs 500. unlockTower()
    // tests this again after the Yes, since the answer comes later than the question.
    if (data->totalCoin < tower.price) {
        showOkNotice("notEnoughPopup", "NOT ENOUGHT", "Not enought diamonds to buy this tower");
        return;
    }
    engine::Sprite* panel =
        openNotice("unlockPopup", "UNLOCK TOWER", "Do you really want to unlock this tower ?", 10.f,
                   6.f, false);
    addYesNo(panel, 2.5f, [this, towerIndex] {
        unlockTower(towerIndex);
        popup->close();
    });
}

void CityMapScene::unlockTower(int towerIndex) {
    GameDataManager* data = GameDataManager::GetInstance();
    const TowerState& tower = data->towerStates[static_cast<std::size_t>(towerIndex)];
    // The store is asked last, once the tower is known to be locked and affordable. When it
    // refuses, the method ends here, and the coin counter and the lock picture stay as they were.
    if (tower.unlocked || data->totalCoin < tower.price || !data->unlockTower(towerIndex)) {
        return;
    }
    showCoins();
    // The list leaves out a tower whose button could not be created, so there may be nothing to
    // find.
    if (engine::Node* button = towerList->getChildByTag(towerIndex * 100 + kTowerButtonTagBase)) {
        button->removeChildByTag(kLockTag);
    }
}

// --- buildings -------------------------------------------------------------------------------

void CityMapScene::showBuildingInfo(Building building) {
    const float u = layout.unit;
    const int t = building.towerId;
    const int floors = towerTargetFloors[static_cast<std::size_t>(t)];
    engine::Sprite* panel = openPanel("panel_common_normal.png", 16.f, 22.f, "buildingInfoPopup");
    if (engine::Label* title = addPanelLabel(panel, "BUILDING INFO", 11.f, {8.f * u, 20.8f * u})) {
        title->setName("popupTitle");
    }
    // On the corner, clear of the title.
    addPanelButton(panel, "btn_close_popup_2.png", "closeButton", PanelFit::width, 2.6f * u,
                   {15.1f * u, 21.1f * u}, [this] { popup->close(); });
    addPaper(panel, t, 7.f * u, u);
    if (engine::Label* name = addPanelLabel(panel, towerNames[static_cast<std::size_t>(t)], 12.f,
                                            {8.f * u, 10.5f * u})) {
        name->setName("towerName");
    }
    const engine::Vec2 offset(2.f * u, 0.6f * u);
    // Both lines show what was reached against the tower type's full measure. A building of 12
    // floors on a 20-floor type reads "12 / 20 floors", and its population is set against 200.
    addIconLine(panel, "icon_tower_floor.png", {1.2f * u, 1.2f * u * kFloorIconAspect},
                {4.f * u, 8.5f * u},
                std::to_string(building.floors) + " / " + std::to_string(floors) + " floors", 10.f,
                offset, "floorsLabel");
    addIconLine(
        panel, "icon_population.png", {1.2f * u, 1.2f * u}, {4.f * u, 6.f * u},
        std::to_string(building.population) + " / " + std::to_string(floors * 10) + " people", 10.f,
        offset, "peopleLabel");
    addPanelButton(panel, "btn_destroy_building.png", "destroyButton", PanelFit::height, 2.5f * u,
                   {8.f * u, 3.6f * u}, [this, building] {
                       closePopup();
                       showConfirmDestroyBuilding(building);
                   });
}

void CityMapScene::showConfirmDestroyBuilding(Building building) {
    engine::Sprite* panel =
        openNotice("destroyPopup", "DESTROY BUILDING",
                   "Do you really want to destroy this building ?", 10.f, 6.f, false);
    addYesNo(panel, 2.5f, [this, building] {
        // The row is deleted by its id first and the map is then reloaded from the store, so the
        // picture, the counters and the income all follow from what the store holds. Reloading
        // before the deletion would draw the building again.
        GameDataManager::GetInstance()->deleteBuilding(building.buildingId);
        reloadMapSprite();
        popup->close();
    });
}

// --- the land --------------------------------------------------------------------------------

std::string CityMapScene::landOfferText() const {
    // The slots and the price are worked out from the current map size. showLandOffer() gets its
    // price from the same function and size, so the text and the charge agree.
    const int M = grid.mapSize();
    return "Clear all the rocks to expand land.\nSlot will be expanded: " +
           std::to_string(landGrowthSlots(M)) +
           " slots.\nPrice: " + std::to_string(landGrowthPrice(M)) + " diamonds.";
}

void CityMapScene::showConfirmBuyLand() {
    showLandOffer("landOfferPopup", "EXPAND LAND ?");
}

void CityMapScene::showLandOffer(const char* name, const char* title) {
    // The price shown is the price paid, whatever happens meanwhile.
    const int price = landGrowthPrice(grid.mapSize());
    engine::Sprite* panel = openNotice(name, title, landOfferText(), 8.f, 6.3f, false);
    addYesNo(panel, 2.f, [this, price] {
        // The panel is taken away before the land grows, but the popup itself remains.
        // expandLand() finishes with it: success closes it, and a refusal opens a notice in its
        // place.
        popup->shut([this, price] {
            popup->removePanel();
            expandLand(price);
        });
    });
}
