// The menu's set-up, its listeners and the two ways out (quick game and city map).
#include "menu/main_menu_scene.h"

#include "ads/ads_helper.h"
#include "catalogue/catalogue.h"
#include "data/game_data_manager.h"
#include "engine/base/ref.h"
#include "engine/render/clipping_node.h"
#include "engine/render/draw_node.h"
#include "engine/render/layer_color.h"
#include "engine/render/layer_gradient.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "flow/scene_leave.h"
#include "menu/main_menu_listeners.h"
#include "menu/themes.h"
#include "service/tov_hub_service.h"
#include "ui/click_sound.h"
#include "ui/fresh_layout.h"
#include "ui/node_sizing.h"

namespace {
const char* const kFont = "fonts/BradBunR.ttf";
// Heights are taken from widths by these height-over-width ratios: the logo, 16 units wide, comes
// out about 11.6 units high, and the cup, 2 units wide, about 1.8.
constexpr float kLogoAspect = 0.7228464419475655f;
constexpr float kCupAspect = 0.9135802469135802f;
constexpr unsigned kWindowSegments = 360;
}  // namespace

MainMenuScene* MainMenuScene::createScene() {
    return create();
}

MainMenuScene* MainMenuScene::create() {
    return engine::create<MainMenuScene>();
}

// Replaced by a scene of someone else's choosing, its listeners go with their registrations.
MainMenuScene::~MainMenuScene() = default;

bool MainMenuScene::init() {
    if (!engine::Scene::init()) {
        return false;
    }
    // The store is loaded before anything is built, since the landscape, the tower window and the
    // counters all take their values from it.
    GameDataManager* data = GameDataManager::GetInstance();
    data->loadGameConfigures();
    currentTower = data->selectedTower;
    currentTheme = data->selectedTheme;

    // Every size and position below is worked out from this layout, so it is filled before the
    // first build step.
    layout = ScreenLayout::current();

    // The background comes first because it creates menuLayer, to which the other build steps add
    // their nodes.
    buildBackground();
    buildCounters();
    buildTowerWindow();
    buildButtons();

    adsListener_ = AdsListenerRegistration(new MainMenuSceneAdsListener());

    showLandTaxClaimPopup();
    if (data->firstPlay) {
        // The music waits for the first how-to-play pages to be closed.
        data->resetLandTaxClaimTime();
        showHtp(false);
    } else {
        restartBackgroundMusic();
    }
    // The record is asked for once the best results are in: sent together, the record could be
    // answered first and show the rank from before this round's best.
    engine::RefPtr<MainMenuScene> self(this);
    // The held reference keeps the menu alive until the answer comes, even if the player has gone
    // on by then; requestPlayerRecord() then sees left_ and asks for nothing.
    data->commitAllBest([self] { self->requestPlayerRecord(); });
    installListeners();
    tellSavingProblem();
    return true;
}

void MainMenuScene::onFrameSizeChanged() {
    // The first function says whether the menu may be replaced now, the second makes the
    // replacement. The fresh menu reads its tower and theme from the store again, so one merely
    // browsed to is not carried over.
    layOutAfreshWhenSettled(
        this, [this] { return popup == nullptr && !isServiceScreenOpen(); },
        [this] {
            removeListeners();  // the fresh menu installs its own; these would be lost behind it
            return MainMenuScene::createScene();
        });
}

void MainMenuScene::buildBackground() {
    const float W = layout.visibleSize.width;
    const float H = layout.visibleSize.height;
    const float u = layout.unit;
    // Sky, landscape and veil share z 0, so the order of adding stacks them. The landscape is
    // fitted to the width and may end below the top of the screen, where the sky shows.
    engine::LayerGradient* sky = engine::LayerGradient::create(
        engine::Color4B(skyColors[0]), engine::Color4B(skyColors[1]), engine::Vec2(0.f, 1.f));
    sky->setContentSize(engine::Size(W, H));
    sky->setPosition(layout.visibleOrigin);
    addChild(sky, 0);

    backgroundPicture = engine::Sprite::create();
    backgroundPicture->setName("landscape");
    addChild(backgroundPicture, 0);
    logo = engine::Sprite::create("stackvale_logo.png");
    logo->setContentSize(engine::Size(16.f * u, 16.f * u * kLogoAspect));
    backgroundPicture->addChild(logo);
    // Gives the still empty sprite its picture and also places the logo, so both nodes must exist
    // by now.
    showThemeLandscape(currentTheme);

    menuLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 75), W, H);
    menuLayer->setPosition(layout.visibleOrigin);
    // The dark veil lies over the landscape only; the controls on it keep their own colours.
    menuLayer->setCascadeOpacityEnabled(false);
    menuLayer->setCascadeColorEnabled(false);
    addChild(menuLayer, 0);
}

