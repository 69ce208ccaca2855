/*
 * Checks the vertices, texture coordinates and batches that sprites put into a RenderQueue,
 * without looking at a screen. A test builds one sprite or a small tree, visits it with the
 * identity transform and reads the queue back, so the positions are those of the root's parent
 * space. Pictures are written to the test's own folder and loaded through the shared TextureCache.
 * That cache and the director's content scale outlast a test, so TearDown resets both.
 */
#include "engine/render/sprite.h"

#include <gtest/gtest.h>

#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "test_pictures.h"
#include "tests/support/headless_env.h"

using engine::BlendFunc;
using engine::Color4B;
using engine::RenderQueue;
using engine::Sprite;
using engine::Texture2D;
using engine::Vec2;

namespace {

class SpriteTest : public stackvale::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        picture_ =
            stackvale::test::writeSolidPicture(writableDir_, "s.png", 40, 20, {255, 255, 255, 255});
    }
    void TearDown() override {
        // A scale left by one test would change the size in points of the pictures in the next.
        engine::Director::getInstance()->setContentScaleFactor(1.f);
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::TextureCache::getInstance()->clearMissingPaths();
        EngineTest::TearDown();
    }
    static RenderQueue drawn(Sprite* sprite) {
        RenderQueue queue;
        sprite->visit(queue, engine::AffineTransform::identity());
        return queue;
    }
    std::string picture_;
};

// Positions get a wider tolerance than texture coordinates because they are in points, with values
// up to 120 here, while u and v run from 0 to 1.
void expectVertex(const engine::Vertex& v, Vec2 position, float u, float vv) {
    EXPECT_NEAR(v.position.x, position.x, 1e-3f);
    EXPECT_NEAR(v.position.y, position.y, 1e-3f);
    EXPECT_NEAR(v.u, u, 1e-5f);
    EXPECT_NEAR(v.v, vv, 1e-5f);
}

TEST_F(SpriteTest, QuadCornersFollowAnchorAndTextureRunsTopDown) {
    Sprite* sprite = Sprite::create(picture_);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(40.f, 20.f));
    // The anchor is the centre by default, so a 40 × 20 sprite at (100, 50) spans 80 to 120 across
    // and 40 to 60 up.
    sprite->setPosition(100.f, 50.f);
    const RenderQueue queue = drawn(sprite);
    ASSERT_EQ(queue.commands().size(), 1u);
    EXPECT_EQ(queue.commands()[0].texture, sprite->getTexture());
    EXPECT_EQ(queue.commands()[0].blend, BlendFunc::alphaPremultiplied());
    ASSERT_EQ(queue.vertices().size(), 4u);
    expectVertex(queue.vertices()[0], {80.f, 40.f}, 0.f, 1.f);  // bottom left: last picture row
    expectVertex(queue.vertices()[1], {120.f, 40.f}, 1.f, 1.f);
    expectVertex(queue.vertices()[2], {80.f, 60.f}, 0.f, 0.f);
    expectVertex(queue.vertices()[3], {120.f, 60.f}, 1.f, 0.f);
}

TEST_F(SpriteTest, FlipsSwapTextureCoordinatesAndContentSizeStretches) {
    Sprite* sprite = Sprite::create(picture_);
    sprite->setAnchorPoint({0.f, 0.f});
    // The size differs from the picture's 40 × 20, and the whole picture is stretched over it: the
    // coordinates still run from 0 to 1.
    sprite->setContentSize({10.f, 10.f});
    sprite->setFlippedX(true);
    sprite->setFlippedY(true);
    const RenderQueue queue = drawn(sprite);
    ASSERT_EQ(queue.vertices().size(), 4u);
    // Flipping leaves the positions alone. The bottom left corner, normally (0, 1), gets u = 1
    // from the X flip and v = 0 from the Y flip.
    expectVertex(queue.vertices()[0], {0.f, 0.f}, 1.f, 0.f);
    expectVertex(queue.vertices()[3], {10.f, 10.f}, 0.f, 1.f);
}

TEST_F(SpriteTest, TextureRectSelectsPartAndHonoursContentScale) {
    engine::Director::getInstance()->setContentScaleFactor(2.f);
    // The rectangle is in points, counted from the picture's top left. At two pixels a point, x
    // from 5 to 15 is pixels 10 to 30 of 40, and a height of 5 is 10 pixels of 20.
    Sprite* sprite = Sprite::create(picture_, engine::Rect(5.f, 0.f, 10.f, 5.f));
    EXPECT_EQ(sprite->getContentSize(), engine::Size(10.f, 5.f));
    // The argument is a corner of the sprite with y up, so (0, 1) is its top left and (1, 0) its
    // bottom right.
    EXPECT_NEAR(sprite->textureCoordsAt({0.f, 1.f}).x, 10.f / 40.f, 1e-5f);
    EXPECT_NEAR(sprite->textureCoordsAt({1.f, 0.f}).x, 30.f / 40.f, 1e-5f);
    EXPECT_NEAR(sprite->textureCoordsAt({1.f, 0.f}).y, 10.f / 20.f, 1e-5f);

    Sprite* whole = Sprite::create(picture_);
    EXPECT_EQ(whole->getContentSize(), engine::Size(20.f, 10.f));
}

