// A running scene with the generated assets for the timed-reward tests: the director's visible
// area and unit, a headless driver to tap and advance, and a check that no picture was missing.
#pragma once

#include <gtest/gtest.h>

#include "engine/platform/headless/headless_driver.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_env.h"
#include "ui/screen_layout.h"

namespace stackvale::test {

class RewardSceneTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
        driver_.step();
        area_ = ScreenLayout::current();
    }
    void TearDown() override {
        EXPECT_TRUE(engine::TextureCache::getInstance()->getMissingPaths().empty());
        engine::TextureCache::getInstance()->removeAllTextures();
        EngineTest::TearDown();
    }
    /// Taps the centre of `node` as a finger would.
    void tapOn(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        driver_.tap(node->convertToWorldSpace({size.width / 2.f, size.height / 2.f}));
    }

    engine::Scene* scene_ = nullptr;
    engine::HeadlessDriver driver_;
    ScreenLayout area_;
};

}  // namespace stackvale::test