void MainMenuScene::showThemeLandscape(int theme) {
    // The new texture goes in before the sizing, and the positions come last because they use the
    // resulting height. Both the first build and the theme popup come through here.
    backgroundPicture->setTexture(themePicture(theme, "first_bg.png"));
    sizeToWidth(backgroundPicture, layout.visibleSize.width);
    const engine::Size size = backgroundPicture->getContentSize();
    backgroundPicture->setPosition(layout.visibleOrigin.x + layout.visibleSize.width / 2.f,
                                   layout.visibleOrigin.y + size.height / 2.f);
    // The logo is a child of the landscape, so this is measured from the picture's own corner: 3.5
    // units below its top, wherever that top falls on the screen.
    logo->setPosition(size.width / 2.f, size.height - 3.5f * layout.unit);
}

void MainMenuScene::buildCounters() {
    const float u = layout.unit;
    const float H = layout.visibleSize.height;
    // The counter is a child of the scene and has to add the visible origin itself. The best-score
    // holder below hangs on menuLayer, which already stands at that origin, so it leaves it out;
    // both end up 2.75 units below the visible top.
    coinCounter.build(this,
                      {layout.visibleOrigin.x + layout.visibleSize.width - 4.5f * u,
                       layout.visibleOrigin.y + H - 2.f * u - 0.75f * u},
                      u, CoinIconPlacement::Inside);
    coinCounter.holder()->setName("diamondCounter");
    if (coinCounter.label() != nullptr) {
        coinCounter.label()->setName("diamondLabel");
    }

    engine::Sprite* holder = engine::Sprite::create("hub/best_score_holder.png");
    holder->setContentSize(engine::Size(8.f * u, 1.5f * u));
    holder->setPosition(4.5f * u, H - 2.f * u - 0.75f * u);
    menuLayer->addChild(holder);
    bestScoreLabel = engine::Label::createWithTTF(
        std::to_string(GameDataManager::GetInstance()->bestScore), kFont, 7.f);
    if (bestScoreLabel != nullptr) {
        bestScoreLabel->setName("bestScoreLabel");
        bestScoreLabel->setPosition(4.f * u, 0.75f * u);
        holder->addChild(bestScoreLabel);
    }
    engine::Sprite* cup = engine::Sprite::create("hub/cup.png");
    cup->setContentSize(engine::Size(2.f * u, 2.f * u * kCupAspect));
    // Centred one unit in, the 2-unit cup starts flush with the holder's left end and stands out
    // about 0.16 units above and below its 1.5-unit height.
    cup->setPosition(u, 0.75f * u);
    holder->addChild(cup);
}

void MainMenuScene::buildTowerWindow() {
    const float u = layout.unit;
    engine::Sprite* window = engine::Sprite::create("tower_place_holder.png");
    window->setContentSize(engine::Size(8.f * u, 8.f * u));
    window->setPosition(layout.visibleSize.width / 2.f, layout.visibleSize.height / 2.f);
    menuLayer->addChild(window);

    engine::DrawNode* disc = engine::DrawNode::create();
    // The disc is the clipping shape: with a radius of 4 units it just touches the edges of the
    // 8-unit window, and whatever part of a sliding icon lies outside the circle is not drawn.
    disc->drawSolidCircle({4.f * u, 4.f * u}, 4.f * u, kWindowSegments,
                          engine::Color4B(255, 255, 255, 255));
    engine::ClippingNode* clip = engine::ClippingNode::create(disc);
    clip->setContentSize(engine::Size(8.f * u, 8.f * u));
    clip->setPosition(0.f, 0.f);
    window->addChild(clip);

    iconHolder = engine::Sprite::create();
    iconHolder->setName("towerWindow");
    iconHolder->setContentSize(engine::Size(8.f * u, 8.f * u));
    iconHolder->setPosition(4.f * u, 4.f * u);
    clip->addChild(iconHolder);
    // Draws the tower in currentTower, which init() has set from the store by now.
    fillIconHolder();
}

