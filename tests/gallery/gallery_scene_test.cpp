/*
 * Launches the gallery app without a display and checks what it draws, how its text field takes
 * typing and how it pauses. The app puts its scene into the shared director, from which the tests
 * fetch the running scene, the draw queue and the frame count. Launching comes first in each test,
 * and frames have to run before the scene is inspected.
 */
#include "gallery/gallery_scene.h"

#include <gtest/gtest.h>

#include "engine/platform/headless/headless_driver.h"
#include "engine/render/render_queue.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text_field.h"
#include "gallery/gallery_app.h"
#include "tests/support/headless_env.h"

namespace {

class GallerySceneTest : public stackvale::test::EngineTest {};

TEST_F(GallerySceneTest, LaunchesAndDrawsItsNodesInsideTheDesignArea) {
    engine::Director* director = engine::Director::getInstance();
    // Set before the launch, so that the app starts with this size.
    director->setFrameSize({540.f, 960.f});
    GalleryApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    // Half a second lets the burst give off particles and the gallery's own finger go down.
    runFrames(30);

    const engine::RenderQueue& queue = director->renderRunningScene();
    ASSERT_FALSE(queue.commands().empty());
    std::size_t texturedTriangles = 0;
    for (const engine::DrawCommand& command : queue.commands()) {
        // Three indices make a triangle; commands without a texture add nothing.
        texturedTriangles += command.texture != nullptr ? command.indexCount / 3 : 0;
    }
    // Five sprites of two triangles each, and the particles of the burst.
    EXPECT_GT(texturedTriangles, 12u);
    for (const engine::Vertex& vertex : queue.vertices()) {
        // The margin of 40 points lets a node near the edge reach slightly outside the design
        // area.
        EXPECT_GE(vertex.position.x, -40.f);
        EXPECT_LE(vertex.position.x, GalleryScene::kDesignWidth + 40.f);
        EXPECT_GE(vertex.position.y, -40.f);
        EXPECT_LE(vertex.position.y, GalleryScene::kDesignHeight + 40.f);
    }

    // One button is held down by the gallery's own finger, one is disabled.
    int highlighted = 0;
    int disabled = 0;
    // Looks at the scene's direct children only; a button nested deeper would not be counted.
    for (engine::Node* child : director->getRunningScene()->getChildren()) {
        if (auto* button = dynamic_cast<engine::Button*>(child)) {
            highlighted += button->isHighlighted() ? 1 : 0;
            disabled += button->isEnabled() ? 0 : 1;
        }
    }
    EXPECT_EQ(highlighted, 1);
    EXPECT_EQ(disabled, 1);
}

TEST_F(GallerySceneTest, TheTextFieldTakesTypingWithABlinkingCursor) {
    GalleryApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    engine::HeadlessDriver driver;
    // One frame brings the launched scene up, so that its children can be searched.
    driver.step();
    engine::TextField* field = nullptr;
    for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren()) {
        // Keeps the first text field found; later ones do not replace it.
        field = field != nullptr ? field : dynamic_cast<engine::TextField*>(child);
    }
    ASSERT_NE(field, nullptr);
    driver.tap(field->convertToWorldSpaceAR({0.f, 0.f}));
    driver.type("Stack");
    EXPECT_EQ(field->getString(), "Stack");
    EXPECT_TRUE(field->isCursorShowing());
    // Exactly one interval is enough to turn the cursor off.
    driver.advance(engine::TextField::kCursorBlinkInterval);
    EXPECT_FALSE(field->isCursorShowing());
}

TEST_F(GallerySceneTest, BackgroundStopsTheFrameLoopAndForegroundRestartsIt) {
    engine::Director* director = engine::Director::getInstance();
    GalleryApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    runFrames(1);
    const auto frames = director->getTotalFrames();
    app.applicationDidEnterBackground();
    runFrames(5);
    // The five frames asked for in the background are not counted.
    EXPECT_EQ(director->getTotalFrames(), frames);
    app.applicationWillEnterForeground();
    runFrames(5);
    // Exactly five more: the frames missed in the background are not made up for.
    EXPECT_EQ(director->getTotalFrames(), frames + 5);
}

}  // namespace
