// The main menu played as a player plays it: taps on its buttons, the frames running, and the
// store read back to see what was kept.
#include "menu/main_menu_scene.h"

#include <gtest/gtest.h>

#include <fstream>

#include "ads/ads_helper.h"
#include "city/city_map_scene.h"
#include "data/game_data_manager.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/base/clock.h"
#include "engine/render/progress_timer.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/key_value_store.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "menu/main_menu_listeners.h"
#include "profile/tov_hub_alert_layer.h"
#include "service/tov_hub_service.h"
#include "stacking/game_play_scene.h"
#include "tests/support/main_menu_fixture.h"

namespace stackvale::test {
namespace {

engine::KeyValueStore* store() {
    return engine::KeyValueStore::getInstance();
}

// Gives -1 when no balance was ever stored, which keeps that apart from a balance of 0.
int storedCoins() {
    return store()->getIntegerForKey("total_coin_key", -1);
}

// A null node or one that is no button counts as disabled, so a check for false does not prove
// that the button exists.
bool isEnabled(engine::Node* node) {
    auto* button = dynamic_cast<engine::Button*>(node);
    return button != nullptr && button->isEnabled();
}

// Seconds to wait after a tap: the first for a tower or theme change to finish, the second for a
// popup to open or close.
constexpr double kSlide = 0.6;
constexpr double kSpring = 0.6;

class MainMenuSceneTest : public MainMenuTest {};

TEST_F(MainMenuSceneTest, AFreshInstallShowsTheFirstTowerAndItsOwnHowToPlayPagesWithoutMusic) {
    MainMenuScene* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->currentTower, 0);
    EXPECT_EQ(towerIconPath(), "tower_1/icon.png");
    EXPECT_EQ(findNode("towerLock"), nullptr);
    EXPECT_EQ(pictureOf("startButton"), "btn_quick_game.png");
    // The menu's dark veil does not darken the buttons on it.
    EXPECT_EQ(findNode("startButton")->getDisplayedOpacity(), 255);
    EXPECT_EQ(findNode("startButton")->getDisplayedColor(), engine::Color3B::white());
    // With nothing stored the menu shows the starting values, 1000 diamonds and a best score of
    // 10.
    EXPECT_EQ(textOf("diamondLabel"), "1000");
    EXPECT_EQ(textOf("bestScoreLabel"), "10");
    EXPECT_NE(findNode("htpPopup"), nullptr);
    EXPECT_EQ(menu->htpPage, 1);
    // The music is held back while the first launch's pages are open; closing them is what starts
    // it.
    EXPECT_TRUE(audio().eventsOfKind(engine::AudioEvent::Kind::PlayMusic).empty());
    EXPECT_NE(dynamic_cast<MainMenuSceneAdsListener*>(AdsHelper::GetInstance()->listener), nullptr);
    // The first launch starts the daily income's day now, not at the epoch.
    EXPECT_EQ(GameDataManager::GetInstance()->landTaxClaimTime, engine::Clock::nowSeconds());
}

TEST_F(MainMenuSceneTest, AReturningPlayerHearsTheMenuTrackAndSeesNoPopup) {
    // Written before the menu opens, because the menu decides on popup and music as it opens.
    storeReturningPlayer();
    openMenu();
    EXPECT_EQ(findNode("htpPopup"), nullptr);
    EXPECT_EQ(audio().currentMusic(), "sounds/build_tower_background.mp3");
}

TEST_F(MainMenuSceneTest, ANewScreenShapeLaysTheMenuOutAfreshUnlessAPopupIsOpen) {
    storeReturningPlayer();
    MainMenuScene* menu = openMenu();
    engine::Director* director = engine::Director::getInstance();
    const engine::Size before = director->getFrameSize();
    // A window dragged wider sends several sizes; the menu is laid out for the last.
    director->setFrameSize({before.width * 1.2f, before.height});
    // Only a tenth of a second passes before the next size, so the two changes belong to one drag
    // of the window.
    runFrames(6);
    director->setFrameSize({before.width * 1.5f, before.height});
    runFrames(30);
    // Fetched again because the menu was replaced; the old pointer serves only for comparing
    // addresses from here on.
    MainMenuScene* fresh = runningMenu();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, menu);
    EXPECT_EQ(fresh->layout.visibleSize, director->getVisibleSize());
    EXPECT_EQ(fresh->layout.visibleOrigin, director->getVisibleOrigin());