// Points to pixels and back rounds: at the game's largest picture scale an 800-pixel edge came
// out a hair past 1, and the renderer then dropped every draw of the frame.
TEST_F(SpriteTest, TextureCoordinatesStayWithinThePictureAtAnyContentScale) {
    const std::string wide =
        stackvale::test::writeSolidPicture(writableDir_, "wide.png", 800, 1200, {0, 0, 0, 255});
    // Dividing by most of these scales is inexact: 800 / 3 is 266.67 points and has no exact
    // float. The scale of 1 is the plain case beside them.
    for (const float scale : {2048.f / 480.f, 1024.f / 480.f, 3.f, 1.f}) {
        SCOPED_TRACE(scale);
        engine::Director::getInstance()->setContentScaleFactor(scale);
        // Emptying the cache makes each round load the picture again under its own scale.
        engine::TextureCache::getInstance()->removeAllTextures();
        Sprite* sprite = Sprite::create(wide);
        ASSERT_NE(sprite, nullptr);
        for (const Vec2 corner : {Vec2(0.f, 0.f), Vec2(1.f, 0.f), Vec2(0.f, 1.f), Vec2(1.f, 1.f)}) {
            const Vec2 uv = sprite->textureCoordsAt(corner);
            // The bounds have no tolerance on purpose, since even the smallest overshoot counts.
            // Only the comparison with the ideal corner allows for rounding.
            EXPECT_GE(uv.x, 0.f);
            EXPECT_LE(uv.x, 1.f);
            EXPECT_GE(uv.y, 0.f);
            EXPECT_LE(uv.y, 1.f);
            EXPECT_NEAR(uv.x, corner.x, 1e-5f);
            EXPECT_NEAR(uv.y, 1.f - corner.y, 1e-5f);
        }
    }
}

TEST_F(SpriteTest, ColourAndCascadedOpacityTintPremultipliedVertices) {
    // The parent has no texture and adds no vertices, so the four in the queue are the child's.
    Sprite* parent = Sprite::create();
    Sprite* sprite = Sprite::create(picture_);
    parent->addChild(sprite);
    parent->setOpacity(128);
    sprite->setColor({255, 100, 0});
    const RenderQueue queue = drawn(parent);
    ASSERT_EQ(queue.vertices().size(), 4u) << "an empty sprite draws nothing";
    // Opacity 128 comes from the parent and scales each channel: 255 stays at 128, 100 × 128 / 255
    // is 50 and 0 remains 0.
    EXPECT_EQ(queue.vertices()[0].color, Color4B(128, 50, 0, 128));
}

TEST_F(SpriteTest, SettingAnotherPictureResizesAndMissingOnesAreReported) {
    Sprite* sprite = Sprite::create(picture_);
    // A size set by hand does not outlive a change of picture: the sprite takes the new picture's
    // 7 × 9.
    sprite->setContentSize({5.f, 5.f});
    sprite->setTexture(
        stackvale::test::writeSolidPicture(writableDir_, "t.png", 7, 9, {0, 0, 0, 255}));
    EXPECT_EQ(sprite->getContentSize(), engine::Size(7.f, 9.f));

    // A picture that cannot be found still yields a sprite, one without a texture that draws
    // nothing. Callers get no null, and the path is noted in the cache instead.
    Sprite* missing = Sprite::create(writableDir_ + "absent.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getTexture(), nullptr);
    EXPECT_TRUE(drawn(missing).commands().empty());
    EXPECT_EQ(engine::TextureCache::getInstance()->getMissingPaths().size(), 1u);
}

TEST_F(SpriteTest, ConsecutiveSpritesOfOneTextureShareOneBatch) {
    Sprite* root = Sprite::create();
    Texture2D* texture = engine::TextureCache::getInstance()->addImage(picture_);
    for (int i = 0; i < 3; ++i) {
        root->addChild(Sprite::createWithTexture(texture));
    }
    // The same texture with another blend function has to break the batch.
    Sprite* screen = Sprite::createWithTexture(texture);
    screen->setBlendFunc(BlendFunc::screen());
    root->addChild(screen);
    root->addChild(Sprite::createWithTexture(texture));
    const RenderQueue queue = drawn(root);
    // Three quads of six indices merge into 18, the screen sprite stands alone, and the last one
    // starts a third batch. It cannot join the first, because it would then be drawn before the
    // screen sprite.
    ASSERT_EQ(queue.commands().size(), 3u);
    EXPECT_EQ(queue.commands()[0].indexCount, 18u);
    EXPECT_EQ(queue.commands()[1].blend, BlendFunc::screen());
    EXPECT_EQ(queue.commands()[2].indexCount, 6u);
}

}  // namespace
