/*
 * Checks how a scene id leads to a scene. A maker is registered under an id, createScene calls it
 * directly, and goTo uses it to replace the running scene, visible after the next frame. An id
 * whose maker is null yields no scene and leaves the running one in place.
 */
#include "flow/scene_flow.h"

#include <gtest/gtest.h>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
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
    // One scene from createScene and one from goTo.
    EXPECT_EQ(made, 2);
    EXPECT_NE(director->getRunningScene(), first);
    // The maker holds a reference to the local made, so it must be unregistered before the test
    // returns.
    registerScene(SceneId::cityMap, nullptr);
}

TEST_F(SceneFlowTest, AnUnknownDestinationKeepsTheRunningScene) {
    registerScene(SceneId::buildTower, nullptr);
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* running = engine::Scene::create();
    director->runWithScene(running);
    EXPECT_EQ(createScene(SceneId::buildTower), nullptr);
    goTo(SceneId::buildTower);
    runFrames(1);
    EXPECT_EQ(director->getRunningScene(), running);
}

}  // namespace