    // With a popup open the menu keeps its layout, the popup its place.
    tapAndWait("settingsButton", 0.5);
    ASSERT_NE(findNode("settingsPopup"), nullptr);
    director->setFrameSize(before);
    runFrames(30);
    // Going back to the first size would call for a new layout too, so the same menu shows that
    // the open popup prevented it.
    EXPECT_EQ(runningMenu(), fresh);
    EXPECT_NE(findNode("settingsPopup"), nullptr);
}

// When nothing or no building can be saved, the first menu says so once, over everything; CLOSE
// leaves the menu as it was, and the next menu says nothing.
TEST_F(MainMenuSceneTest, TheFirstMenuSaysOnceWhatCannotBeSaved) {
    storeReturningPlayer();
    // A null text stands for a case without an alert. The problem's name labels the trace and
    // picks out the case that needs a broken file.
    const struct {
        const char* problem;
        bool readOnlyFolder;
        const char* text;
    } cases[] = {
        {"none", false, nullptr},
        {"read-only folder", true,
         "The save folder cannot be written. You can play, but nothing will be saved."},
        {"unreadable city", false,
         "The city could not be read. It is kept as it is, but new buildings cannot be saved."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        if (std::string(c.problem) == "unreadable city") {
            // Nothing here removes this file again, so the case that writes it has to come last.
            std::ofstream(writableDir_ + "stackvale.db", std::ios::binary) << "not a database";
        }
        engine::FileUtils::getInstance()->setWritablePathReadOnly(c.readOnlyFolder);
        // The alert is given once per launch; clearing the mark lets each case begin like a new
        // launch.
        GameDataManager::GetInstance()->savingProblemTaken = false;
        for (int menu = 0; menu < 2; ++menu) {
            // Drops the previous menu but leaves the mark alone, so the second menu of a case must
            // stay silent.
            engine::Director::getInstance()->reset();
            openMenu();
            runFrames(30);
            const bool told = c.text != nullptr && menu == 0;
            ASSERT_EQ(findNode(TovHubAlertLayer::kBoxName) != nullptr, told) << "menu " << menu;
            if (told) {
                EXPECT_EQ(textOf(TovHubAlertLayer::kTitleName), "SAVE ERROR");
                EXPECT_EQ(textOf(TovHubAlertLayer::kMessageName), c.text);
                ASSERT_TRUE(tapAndWait(TovHubAlertLayer::kCloseButtonName, 0.2));
                EXPECT_EQ(findNode(TovHubAlertLayer::kBoxName), nullptr);
                // The tap on CLOSE got through to nothing below it: the menu still shows the tower
                // it opened with.
                EXPECT_EQ(runningMenu()->currentTower, 0);
            }
        }
        // Made writable again before the next case, which needs to write its own files.
        engine::FileUtils::getInstance()->setWritablePathReadOnly(false);
    }
}

TEST_F(MainMenuSceneTest, OnAFirstLaunchTheSavingAlertStandsOverTheHowToPlay) {
    // Has to come before openMenu, since the menu raises the alert as it opens.
    engine::FileUtils::getInstance()->setWritablePathReadOnly(true);
    GameDataManager::GetInstance()->savingProblemTaken = false;
    openMenu();
    runFrames(30);
    // Both popups exist at once. The tap that follows must hit the alert's button although the
    // pages are open too.
    ASSERT_NE(findNode("htpPopup"), nullptr);
    ASSERT_NE(findNode(TovHubAlertLayer::kBoxName), nullptr);
    ASSERT_TRUE(tapAndWait(TovHubAlertLayer::kCloseButtonName, 0.2));
    EXPECT_EQ(findNode(TovHubAlertLayer::kBoxName), nullptr);
    EXPECT_NE(findNode("htpPopup"), nullptr);
    engine::FileUtils::getInstance()->setWritablePathReadOnly(false);
}

TEST_F(MainMenuSceneTest, TheCarouselWrapsBothWaysAndTheArrowsWaitForTheChange) {
    storeReturningPlayer();
    MainMenuScene* menu = openMenu();

    // The short wait leaves the change unfinished, so the arrows can be caught while disabled.
    ASSERT_TRUE(tapAndWait("previousTowerButton", 0.1));
    // Half-way out the arrows still wait; a second tap is not taken.
    EXPECT_FALSE(isEnabled(findNode("nextTowerButton")));
    EXPECT_FALSE(isEnabled(findNode("previousTowerButton")));
    // Had this tap been taken, the carousel would stand at 9. One step back from 0 wraps to 10,
    // the last of eleven towers, whose folder is tower_11 as folders count from 1.
    tapAndWait("previousTowerButton", kSlide);
    EXPECT_EQ(menu->currentTower, 10);
    EXPECT_EQ(towerIconPath(), "tower_11/icon.png");
    EXPECT_TRUE(isEnabled(findNode("nextTowerButton")));
    // The holder moves during the change and must be back at its place of 4 units.
    EXPECT_FLOAT_EQ(menu->iconHolder->getPositionX(), 4.f * menu->layout.unit);

    // Forward from the last tower wraps to the first.
    tapAndWait("nextTowerButton", kSlide);
    EXPECT_EQ(menu->currentTower, 0);
    EXPECT_EQ(towerIconPath(), "tower_1/icon.png");
    EXPECT_EQ(findNode("towerLock"), nullptr);
    // Browsing stores nothing.
    EXPECT_EQ(store()->getIntegerForKey("selected_tower_key", -1), -1);
}

TEST_F(MainMenuSceneTest, ALockedTowerShowsItsLockAndPriceAndTooFewDiamondsOnlyOfferOk) {
    storeReturningPlayer();
    MainMenuScene* menu = openMenu();
    tapAndWait("nextTowerButton", kSlide);
    EXPECT_EQ(towerIconPath(), "tower_2/icon.png");
    // A locked tower's icon sits at 5 units, an unlocked one's at 4, as the unlocking test checks.
    EXPECT_FLOAT_EQ(findNode("towerIcon")->getPositionY(), 5.f * menu->layout.unit);
    EXPECT_NE(findNode("towerLock"), nullptr);
    // The price is 5000 and the player has 1000, so buying has to be refused.
    EXPECT_EQ(textOf("priceLabel"), "5000");
    EXPECT_EQ(pictureOf("startButton"), "btn_buy_tower.png");

    tapAndWait("startButton", kSpring);
    ASSERT_NE(findNode("notEnoughPopup"), nullptr);
    EXPECT_EQ(findNode("yesButton"), nullptr);
    // The title is looked up by its text among the popup's direct children.
    bool titled = false;
    for (engine::Node* child : findNode("notEnoughPopup")->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) {
            titled = titled || label->getString() == "NOT ENOUGHT";
        }
    }
    EXPECT_TRUE(titled);
    tapAndWait("okButton", kSpring);
    EXPECT_EQ(findNode("notEnoughPopup"), nullptr);
    // The menu's own pointer must be cleared along with the node, or it would still count a popup
    // as open.
    EXPECT_EQ(menu->popup, nullptr);
    EXPECT_EQ(GameDataManager::GetInstance()->totalCoin, 1000);
    EXPECT_EQ(runningMenu(), menu);
}

