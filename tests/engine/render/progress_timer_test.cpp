/*
 * Checks which part of a picture a ProgressTimer shows at a given percentage, first as an outline
 * in fractions of the picture and last as the quad it queues for drawing. Every test starts with a
 * new timer around a 40 × 10 white picture, radial until the test sets another type. Bar outlines
 * are compared by two opposite corners. Radial ones are judged by their area and by which side of
 * the centre their points lie on, which works whatever the number of points.
 */
#include "engine/render/progress_timer.h"

#include <gtest/gtest.h>

#include "engine/render/texture_cache.h"
#include "test_pictures.h"
#include "tests/support/headless_env.h"

using engine::ProgressTimer;
using engine::Vec2;

namespace {

/// Shoelace area of a polygon.
float area(const ProgressTimer::Outline& points) {
    // The cross products of the edges add up to twice the signed area. The modulo joins the last
    // point to the first, and std::abs makes the winding irrelevant. An empty outline gives 0.
    float twice = 0.f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2& a = points[i];
        const Vec2& b = points[(i + 1) % points.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2.f;
}

class ProgressTimerTest : public stackvale::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        const std::string path = stackvale::test::writeSolidPicture(writableDir_, "bar.png", 40, 10,
                                                                    {255, 255, 255, 255});
        timer_ = ProgressTimer::create(engine::Sprite::create(path));
    }
    void TearDown() override {
        // The cache is shared by the whole process, so the picture would otherwise stay in it for
        // later tests.
        engine::TextureCache::getInstance()->removeAllTextures();
        EngineTest::TearDown();
    }
    ProgressTimer* timer_ = nullptr;
};

TEST_F(ProgressTimerTest, BarGrowsFromItsMidpointAlongItsChangeRate) {
    ASSERT_NE(timer_, nullptr);
    EXPECT_EQ(timer_->getContentSize(), engine::Size(40.f, 10.f));
    timer_->setType(ProgressTimer::Type::BAR);
    struct Case {
        Vec2 midpoint, rate;
        float percentage;
        // Expected edges as fractions of the picture, with y pointing up.
        float left, right, bottom, top;
    };
    // With the midpoint at 0.5, 50 % is a width of 0.5 spread evenly, so 0.25 to 0.75. With the
    // midpoint at 1 the same width lies wholly to its left, 0.5 to 1. An axis whose rate is 0
    // keeps its full extent.
    const Case cases[] = {
        {{0.f, 0.f}, {1.f, 0.f}, 0.f, 0.f, 0.f, 0.f, 0.f},    // nothing at 0 %
        {{0.f, 0.f}, {1.f, 0.f}, 50.f, 0.f, 0.5f, 0.f, 1.f},  // from the left
        {{0.f, 0.f}, {1.f, 0.f}, 100.f, 0.f, 1.f, 0.f, 1.f},
        {{0.f, 0.f}, {0.f, 1.f}, 50.f, 0.f, 1.f, 0.f, 0.5f},       // upwards
        {{0.5f, 0.5f}, {1.f, 0.f}, 50.f, 0.25f, 0.75f, 0.f, 1.f},  // from the middle
        {{1.f, 0.f}, {1.f, 0.f}, 50.f, 0.5f, 1.f, 0.f, 1.f},       // from the right
    };
    for (const Case& c : cases) {
        timer_->setMidpoint(c.midpoint);
        timer_->setBarChangeRate(c.rate);
        timer_->setPercentage(c.percentage);
        const ProgressTimer::Outline outline = timer_->visibleOutline();
        // Equal edges mark the row with nothing to show, which has no corners to index.
        if (c.right == c.left) {
            EXPECT_TRUE(outline.empty());
            continue;
        }
        // Corners 0 and 2 are diagonal opposites, bottom left and top right, so the two of them
        // fix the whole rectangle.
        ASSERT_EQ(outline.size(), 4u);
        EXPECT_FLOAT_EQ(outline[0].x, c.left);
        EXPECT_FLOAT_EQ(outline[2].x, c.right);
        EXPECT_FLOAT_EQ(outline[0].y, c.bottom);
        EXPECT_FLOAT_EQ(outline[2].y, c.top);
    }
    // Values above 100 are clamped.
    timer_->setPercentage(250.f);
    EXPECT_EQ(timer_->getPercentage(), 100.f);
}

TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelveOClock) {
    EXPECT_EQ(timer_->getType(), ProgressTimer::Type::RADIAL);
    timer_->setPercentage(0.f);
    EXPECT_TRUE(timer_->visibleOutline().empty());

    // The sweep goes from the top middle to the right middle, covering x and y from 0.5 to 1: an
    // area of 0.25. The tolerance admits points lying on the centre lines.
    timer_->setPercentage(25.f);  // the top-right quarter
    ProgressTimer::Outline outline = timer_->visibleOutline();
    EXPECT_NEAR(area(outline), 0.25f, 1e-4f);
    for (const Vec2& p : outline) {
        EXPECT_GE(p.x, 0.5f - 1e-5f);
        EXPECT_GE(p.y, 0.5f - 1e-5f);
    }

    timer_->setPercentage(50.f);  // the right half
    outline = timer_->visibleOutline();
    EXPECT_NEAR(area(outline), 0.5f, 1e-4f);
    for (const Vec2& p : outline) {
        EXPECT_GE(p.x, 0.5f - 1e-5f);
    }

    timer_->setPercentage(100.f);
    EXPECT_NEAR(area(timer_->visibleOutline()), 1.f, 1e-4f);

    timer_->setReverseDirection(true);  // anticlockwise: the left half
    timer_->setPercentage(50.f);
    for (const Vec2& p : timer_->visibleOutline()) {
        EXPECT_LE(p.x, 0.5f + 1e-5f);
    }
}

TEST_F(ProgressTimerTest, DrawsTheVisiblePartWithMatchingTextureCoordinates) {
    timer_->setType(ProgressTimer::Type::BAR);
    timer_->setMidpoint({0.f, 0.f});
    timer_->setBarChangeRate({1.f, 0.f});
    timer_->setPercentage(50.f);
    // With the anchor in the corner the picture starts at the origin, so half of its 40 points
    // ends at x = 20.
    timer_->setAnchorPoint({0.f, 0.f});
    engine::RenderQueue queue;
    timer_->visit(queue, engine::AffineTransform::identity());
    ASSERT_EQ(queue.vertices().size(), 4u);
    ASSERT_EQ(queue.commands().size(), 1u);
    EXPECT_EQ(queue.commands()[0].texture, timer_->getSprite()->getTexture());
    // The vertices follow the outline, so index 2 is the top right corner here, while in a
    // sprite's quad it is the top left. Its v is 0 because texture rows run downwards.
    const auto& right = queue.vertices()[2];
    EXPECT_FLOAT_EQ(right.position.x, 20.f);
    EXPECT_FLOAT_EQ(right.position.y, 10.f);
    EXPECT_FLOAT_EQ(right.u, 0.5f);
    EXPECT_FLOAT_EQ(right.v, 0.f);
}

}  // namespace
