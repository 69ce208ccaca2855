/*
 * Checks the helpers that fit a node to a width or height: the two scale helpers change only its
 * scale, the size helper only its content size, and none of them touches a node of zero size.
 */
#include "ui/node_sizing.h"

#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "tests/support/game_scene_test.h"
#include "tests/support/solid_picture.h"

namespace {

class NodeSizingTest : public stackvale::test::GameSceneTest {};

TEST_F(NodeSizingTest, ScalingKeepsTheContentSizeAndResizingKeepsTheProportions) {
    const std::string picture =
        stackvale::test::cacheSolidPicture("test/wide", 200, 50, {0, 0, 255, 255});
    engine::Button* button = engine::Button::create(picture);

    // 100 / 50 = 2 on both axes, so the width drawn grows from 200 to 400.
    scaleToHeight(button, 100.f);
    EXPECT_FLOAT_EQ(button->getScale(), 2.f);
    EXPECT_FLOAT_EQ(button->getScaleY(), 2.f);
    EXPECT_EQ(button->getContentSize(), engine::Size(200.f, 50.f));  // touches still fit it
    EXPECT_FLOAT_EQ(button->getBoundingBox().size.width, 400.f);

    // Worked out from the content size, not the current scale of 2: 50 / 200 = 0.25.
    scaleToWidth(button, 50.f);
    EXPECT_FLOAT_EQ(button->getScaleX(), 0.25f);
    EXPECT_FLOAT_EQ(button->getScaleY(), 0.25f);

    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setScale(3.f);
    // The height follows the width: 50 * 160 / 200 = 40.
    sizeToWidth(sprite, 160.f);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(160.f, 40.f));
    EXPECT_FLOAT_EQ(sprite->getScale(), 3.f);
}

TEST_F(NodeSizingTest, ANodeWithoutASizeIsLeftAsItIs) {
    // With no size there is no ratio to work out; dividing by zero would spoil the scale.
    engine::Sprite* empty = engine::Sprite::create();
    scaleToHeight(empty, 100.f);
    scaleToWidth(empty, 100.f);
    sizeToWidth(empty, 100.f);
    EXPECT_EQ(empty->getScale(), 1.f);
    EXPECT_EQ(empty->getContentSize(), engine::Size());
}

}  // namespace