TEST_F(MainMenuSceneTest, UnlockingWithExactlyThePriceChargesOnceAndWaitsForTheNextTap) {
    storeReturningPlayer();
    // Exactly the price, to check that a balance equal to it is enough and leaves 0. It is stored
    // before the menu opens and reads it.
    store()->setIntegerForKey("total_coin_key", 5000);
    MainMenuScene* menu = openMenu();
    tapAndWait("nextTowerButton", kSlide);

    // No changes nothing.
    tapAndWait("startButton", kSpring);
    ASSERT_NE(findNode("unlockPopup"), nullptr);
    tapAndWait("noButton", kSpring);
    EXPECT_EQ(findNode("unlockPopup"), nullptr);
    EXPECT_EQ(storedCoins(), 5000);
    // Index 1 is the second tower, the one on show.
    EXPECT_FALSE(GameDataManager::GetInstance()->towerStates[1].unlocked);

    // Yes tapped twice during its closing pays once.
    tapAndWait("startButton", kSpring);
    // After 0.05 s the popup is still closing, so the second tap comes while its button may still
    // be there. Charging twice would take the balance below 0.
    ASSERT_TRUE(tapAndWait("yesButton", 0.05));
    tapAndWait("yesButton", kSpring);
    EXPECT_EQ(findNode("unlockPopup"), nullptr);
    EXPECT_EQ(GameDataManager::GetInstance()->totalCoin, 0);
    EXPECT_EQ(storedCoins(), 0);
    EXPECT_EQ(textOf("diamondLabel"), "0");
    // The tower at index i has the bit 2 << i: 2 for the first tower, 4 for the one just bought.
    EXPECT_EQ(store()->getIntegerForKey("towers_unlock_key", 0), 2 | 4);
    EXPECT_EQ(findNode("towerLock"), nullptr);
    EXPECT_FLOAT_EQ(findNode("towerIcon")->getPositionY(), 4.f * menu->layout.unit);
    EXPECT_EQ(pictureOf("startButton"), "btn_quick_game.png");
    // Buying alone does not start a game; the same menu is still running.
    EXPECT_EQ(runningMenu(), menu);

    tapAndWait("startButton", 0.1);
    EXPECT_NE(running(), nullptr);
    // The browsed tower's index is stored only now, as the game starts.
    EXPECT_EQ(store()->getIntegerForKey("selected_tower_key", -1), 1);
}