void MainMenuScene::buildButtons() {
    const float W = layout.visibleSize.width;
    const float H = layout.visibleSize.height;
    const float u = layout.unit;
    nextButton = createClickButton("btn_tower_next.png", [this] {
        // The index changes before the slide starts, as nextTower() expects, and wraps round:
        // after tower 10 comes 0, and the back arrow goes from 0 to 10.
        currentTower = currentTower >= kTowerCount - 1 ? 0 : currentTower + 1;
        nextTower();
    });
    backButton = createClickButton("btn_tower_back.png", [this] {
        currentTower = currentTower <= 0 ? kTowerCount - 1 : currentTower - 1;
        backTower();
    });
    // Centred 6 units from the middle and 3 units wide, each arrow stays half a unit clear of the
    // window, whose edge is at 4 units.
    const struct {
        engine::Button* button;
        const char* name;
        float x;
    } arrows[] = {{nextButton, "nextTowerButton", W / 2.f + 6.f * u},
                  {backButton, "previousTowerButton", W / 2.f - 6.f * u}};
    for (const auto& arrow : arrows) {
        if (arrow.button == nullptr) {
            continue;
        }
        arrow.button->setName(arrow.name);
        scaleToWidth(arrow.button, 3.f * u);
        arrow.button->setPosition(arrow.x, H / 2.f);
        menuLayer->addChild(arrow.button);
    }

    // A third of the room below the window for each row of buttons.
    const float R = (H / 2.f - 4.f * u) / 3.f;
    // The rows are centred at R/2, 1.5R and 2.5R from the bottom. With H at 32 units, R is 4, the
    // rows stand at 2, 6 and 10 units, and the window begins at 12.
    const struct {
        const char* picture;
        const char* name;
        engine::Vec2 centre;
        std::function<void()> onClick;
    } modes[] = {
        {"btn_main_menu_setting.png",
         "settingsButton",
         {W / 2.f - 6.f * u, R / 2.f},
         [this] { showPausePopup(); }},
        {"btn_main_menu_rate.png",
         "rateButton",
         {W / 2.f - 2.f * u, R / 2.f},
         [] { AdsHelper::GetInstance()->rateThisGame(); }},
        {"btn_main_menu_theme.png",
         "themeButton",
         {W / 2.f + 2.f * u, R / 2.f},
         [this] { showThemePopup(); }},
        {"btn_htp.png", "htpButton", {W / 2.f + 6.f * u, R / 2.f}, [this] { showHtp(true); }},
        {"btn_build_city.png", "cityButton", {W / 2.f, 1.5f * R}, [this] { openCityMap(); }},
        {"btn_quick_game.png", "startButton", {W / 2.f, 2.5f * R}, [this] { startGame(); }},
    };
    for (const auto& mode : modes) {
        engine::Button* button = createClickButton(mode.picture, mode.onClick);
        if (button == nullptr) {
            continue;
        }
        button->setName(mode.name);
        scaleToHeight(button, 3.f * u);
        button->setPosition(mode.centre);
        menuLayer->addChild(button);
    }
    // Looked up by name because the loop keeps no pointers; it is null if that button could not be
    // created.
    quickGameButton = static_cast<engine::Button*>(menuLayer->getChildByName("startButton"));
}

void MainMenuScene::installListeners() {
    // The listener keeps a plain pointer to this menu, so it must not stay registered once the
    // menu is gone.
    serviceListener_ = ServiceListenerRegistration(new MainMenuSceneTovHubServiceListener(this));
}

void MainMenuScene::requestPlayerRecord() {
    // The answer does not come back here: it reaches the service listener, which passes a
    // successful one to showPlayerRecordIcon().
    if (!left_) {
        TovHubService::GetInstance()->requestGetPlayerRecord(leaderboardDefs[0].id);
    }
}

void MainMenuScene::updateCoinValue(int delta) {
    coinCounter.updateCoinValue(delta);
}

void MainMenuScene::startGame() {
    GameDataManager* data = GameDataManager::GetInstance();
    const TowerState& tower = data->towerStates[static_cast<std::size_t>(currentTower)];
    // A locked tower never starts a game. Diamonds equal to the price are enough: with a price of
    // 500, 499 opens the not-enough popup and 500 the unlock popup.
    if (!tower.unlocked) {
        if (data->totalCoin < tower.price) {
            showNotEnoughPopup();
        } else {
            showUnlockPopup();
        }
        return;
    }
    // Only an unlocked tower gets this far, so a locked one being browsed is not stored as the
    // selection.
    data->selectedTower = currentTower;
    data->selectedTheme = currentTheme;
    data->saveSelectedThemeAndTower();
    leaveScene(SceneId::quickGame);
}

void MainMenuScene::openCityMap() {
    // A finished building left waiting (the city was left by its home button) is still placed.
    Building& pending = GameDataManager::GetInstance()->pendingBuilding;
    // The reference points into the data manager, so the assignment clears the stored building
    // itself; an unfinished one is dropped before the map opens.
    if (!isFinishedBuilding(pending)) {
        pending = Building{};
    }
    leaveScene(SceneId::cityMap);
}

void MainMenuScene::removeListeners() {
    adsListener_.release();
    serviceListener_.release();
}

void MainMenuScene::leaveScene(SceneId destination) {
    // Leaving happens once: a second tap while the change is under way does nothing.
    if (left_) {
        return;
    }
    // Set before anything is torn down, because late answers from the service may still hold this
    // menu and check the flag before they touch it.
    left_ = true;
    removeListeners();
    leaveSceneFor(*this, destination);
    // The object can outlive its nodes while such a callback holds it, so no pointer to them is
    // kept.
    backgroundPicture = nullptr;
    logo = nullptr;
    menuLayer = nullptr;
    bestScoreLabel = nullptr;
    iconHolder = nullptr;
    nextButton = backButton = quickGameButton = nullptr;
    popup = nullptr;
    playerRecordIcon = nullptr;
    // Stays last: this may let go of the last reference to the menu, after which no member may be
    // touched.
    removeFromParentAndCleanup(true);
}
