// Fixture for scene tests of the quick game: the round player's screen, store, adverts and
// helpers, with the quick game as the round.
#pragma once

#include "stacking/game_play_scene.h"
#include "tests/support/round_player_fixture.h"

namespace stackvale::test {

class QuickGameTest : public RoundPlayerTest {
  protected:
    /// Starts a quick game; with `fillRate` 1 a rewarded video is loaded a second later.
    GamePlayScene* startGame(double fillRate = 1.0);
    /// The quick game running now (a new one after the round has left for the menu).
    GamePlayScene* running() const;

    GamePlayScene* game_ = nullptr;
};

}  // namespace stackvale::test