TEST_F(MainMenuSceneTest, TheQuickGameStoresTheBrowsedTowerAndThemeAndTheCityMapNeither) {
    const struct {
        const char* wayOut;
        bool stored;
    } cases[] = {{"startButton", true}, {"cityButton", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wayOut);
        // Each case starts without a scene and with its own stored values, so the first cannot
        // colour the second.
        engine::Director::getInstance()->reset();
        store()->setBoolForKey("first_play_key", false);
        store()->setIntegerForKey("selected_tower_key", 0);
        store()->setIntegerForKey("selected_theme_key", 0);
        // The bits 2, 4 and 8 unlock the towers at index 0, 1 and 2, so the third one can be
        // played.
        store()->setIntegerForKey("towers_unlock_key", 2 | 4 | 8);
        store()->setIntegerForKey("number_of_round_key", 10);
        // Gives the city way out something to clear: afterwards towerId and population are
        // expected to be -1.
        GameDataManager::GetInstance()->pendingBuilding = Building{0, 3, -1, -1, -1, 0};
        MainMenuScene* menu = openMenu();
        tapAndWait("nextTowerButton", kSlide);
        tapAndWait("nextTowerButton", kSlide);
        tapAndWait("themeButton", 0.1);
        // Three steps from theme 0 lead to theme 3, which ten rounds have unlocked, so OK is there
        // to be tapped.
        for (int i = 0; i < 3; ++i) {
            tapAndWait("nextThemeButton", kSlide);
        }
        tapAndWait("okButton", 0.1);
        ASSERT_EQ(menu->currentTower, 2);
        ASSERT_EQ(menu->currentTheme, 3);

        tapAndWait(c.wayOut, 0.1);
        // The city map leaves the 0 stored above, although the menu was showing tower 2.
        EXPECT_EQ(store()->getIntegerForKey("selected_tower_key", -1), c.stored ? 2 : 0);
        EXPECT_EQ(store()->getIntegerForKey("selected_theme_key", -1), c.stored ? 3 : 0);
        // The quick game and the city map install their own ads listeners; the menu's are gone.
        EXPECT_NE(AdsHelper::GetInstance()->listener, nullptr);
        EXPECT_EQ(TovHubService::GetInstance()->getListener(), nullptr);
        if (c.stored) {
            EXPECT_NE(running(), nullptr);
            // The rest concerns the city map only.
            continue;
        }
        ASSERT_NE(dynamic_cast<CityMapScene*>(engine::Director::getInstance()->getRunningScene()),
                  nullptr);
        EXPECT_EQ(GameDataManager::GetInstance()->pendingBuilding.towerId, -1);
        EXPECT_EQ(GameDataManager::GetInstance()->pendingBuilding.population, -1);
        // The city map leads back to a new menu.
        tapAndWait("homeButton", 0.1);
        ASSERT_NE(runningMenu(), nullptr);
        // The tower browsed before is forgotten; the new menu starts from the stored 0.
        EXPECT_EQ(runningMenu()->currentTower, 0);
    }
}

