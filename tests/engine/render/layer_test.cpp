/*
 * Checks the vertices that plain and gradient layers record, and when an opaque layer lets the
 * queue forget what came before it. Layers are visited straight into a queue, without running a
 * frame. Each one adds four vertices, in the order bottom left, bottom right, top left, top right,
 * and the tests read corners by that index. Colours are recorded premultiplied, so expected values
 * have alpha already worked in. The Director supplies the design size and the visible area that
 * the layers are measured against.
 */
#include <gtest/gtest.h>

#include "engine/render/layer_color.h"
#include "engine/render/layer_gradient.h"
#include "engine/scene/director.h"
#include "tests/support/headless_env.h"

using engine::Color4B;
using engine::LayerColor;
using engine::LayerGradient;
using engine::RenderQueue;

namespace {

class LayerTest : public stackvale::test::EngineTest {
  protected:
    // Gives back a queue holding this one node's output, so vertex 0 is the node's own first
    // corner.
    static RenderQueue drawn(engine::Node* node) {
        RenderQueue queue;
        node->visit(queue, engine::AffineTransform::identity());
        return queue;
    }
};

TEST_F(LayerTest, ColourLayerFillsTheWindowFromItsOriginWithPremultipliedColour) {
    // Set before the layer is created, because a layer created without a size takes the design
    // size.
    engine::Director::getInstance()->setDesignResolutionSize(720.f, 1280.f);
    LayerColor* layer = LayerColor::create({255, 0, 0, 128});
    EXPECT_EQ(layer->getContentSize(), engine::Size(720.f, 1280.f));
    EXPECT_EQ(layer->getAnchorPoint(), engine::Vec2(0.f, 0.f));
    layer->setPosition(10.f, 20.f);
    const RenderQueue queue = drawn(layer);
    ASSERT_EQ(queue.vertices().size(), 4u);
    EXPECT_EQ(queue.vertices()[0].position, engine::Vec2(10.f, 20.f));
    // The far corner is the position plus the size: 10 + 720 and 20 + 1280.
    EXPECT_EQ(queue.vertices()[3].position, engine::Vec2(730.f, 1300.f));
    // Red is scaled by alpha, 255 * 128 / 255 = 128, and alpha itself stays 128.
    EXPECT_EQ(queue.vertices()[0].color, Color4B(128, 0, 0, 128));
    EXPECT_EQ(queue.commands()[0].texture, nullptr);
    // The Director is one shared instance, so the 720 by 1280 set above would otherwise still hold
    // for code that runs later.
    engine::Director::getInstance()->setDesignResolutionSize(1080.f, 1920.f);

    // A fully transparent holder layer draws nothing; fading a solid one in draws it again.
    LayerColor* holder = LayerColor::create({0, 0, 0, 0}, 50.f, 50.f);
    EXPECT_TRUE(drawn(holder).commands().empty());
    // Raising the opacity is enough to bring the layer back, so the zero alpha given at creation
    // does not linger as a separate factor.
    holder->setOpacity(255);
    EXPECT_EQ(drawn(holder).commands().size(), 1u);
}

TEST_F(LayerTest, GradientRunsAlongItsDirectionFromStartToEnd) {
    const Color4B top(20, 19, 77, 255);
    const Color4B bottom(10, 9, 30, 255);
    struct Case {
        // Points from the start colour towards the end colour, with y going up: (0, -1) starts at
        // the top and ends at the bottom.
        engine::Vec2 direction;
        Color4B bottomLeft, bottomRight, topLeft, topRight;
    };
    const Case cases[] = {
        {{0.f, -1.f}, bottom, bottom, top, top},  // the default: start at the top
        {{0.f, 1.f}, top, top, bottom, bottom},
        {{1.f, 0.f}, top, bottom, top, bottom},
    };
    for (const Case& c : cases) {
        LayerGradient* layer = LayerGradient::create(top, bottom, c.direction);
        layer->setContentSize({100.f, 300.f});
        const RenderQueue queue = drawn(layer);
        ASSERT_EQ(queue.vertices().size(), 4u);
        EXPECT_EQ(queue.vertices()[0].color, c.bottomLeft);
        EXPECT_EQ(queue.vertices()[1].color, c.bottomRight);
        EXPECT_EQ(queue.vertices()[2].color, c.topLeft);
        EXPECT_EQ(queue.vertices()[3].color, c.topRight);
    }
    LayerGradient* byDefault = LayerGradient::create(top, bottom);
    EXPECT_EQ(byDefault->getVector(), engine::Vec2(0.f, -1.f));

    // Alpha at each end is honoured, and the node's opacity fades both.
    LayerGradient* fading = LayerGradient::create({255, 255, 255, 255}, {255, 255, 255, 0});
    fading->setContentSize({10.f, 10.f});
    fading->setOpacity(128);
    const RenderQueue queue = drawn(fading);
    // The default direction puts the start at the top, so the opaque white end is vertex 2, and
    // opacity 128 turns all four channels to 128.
    EXPECT_EQ(queue.vertices()[2].color, Color4B(128, 128, 128, 128));
    // The end colour is white with alpha 0, and premultiplying takes its colour channels to 0 as
    // well.
    EXPECT_EQ(queue.vertices()[0].color, Color4B(0, 0, 0, 0));
}

}  // namespace

