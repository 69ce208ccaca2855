/*
 * Checks what shapes and clipping groups put into the render queue, by reading the recorded
 * vertices, indices and commands instead of pixels. Shape tests visit a single node directly. The
 * clipping test runs a whole frame through the Director with a headless backend, so that the
 * recorded order and the backend's own counts can both be compared.
 */
#include "engine/render/draw_node.h"

#include <gtest/gtest.h>

#include "engine/render/clipping_node.h"
#include "engine/render/headless_render_backend.h"
#include "engine/render/layer_color.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_env.h"

using engine::CommandKind;
using engine::DrawNode;
using engine::RenderQueue;
using engine::Vec2;

namespace {

class DrawNodeTest : public stackvale::test::EngineTest {
  protected:
    // Visits the node with an identity transform and no scene, into a new queue each time, so
    // nothing from an earlier call is counted.
    static RenderQueue drawn(engine::Node* node) {
        RenderQueue queue;
        node->visit(queue, engine::AffineTransform::identity());
        return queue;
    }
};

TEST_F(DrawNodeTest, LineIsABandOfItsWidthAndDiscsFanAroundTheCentre) {
    DrawNode* node = DrawNode::create();
    node->drawLine({100.f, 0.f}, {100.f, 50.f}, 8.f, {255, 0, 0, 255});
    RenderQueue queue = drawn(node);
    ASSERT_EQ(queue.vertices().size(), 4u);
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& v : queue.vertices()) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
    }
    // The line runs straight up at x = 100 and is 8 wide, so it reaches 4 to each side: 96 to 104.
    // Its four corners make two triangles, hence the six indices.
    EXPECT_FLOAT_EQ(minX, 96.f);
    EXPECT_FLOAT_EQ(maxX, 104.f);
    EXPECT_EQ(queue.indices().size(), 6u);

    // Shapes pile up in the node until cleared; without this the line's four vertices would be
    // counted with the circle's.
    node->clear();
    EXPECT_TRUE(drawn(node).commands().empty());
    node->drawSolidCircle({40.f, 40.f}, 40.f, 360, {255, 255, 255, 255});
    queue = drawn(node);
    EXPECT_EQ(queue.vertices().size(), 360u);
    // All 360 vertices lie on the rim, with none at the centre, so the fan has 360 - 2 = 358
    // triangles.
    EXPECT_EQ(queue.indices().size(), 358u * 3u);
    for (const auto& v : queue.vertices()) {
        ASSERT_NEAR(v.position.distance({40.f, 40.f}), 40.f, 1e-3f);
    }

    // The node's opacity fades its shapes, premultiplied.
    node->setOpacity(51);
    EXPECT_EQ(drawn(node).vertices()[0].color, engine::Color4B(51, 51, 51, 51));
}

TEST_F(DrawNodeTest, ClippingNodeRecordsStencilThenContentAsOneGroup) {
    DrawNode* disc = DrawNode::create();
    disc->drawSolidCircle({4.f, 4.f}, 4.f, 360, {255, 255, 255, 255});
    engine::ClippingNode* clip = engine::ClippingNode::create(disc);
    clip->setContentSize({8.f, 8.f});
    // The disc's centre at (4, 4) in the clipping node thus lands on (104, 204) in the scene,
    // which is checked below.
    clip->setPosition(100.f, 200.f);
    clip->addChild(engine::LayerColor::create({0, 255, 0, 255}, 8.f, 8.f));

    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create({0, 0, 255, 255}, 8.f, 8.f));  // before the group
    scene->addChild(clip);
    engine::HeadlessRenderBackend backend;
    engine::Director::getInstance()->setRenderBackend(&backend);
    engine::Director::getInstance()->runWithScene(scene);
    runFrames(1);
    // The backend is a local, so it is detached before any ASSERT can leave the test early.
    engine::Director::getInstance()->setRenderBackend(nullptr);

    const RenderQueue& queue = engine::Director::getInstance()->getLastRenderQueue();
    const auto& commands = queue.commands();
    ASSERT_EQ(commands.size(), 6u);
    // Commands between StencilBegin and StencilContent draw the mask, and those from there to
    // StencilEnd draw what it cuts. Here that is the disc, then the green layer.
    const CommandKind expected[] = {CommandKind::Triangles, CommandKind::StencilBegin,
                                    CommandKind::Triangles, CommandKind::StencilContent,
                                    CommandKind::Triangles, CommandKind::StencilEnd};
    for (std::size_t i = 0; i < commands.size(); ++i) {
        EXPECT_EQ(commands[i].kind, expected[i]) << i;
    }
    // The stencil is drawn in the clipping node's space, though it is no child of it.
    EXPECT_NEAR(
        queue.vertices()[queue.indices()[commands[2].firstIndex]].position.distance({104.f, 204.f}),
        4.f, 1e-3f);
    // Only the green layer counts as a child; the disc is held apart as the stencil.
    EXPECT_EQ(clip->getChildrenCount(), 1u);
    // One draw call for each Triangles command; the three stencil markers add none.
    EXPECT_EQ(backend.getLastDrawCalls(), 3u);
    EXPECT_EQ(backend.getLastStencilGroups(), 1u);
    // Same texture and blend on both sides of a group marker: still separate batches.
    EXPECT_NE(commands[4].firstIndex, commands[0].firstIndex);
}

}  // namespace
