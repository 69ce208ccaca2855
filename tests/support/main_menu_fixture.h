// Fixture for scene tests of the main menu, on the quick game's screen, adverts and player's
// helpers: the store prepared as a returning player's (or left fresh), the menu opened as the
// scene flow opens it, and readers for what a player sees (a button's picture, a label's text).
#pragma once

#include <string>

#include "menu/main_menu_scene.h"
#include "tests/support/quick_game_fixture.h"

namespace engine {
class Button;
class RecordingAudioBackend;
}  // namespace engine

namespace stackvale::test {

class MainMenuTest : public QuickGameTest {
  protected:
    /// The first launch is over: the how-to-play pages do not open by themselves.
    static void storeReturningPlayer();
    /// Opens a new main menu as the running scene, with the desktop advert network.
    MainMenuScene* openMenu();
    /// The main menu running now, or none.
    MainMenuScene* runningMenu() const;
    /// Taps a node and lets `seconds` of frames run.
    bool tapAndWait(const std::string& name, double seconds);

    /// The picture a button shows now; empty when there is no such button.
    std::string pictureOf(const std::string& buttonName) const;
    /// The text of a label; empty when there is no such label.
    std::string textOf(const std::string& labelName) const;
    /// The path of the tower icon in the window.
    std::string towerIconPath() const;
    static engine::RecordingAudioBackend& audio();
};

}  // namespace stackvale::test