TEST_F(MainMenuSceneTest, ThemesLockByRoundsPlayedAndShowHowFarThePlayerIs) {
    // One tap on an arrow and what the theme popup must show once the change is over.
    struct Step {
        const char* arrow;
        int theme;
        const char* lock;  // nullptr: unlocked
        float percent;
        const char* landscape;
    };
    // The percentage is rounds played over rounds needed: 2 of 3 gives 66.7, 2 of 6 gives 33.3 and
    // 10 of 11 gives 90.9. In these rows a locked theme shows the landscape of theme_1, while the
    // unlocked theme 1 brings up theme_2, as folders count from 1.
    const struct {
        int rounds;
        std::vector<Step> steps;
    } cases[] = {
        {2,
         {{"nextThemeButton", 1, "Play 3 rounds to unlock", 200.f / 3.f, "theme_1/first_bg.png"},
          {"nextThemeButton", 2, "Play 6 rounds to unlock", 100.f / 3.f, "theme_1/first_bg.png"},
          {"previousThemeButton", 1, "Play 3 rounds to unlock", 200.f / 3.f,
           "theme_1/first_bg.png"}}},
        {10,
         {{"previousThemeButton", 5, "Play 11 rounds to unlock", 1000.f / 11.f,
           "theme_1/first_bg.png"},
          {"nextThemeButton", 0, nullptr, 0.f, "theme_1/first_bg.png"},
          {"nextThemeButton", 1, nullptr, 0.f, "theme_2/first_bg.png"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("rounds " + std::to_string(c.rounds));
        engine::Director::getInstance()->reset();
        storeReturningPlayer();
        // Set after the returning player's values and before the menu opens, so that this number
        // is the one in force.
        store()->setIntegerForKey("number_of_round_key", c.rounds);
        MainMenuScene* menu = openMenu();
        tapAndWait("themeButton", 0.1);
        ASSERT_NE(findNode("themePopup"), nullptr);
        // The popup opens on theme 0, which is unlocked, so OK shows and the lock text does not.
        EXPECT_TRUE(findNode("okButton")->isVisible());
        EXPECT_FALSE(findNode("themeLockLabel")->isVisible());

        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.theme);
            // The wait is short enough to look at the popup in the middle of the change.
            tapAndWait(step.arrow, 0.05);
            // OK goes at the tap, before the preview shows where it leads.
            EXPECT_FALSE(findNode("okButton")->isVisible());
            driver_.advance(kSlide);
            EXPECT_EQ(menu->currentTheme, step.theme);
            EXPECT_EQ(findNode("okButton")->isVisible(), step.lock == nullptr);
            EXPECT_EQ(findNode("themeLockLabel")->isVisible(), step.lock != nullptr);
            EXPECT_EQ(findNode("themeProgressFrame")->isVisible(), step.lock != nullptr);
            if (step.lock != nullptr) {
                EXPECT_EQ(textOf("themeLockLabel"), step.lock);
                // The expected thirds and elevenths have no exact float value, hence the small
                // tolerance.
                EXPECT_NEAR(static_cast<engine::ProgressTimer*>(findNode("themeProgressBar"))
                                ->getPercentage(),
                            step.percent, 1e-4);
            }
            EXPECT_EQ(menu->backgroundPicture->getTexture()->getPath(), step.landscape);
        }
        // Browsing stores no theme, not even after stopping on an unlocked one.
        EXPECT_EQ(store()->getIntegerForKey("selected_theme_key", -1), -1);
    }
}

TEST_F(MainMenuSceneTest, HowToPlayFromItsButtonTurnsThreePagesAndClosesWithoutSideEffects) {
    storeReturningPlayer();
    MainMenuScene* menu = openMenu();
    // The track already plays for a returning player, so the count is compared later to see that
    // closing the pages starts nothing.
    const std::size_t musicBefore =
        audio().eventsOfKind(engine::AudioEvent::Kind::PlayMusic).size();
    tapAndWait("htpButton", kSpring);
    // The rows run in order on one open popup, each starting from the page where the last one
    // ended.
    const struct {
        const char* tap;  // nullptr: as opened
        int page;
        bool back;
        bool next;
        bool ok;
        const char* picture;
    } pages[] = {
        {nullptr, 1, false, true, false, "htp_1.png"},
        {"nextPageButton", 2, true, true, false, "htp_2.png"},
        {"nextPageButton", 3, true, false, true, "htp_3.png"},
        {"nextPageButton", 3, true, false, true, "htp_3.png"},  // disabled on the last page
        {"previousPageButton", 2, true, true, false, "htp_2.png"},
        {"nextPageButton", 3, true, false, true, "htp_3.png"},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        if (p.tap != nullptr) {
            tapAndWait(p.tap, 0.1);
        }
        EXPECT_EQ(menu->htpPage, p.page);
        // The popup's parts are found by tag: 2003 turns back, 2002 turns on, 2001 is OK, 1001 is
        // the picture and 1002 the text.
        EXPECT_EQ(isEnabled(findNode("htpPopup")->getChildByTag(2003)), p.back);
        EXPECT_EQ(isEnabled(findNode("htpPopup")->getChildByTag(2002)), p.next);
        // OK appears on the last page alone, so the player has to turn through all three.
        EXPECT_EQ(findNode("htpPopup")->getChildByTag(2001)->isVisible(), p.ok);
        EXPECT_EQ(static_cast<engine::Sprite*>(findNode("htpPopup")->getChildByTag(1001))
                      ->getTexture()
                      ->getPath(),
                  p.picture);
    }
    // The rows above end on page 3, so this is the last page's text.
    EXPECT_EQ(static_cast<engine::Label*>(findNode("htpPopup")->getChildByTag(1002))->getString(),
              "Play \"Build City\" mode to add towers in to your city. Increment city's "
              "populations by adding more towers.");

    tapAndWait("okButton", kSpring);
    EXPECT_EQ(findNode("htpPopup"), nullptr);
    // On the first launch closing these pages starts the music; opened from the button they must
    // not start it again.
    EXPECT_EQ(audio().eventsOfKind(engine::AudioEvent::Kind::PlayMusic).size(), musicBefore);
}

TEST_F(MainMenuSceneTest, ClosingTheFirstLaunchPagesEndsTheFirstLaunchAndStartsTheMusicIfOn) {
    for (const bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn ? "music on" : "music off");
        engine::Director::getInstance()->reset();
        store()->setBoolForKey("first_play_key", true);
        store()->setBoolForKey("background_music_key", musicOn);
        // Clears what the previous round recorded, so the music-off round is judged by its own
        // events.
        audio().clear();
        openMenu();
        // Lets the pages finish opening before the first tap.
        driver_.advance(kSpring);
        tapAndWait("nextPageButton", 0.1);
        tapAndWait("nextPageButton", 0.1);
        // The two taps before led from page 1 to page 3, where OK can be seen.
        tapAndWait("okButton", kSpring);
        EXPECT_EQ(findNode("htpPopup"), nullptr);
        // The fallback is true, so false can only come from a stored value.
        EXPECT_FALSE(store()->getBoolForKey("first_play_key", true));
        EXPECT_EQ(audio().currentMusic(), musicOn ? "sounds/build_tower_background.mp3" : "");
    }
}