// Records a red layer, a cover and a blue layer into one queue, and tells from what is left
// whether the cover made the queue drop the red one.
TEST_F(LayerTest, AnOpaqueLayerOverTheWholeViewHidesWhatWasDrawnBeforeIt) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size view = director->getVisibleSize();
    const struct {
        const char* name;
        Color4B color;
        float margin;  ///< how far past the view on every side (negative: short of it)
        // The clip used is exactly the visible area, so the cover still fills all that can be
        // seen. Being inside a clip is by itself enough to keep the earlier drawing.
        bool clipped;
        bool hides;
    } cases[] = {
        {"opaque over all", {10, 20, 30, 255}, 0.f, false, true},
        {"opaque and larger", {10, 20, 30, 255}, 50.f, false, true},
        {"translucent", {10, 20, 30, 254}, 0.f, false, false},
        {"short of an edge", {10, 20, 30, 255}, -1.f, false, false},
        {"inside a clip", {10, 20, 30, 255}, 0.f, true, false},
    };
    for (const auto& c : cases) {
        engine::Node* root = engine::Node::create();
        auto* below = LayerColor::create({255, 0, 0, 255}, 10.f, 10.f);
        // Only the lowest layer goes under the root. The other two are visited on their own, so
        // that a clip can be opened between them and the first.
        root->addChild(below);
        auto* cover =
            LayerColor::create(c.color, view.width + 2.f * c.margin, view.height + 2.f * c.margin);
        // Moving the origin out by the margin, with the size grown by twice as much, spreads the
        // cover evenly on all sides. A margin of -1 leaves a rim one unit wide uncovered.
        cover->setPosition(origin - engine::Vec2(c.margin, c.margin));
        auto* above = LayerColor::create({0, 0, 255, 255}, 10.f, 10.f);
        RenderQueue queue;
        root->visit(queue, engine::AffineTransform::identity());
        if (c.clipped) {
            queue.pushClipRect(engine::Rect(origin, view));
        }
        cover->visit(queue, engine::AffineTransform::identity());
        above->visit(queue, engine::AffineTransform::identity());
        if (c.clipped) {
            queue.popClipRect();
        }
        // What is on top is always drawn; what is below only when it could show.
        ASSERT_FALSE(queue.vertices().empty()) << c.name;
        EXPECT_EQ(queue.vertices().back().color, Color4B(0, 0, 255, 255)) << c.name;
        // Three layers of four vertices make 12, and 8 remain once the red one is dropped.
        EXPECT_EQ(queue.vertices().size(), c.hides ? 8u : 12u) << c.name;
        // Compares two truths: the first vertex is red exactly when the cover hides nothing.
        // Otherwise the queue begins with the cover itself.
        EXPECT_EQ(queue.vertices().front().color == Color4B(255, 0, 0, 255), !c.hides) << c.name;
    }
}
