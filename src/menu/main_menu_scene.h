// The main menu, the hub every scene returns to: the chosen theme's landscape with the logo, the
// diamonds and the best score, a round window with one tower type that two arrows turn through,
// and the big button that starts a quick game with it or offers to buy it. Five more buttons open
// the city map, the themes, the how-to-play pages, the app's rating and the sound settings. On
// creation it reloads the store, pays the city's daily income, shows the how-to-play pages on the
// very first launch, submits the best results and asks the service for the player's record.
//
// Browsing towers and themes changes nothing stored: both are stored only when a quick game
// starts with an unlocked tower. The daily income is stored the moment it is claimed; its diamond
// shower only shows it arriving.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ads/ads_listener_registration.h"
#include "engine/base/geometry.h"
#include "engine/scene/scene.h"
#include "flow/scene_flow.h"
#include "service/player_records.h"
#include "service/service_listener_registration.h"
#include "ui/diamond_counter.h"
#include "ui/screen_layout.h"

namespace engine {
class Button;
class Label;
class LayerColor;
class Sprite;
}  // namespace engine
class Popup;
class TovHubPlayerRecordIcon;

class MainMenuScene : public engine::Scene {
  public:
    /// A new main menu, built from the store; none when the base scene cannot be set up.
    static MainMenuScene* createScene();
    /// Same as createScene().
    static MainMenuScene* create();
    /// Builds the whole menu; false only when the base scene's set-up fails.
    bool init() override;
    ~MainMenuScene() override;
    /// The menu is laid out from the visible area: once a new size has settled, a fresh menu
    /// takes this one's place, unless a popup or service screen is open.
    void onFrameSizeChanged() override;

    // --- layout ----------------------------------------------------------------------------
    ScreenLayout layout;

    // --- state -----------------------------------------------------------------------------
    /// Tower (0 to 10) shown in the window.
    int currentTower = 0;
    /// Theme (0 to 5) the next quick game would be played in.
    int currentTheme = 0;
    /// Page of the how-to-play popup, 1 to 3.
    int htpPage = 1;

    // --- nodes -----------------------------------------------------------------------------
    engine::Sprite* backgroundPicture = nullptr;
    engine::Sprite* logo = nullptr;
    engine::LayerColor* menuLayer = nullptr;
    DiamondCounter coinCounter;
    engine::Label* bestScoreLabel = nullptr;
    /// Holds the tower icon inside the round window; it is what slides.
    engine::Sprite* iconHolder = nullptr;
    engine::Button* nextButton = nullptr;
    engine::Button* backButton = nullptr;
    engine::Button* quickGameButton = nullptr;
    /// The popup open now (every popup is a new one); none when no popup is open. The daily
    /// income's stays open, without its panel, under the diamond shower.
    Popup* popup = nullptr;
    /// The best-score entry the service reported, once it has.
    std::optional<GamePlayerRecord> playerRecord;
    /// The player's avatar and rank in the upper right, once the service has reported them.
    TovHubPlayerRecordIcon* playerRecordIcon = nullptr;

    // --- tower carousel and start ----------------------------------------------------------
    /// Slide the window to the next or previous tower (currentTower already changed).
    void nextTower();
    void backTower();
    /// Start button picture by the shown tower's lock; the arrows work again.
    void updateStartButtonStatus();
    /// Starts the quick game with the shown tower, or opens the unlock or not-enough popup.
    void startGame();
    /// Leaves for the city map; a finished building still waiting stays pending, to be placed.
    void openCityMap();
    /// The sound and music switches.
    void showPausePopup();
    /// Spends or credits at once: stored, shown, with a sparkle when delta > 0.
    void updateCoinValue(int delta);

    // --- popups ----------------------------------------------------------------------------
    void showThemePopup();
    /// The how-to-play pages from page 1; `fromButton` false on the first launch, whose close
    /// ends the first-launch state and starts the music.
    void showHtp(bool fromButton);
    /// Shows page htpPage on the how-to-play panel.
    void updateHtpPanel(engine::Sprite* htpPanel);
    /// Claims the daily income if a day has passed and shows it.
    void showLandTaxClaimPopup();
    /// The diamond shower of `amount` diamonds already stored; the popup open goes with it.
    void showCoinClaimAnimation(int amount);

    // --- online service --------------------------------------------------------------------
    /// The service's answer to the best-score record request: the icon in the upper right.
    void showPlayerRecordIcon(GamePlayerRecord record);
    /// Opens the leaderboards; a player the service has not confirmed yet is registered first,
    /// and the "NETWORK ERROR" alert tells him when that fails.
    void showLeaderboard();
    /// The registry or the leaderboards are open over the menu.
    bool isServiceScreenOpen() const;

  private:
    friend MainMenuScene* engine::create<MainMenuScene>();
    friend class MainMenuSceneTovHubServiceListener;
    MainMenuScene() = default;

    void buildBackground();
    void buildCounters();
    void buildTowerWindow();
    void buildButtons();
    void installListeners();
    /// Asks the service for the player's best-score entry, unless the menu has been left.
    void requestPlayerRecord();
    /// Tells the player once, in an alert over everything, when progress cannot be saved.
    void tellSavingProblem();
    /// The landscape of `theme`, sized to the visible width and standing on its bottom.
    void showThemeLandscape(int theme);
    /// The change step half-way through a slide: the new tower's icon, lock and price, placed
    /// at `entry` for the slide's second half.
    void changeTower(const engine::Vec2& entry);
    /// Fills iconHolder with the shown tower's icon, and its lock and price when locked.
    void fillIconHolder();
    void setArrowsEnabled(bool enabled);
    void slideTower(const engine::Vec2& exit, const engine::Vec2& entry);
    void showNotEnoughPopup();
    void showUnlockPopup();
    void unlockShownTower();
    /// A new popup at z 20 with a panel of `picture`, `widthUnits` x `heightUnits`, centred.
    engine::Sprite* openPanel(const char* picture, float widthUnits, float heightUnits);
    /// The confirmation panel named `name` with its title and message, on a new popup.
    engine::Sprite* openConfirmPanel(const char* name, const char* title, const char* text,
                                     bool centredText);
    void browseTheme(engine::Sprite* panel, int step, int numberOfRound);
    void closeHowToPlay(Popup* shown, bool fromButton);
    void openLeaderboardLayer();
    /// Removes the ads and service listeners this menu installed, if they are still installed.
    void removeListeners();
    /// Removes the listeners, everything on screen and the scene's schedules, and goes to
    /// `destination`: the menu is left.
    void leaveScene(SceneId destination);

    AdsListenerRegistration adsListener_;
    ServiceListenerRegistration serviceListener_;
    bool left_ = false;
};
