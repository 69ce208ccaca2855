/*
 * Checks that going to a scene by its id makes a new scene and swaps it in, that an id without a
 * maker changes nothing, and that leaving empties the old scene. Makers are registered per id and
 * outlive a test, so a test that registers one sets it back to nullptr at its end. The swap shows
 * only after a frame has run.
 */
#include "flow/scene_flow.h"

#include <gtest/gtest.h>

#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "flow/scene_leave.h"
#include "tests/support/headless_env.h"

namespace {

class SceneFlowTest : public stackvale::test::EngineTest {};

TEST_F(SceneFlowTest, GoingSomewhereReplacesTheRunningSceneByANewInstance) {
    int made = 0;
    registerScene(SceneId::cityMap, [&made] {
        ++made;
        return engine::Scene::create();
    });
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* first = createScene(SceneId::cityMap);
    director->runWithScene(first);
    goTo(SceneId::cityMap);
    runFrames(1);
    // One scene came from createScene and one from goTo: the destination is made again even though
    // it is already showing.
    EXPECT_EQ(made, 2);
    EXPECT_NE(director->getRunningScene(), first);
    // The maker refers to the local counter, so it must not stay registered after the test.
    registerScene(SceneId::cityMap, nullptr);
}

TEST_F(SceneFlowTest, AnUnknownDestinationKeepsTheRunningScene) {
    // Makes sure that the id has no maker, whatever was registered before.
    registerScene(SceneId::buildTower, nullptr);
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* running = engine::Scene::create();
    director->runWithScene(running);
    EXPECT_EQ(createScene(SceneId::buildTower), nullptr);
    goTo(SceneId::buildTower);
    runFrames(1);
    EXPECT_EQ(director->getRunningScene(), running);
}

TEST_F(SceneFlowTest, ALeavingSceneIsEmptiedAndItsDestinationTakesOver) {
    registerScene(SceneId::mainMenu, [] { return engine::Scene::create(); });
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(engine::Scene::create());
    // The second round leaves the scene that the first one arrived at.
    for (bool madeBeforehand : {false, true}) {
        SCOPED_TRACE(madeBeforehand ? "to a scene made beforehand" : "to a destination");
        engine::Scene* running = director->getRunningScene();
        running->addChild(engine::Node::create());
        if (madeBeforehand) {
            leaveSceneFor(*running, createScene(SceneId::mainMenu));
        } else {
            leaveSceneFor(*running, SceneId::mainMenu);
        }
        // The children go within the call, before the frame that swaps the scenes.
        EXPECT_TRUE(running->getChildren().empty());
        runFrames(1);
        EXPECT_NE(director->getRunningScene(), running);
    }
    registerScene(SceneId::mainMenu, nullptr);
}

}  // namespace