TEST_F(MainMenuSceneTest, TheDailyIncomeIsStoredAtOnceShownOnThreeLinesAndCountedAfterTheShower) {
    storeReturningPlayer();
    // 239 people of one type make 250 a day.
    GameDataManager::GetInstance()->loadBuildings();
    // Inserted after loading, so that the loaded list does not replace it.
    GameDataManager::GetInstance()->insertBuilding({0, 0, 0, 0, 40, 239});
    // Two days have gone by since the last claim, yet a single day's 250 is paid.
    store()->setDoubleForKey("land_tax_claim_time_key",
                             static_cast<double>(engine::Clock::nowSeconds() - 2 * 86400));
    MainMenuScene* menu = openMenu();
    ASSERT_NE(findNode("dailyIncomePopup"), nullptr);
    // The store already has 1000 + 250 while the label still shows 1000; the label catches up once
    // the shower is over.
    EXPECT_EQ(storedCoins(), 1250);
    EXPECT_EQ(textOf("diamondLabel"), "1000");
    auto* message = static_cast<engine::Label*>(findNode("incomeMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getString(), "You have earned \n250 diamonds \nfrom your city");
    // Height over line height gives the number of lines, so wrapping beyond the two line breaks
    // would be noticed.
    EXPECT_NEAR(message->getTextSize().height / message->getLineHeight(), 3.f, 0.1f);
    EXPECT_EQ(static_cast<engine::Sprite*>(findNode("incomeLight"))->getBlendFunc(),
              engine::BlendFunc::screen());

    tapAndWait("okButton", kSpring);
    EXPECT_EQ(findNode("dailyIncomePopup"), nullptr);
    ASSERT_NE(menu->popup, nullptr);  // the dark layer stays under the shower
    // The end of the shower is awaited by its effect, the popup pointer becoming null, for at most
    // five seconds.
    ASSERT_TRUE(runUntil([menu] { return menu->popup == nullptr; }, 5.0));
    EXPECT_EQ(textOf("diamondLabel"), "1250");
    EXPECT_EQ(storedCoins(), 1250);
    EXPECT_EQ(menu->coinCounter.holder()->getLocalZOrder(), 10);
}

TEST_F(MainMenuSceneTest, TheDailyIncomeSurvivesTheGameClosingWhileItsPopupIsOpen) {
    storeReturningPlayer();
    // 239 people of one type make 250 a day.
    GameDataManager::GetInstance()->loadBuildings();
    GameDataManager::GetInstance()->insertBuilding({0, 0, 0, 0, 40, 239});
    openMenu();
    ASSERT_NE(findNode("dailyIncomePopup"), nullptr);
    // Ends the menu without a tap on OK, as closing the game would.
    engine::Director::getInstance()->reset();

    openMenu();
    // The claim time was renewed along with the coins, so the second menu pays nothing more and
    // shows the 1250 at once.
    EXPECT_EQ(findNode("dailyIncomePopup"), nullptr);
    EXPECT_EQ(textOf("diamondLabel"), "1250");
    EXPECT_EQ(storedCoins(), 1250);
}

TEST_F(MainMenuSceneTest, MusicOffAndOnAgainRestartsTheTrackFromItsBeginning) {
    storeReturningPlayer();
    openMenu();
    tapAndWait("settingsButton", 0.1);
    EXPECT_EQ(pictureOf("musicButton"), "hub/btn_setting_music_on.png");
    // Forgets the start of the track at opening, so the counts below cover the two taps on the
    // switch alone.
    audio().clear();

    tapAndWait("musicButton", 0.1);
    EXPECT_EQ(pictureOf("musicButton"), "hub/btn_setting_music_off.png");
    EXPECT_FALSE(store()->getBoolForKey("background_music_key", true));
    // An empty path means that no music is playing.
    EXPECT_EQ(audio().currentMusic(), "");
    tapAndWait("musicButton", 0.1);
    EXPECT_EQ(pictureOf("musicButton"), "hub/btn_setting_music_on.png");
    const auto plays = audio().eventsOfKind(engine::AudioEvent::Kind::PlayMusic);
    // A fatal check, because the first entry is read right after it.
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].path, "sounds/build_tower_background.mp3");
    EXPECT_TRUE(plays[0].params.loop);
    const auto stops = audio().eventsOfKind(engine::AudioEvent::Kind::StopMusic);
    ASSERT_FALSE(stops.empty());
    // The stop gives up the track's data, so switching on plays it anew and does not resume it.
    EXPECT_TRUE(stops.front().releaseData);

    // Sound off clicks once more, by the old switch, then stays quiet.
    const auto clicks = [] {
        return audio().eventsOfKind(engine::AudioEvent::Kind::PlayEffect).size();
    };
    const std::size_t before = clicks();
    tapAndWait("soundButton", 0.1);
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(pictureOf("soundButton"), "hub/btn_setting_sound_off.png");
    tapAndWait("closeButton", 0.1);
    EXPECT_EQ(findNode("settingsPopup"), nullptr);
    // Closing the popup is a tap as well, but the sound is off by now and no click is added.
    EXPECT_EQ(clicks(), before + 1);
}

TEST_F(MainMenuSceneTest, AMenuReplacedByAnotherSceneTakesItsListenersWithIt) {
    storeReturningPlayer();
    openMenu();
    EXPECT_NE(TovHubService::GetInstance()->getListener(), nullptr);
    // Takes the running menu away, and its listener registrations have to end with it.
    engine::Director::getInstance()->reset();
    // A listener left behind would be called for a menu that no longer exists.
    EXPECT_EQ(AdsHelper::GetInstance()->listener, nullptr);
    EXPECT_EQ(TovHubService::GetInstance()->getListener(), nullptr);
}

TEST_F(MainMenuSceneTest, TheRateButtonAsksTheJavaSideToRateTheApp) {
    storeReturningPlayer();
    MainMenuScene* menu = openMenu();
    tapAndWait("rateButton", 0.1);
    bool thanked = false;
    // The thanks are shown in a label without a node name, added straight to the menu, so they are
    // searched for by their text.
    for (engine::Node* child : menu->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) {
            thanked = thanked || label->getString() == "Thanks for rating Stackvale!";
        }
    }
    EXPECT_TRUE(thanked);
}

}  // namespace
}  // namespace stackvale::test
