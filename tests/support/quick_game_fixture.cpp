/*
 * Installs the advert network before it creates the quick game, and finds the running one by a
 * cast that gives null for another scene.
 */
#include "tests/support/quick_game_fixture.h"

#include "engine/scene/director.h"

namespace stackvale::test {

GamePlayScene* QuickGameTest::startGame(double fillRate) {
    installAdNetwork(fillRate);
    game_ = GamePlayScene::createScene();
    runFirstScene(game_);
    return game_;
}

GamePlayScene* QuickGameTest::running() const {
    return dynamic_cast<GamePlayScene*>(engine::Director::getInstance()->getRunningScene());
}

}  // namespace stackvale::test
