// What each action does to its node: midway states and exact end states.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_env.h"

using namespace engine;

namespace {

// Fixture whose nodes hang in a running scene, so that runFrames steps their actions as part of
// whole frames.
class IntervalActionsTest : public stackvale::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }

    // Gives each case the same starting state, so that the expected numbers can be worked out by
    // hand. None of the values is zero, which lets the midway checks tell a start read from the
    // node from one taken as zero.
    Node* freshNode() {
        Node* node = Node::create();
        node->setPosition(10.f, 20.f);
        node->setScale(2.f);
        node->setRotation(30.f);
        node->setOpacity(200);
        node->setColor({250, 10, 100});
        scene->addChild(node);
        return node;
    }

    Scene* scene = nullptr;
};

TEST_F(IntervalActionsTest, ActionsReachTheirMidwayAndExactEndStates) {
    // One row per action. The make field is a function, not a ready action, so that each action is
    // built only when its turn comes and serves one node.
    struct Case {
        std::string name;
        std::function<Action*()> make;  // all last 1 s
        std::function<void(Node*)> expectHalfway;
        std::function<void(Node*)> expectEnd;
    };
    // Without easing, a midway value is the start plus half the difference. RotateTo gives 30 +
    // 0.5 * 2872.5 = 1466.25: the angle is neither shortened nor reduced to one turn.
    const Case cases[] = {
        {"MoveTo",
         [] {
             // Neither 0.1 nor 0.7 has an exact float form, and the end check asks for equality,
             // so the last step must land on the target itself, not on a rounded sum of start and
             // difference.
             return MoveTo::create(1.f, {0.1f, 0.7f});
         },
         [](Node* n) { EXPECT_NEAR(n->getPositionX(), 5.05f, 1e-4f); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.1f, 0.7f)); }},
        {"MoveBy",
         [] {
             return MoveBy::create(1.f, {-4.f, 6.f});
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(8.f, 23.f)); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(6.f, 26.f)); }},
        {"ScaleTo", [] { return ScaleTo::create(1.f, 0.5f, 3.f); },
         [](Node* n) { EXPECT_EQ(n->getScaleY(), 2.5f); },
         [](Node* n) {
             EXPECT_EQ(n->getScaleX(), 0.5f);
             EXPECT_EQ(n->getScaleY(), 3.f);
         }},
        {"ScaleBy", [] { return ScaleBy::create(1.f, 1.5f); },
         [](Node* n) { EXPECT_EQ(n->getScale(), 2.5f); },
         [](Node* n) { EXPECT_EQ(n->getScale(), 3.f); }},
        {"RotateTo takes the long way", [] { return RotateTo::create(1.f, 2902.5f); },
         [](Node* n) { EXPECT_NEAR(n->getRotation(), 1466.25f, 1e-3f); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), 2902.5f); }},
        {"RotateBy", [] { return RotateBy::create(1.f, -90.f); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), -15.f); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), -60.f); }},
        {"FadeTo", [] { return FadeTo::create(1.f, 100); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 150); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 100); }},
        {"FadeIn", [] { return FadeIn::create(1.f); }, [](Node*) {},
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"TintTo", [] { return TintTo::create(1.f, 0, 110, 100); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(125, 60, 100)); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(0, 110, 100)); }},
        {"TintBy wraps around", [] { return TintBy::create(1.f, 20, -30, 0); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(4, 251, 100)); },  // 250+10-256, 10-15+256
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(14, 236, 100)); }},
        {"BezierTo",
         [] {
             // Two control points, then the end. At half time a cubic curve weighs start, controls
             // and end 1:3:3:1 over 8, so x = (10 + 30 + 75 + 40) / 8 = 19.375 and y = (20 + 60 -
             // 180 + 20) / 8 = -10.
             return BezierTo::create(1.f, {{10.f, 20.f}, {25.f, -60.f}, {40.f, 20.f}});
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(19.375f, -10.f)); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(40.f, 20.f)); }},
        {"BezierBy",
         [] {
             // These points are offsets from the node's start. Halfway the y offset is 3 * -8.8 /
             // 8 = -3.3.
             return BezierBy::create(1.f, {{0.f, 0.f}, {3.3f, -8.8f}, {6.6f, 0.f}});
         },
         [](Node* n) { EXPECT_NEAR(n->getPositionY(), 20.f - 3.3f, 1e-4f); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(10.f + 6.6f, 20.f)); }},
        {"EaseIn rate 3",
         [] {
             // The ease bends the progress of the action inside it but not its length or end. At
             // half time x is 10 + 0.125 * 80 = 20.
             return EaseIn::create(MoveBy::create(1.f, {80.f, 0.f}), 3.f);
         },
         [](Node* n) { EXPECT_EQ(n->getPositionX(), 20.f); },  // 0.5^3 of the way
         [](Node* n) { EXPECT_EQ(n->getPositionX(), 90.f); }},
        {"EaseOut rate 2",
         [] {
             // Rate 2 means the power 1/2 here: sqrt(0.5) is about 0.707, so x is already near
             // 66.57 at half time.
             return EaseOut::create(MoveBy::create(1.f, {80.f, 0.f}), 2.f);
         },
         [](Node* n) { EXPECT_NEAR(n->getPositionX(), 10.f + 80.f * std::sqrt(0.5f), 1e-4f); },
         [](Node* n) { EXPECT_EQ(n->getPositionX(), 90.f); }},
        {"EaseInOut rate 2", [] { return EaseInOut::create(RotateBy::create(1.f, 2880.f), 2.f); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), 1470.f); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), 2910.f); }},
        {"Spawn lasts as its longest part",
         [] {
             // The move is over after 0.5 s and must then hold x at 12 while the fade goes on from
             // 200 through 100 to 0.
             return Spawn::create(MoveBy::create(0.5f, {2.f, 0.f}), FadeTo::create(1.f, 0));
         },
         [](Node* n) {
             EXPECT_EQ(n->getPositionX(), 12.f);
             EXPECT_EQ(n->getOpacity(), 100);
         },
         [](Node* n) {
             EXPECT_EQ(n->getPositionX(), 12.f);
             EXPECT_EQ(n->getOpacity(), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = freshNode();
        node->runAction(c.make());
        runFrames(1, 0.5f);
        c.expectHalfway(node);
        runFrames(1, 0.5f);
        c.expectEnd(node);
        // At exactly 1 s the action must already be finished and off the node, not one frame
        // later.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

// The second half of the curve mirrors the first. At 0.25 s the progress is 0.5 * (2 * 0.25)^3 =
// 0.0625, and at 0.75 s it is 1 - 0.0625 = 0.9375.
TEST_F(IntervalActionsTest, EaseInOutIsSymmetric) {
    Node* node = freshNode();
    node->setPositionX(0.f);
    node->runAction(EaseInOut::create(MoveTo::create(1.f, {100.f, 20.f}), 3.f));
    runFrames(1, 0.25f);
    EXPECT_EQ(node->getPositionX(), 6.25f);  // 0.5 * 0.5^3
    runFrames(1, 0.5f);
    EXPECT_EQ(node->getPositionX(), 93.75f);
}

// Each round adds 20 to the red left by the round before: 250 + 60 = 310 wraps to 54. Starting
// each round from the first colour would give 14 instead.
TEST_F(IntervalActionsTest, RepeatedTintCyclesThroughTheChannel) {
    Node* node = freshNode();
    node->runAction(RepeatForever::create(TintBy::create(0.1f, 20, 0, 0)));
    runFrames(3, 0.1f);
    EXPECT_EQ(node->getColor().r, (250 + 60) % 256);
}

// Two blinks in 2 s last 1 s each, hidden in the first half and shown in the second. The samples
// keep clear of the changes at each 0.5 s, where rounding could tip the result.
TEST_F(IntervalActionsTest, BlinkHidesThenShowsAndRestoresVisibility) {
    Node* node = freshNode();
    node->runAction(Blink::create(2.f, 2));
    std::vector<bool> seen;
    for (int i = 0; i < 4; ++i) {
        runFrames(1, 0.4f);  // at 0.4, 0.8, 1.2, 1.6 s
        seen.push_back(node->isVisible());
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
    node->setVisible(true);
    Action* cut = node->runAction(Blink::create(2.f, 2));
    runFrames(1, 0.2f);
    EXPECT_FALSE(node->isVisible());
    node->stopAction(cut);
    EXPECT_TRUE(node->isVisible());  // stopped midway, the node does not stay hidden
}

// Only the delays take time, so the node is shown again at 0.1 s and removed at 0.2 s. The frames
// end at 0.05, 0.15 and 0.25 s, clear of both moments.
TEST_F(IntervalActionsTest, ShowHideAndRemoveSelfInASequence) {
    Node* node = freshNode();
    bool ranAfterRemoval = false;
    node->runAction(Sequence::create(Hide::create(), DelayTime::create(0.1f), Show::create(),
                                     DelayTime::create(0.1f), RemoveSelf::create(),
                                     CallFunc::create([&] { ranAfterRemoval = true; })));
    runFrames(1, 0.05f);
    EXPECT_FALSE(node->isVisible());
    runFrames(1, 0.1f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getParent(), scene);
    runFrames(1, 0.1f);
    // The scene is asked, not the node: the test does not retain the node, so its pointer may be
    // stale after the removal.
    EXPECT_TRUE(scene->getChildren().empty());
    EXPECT_FALSE(ranAfterRemoval);  // removal cleans the node up, ending the sequence
}

TEST_F(IntervalActionsTest, AnimateShowsEachFrameForItsDelayAndEndsOnTheLast) {
    // Three small pictures of different sizes, drawn at run time under their frame names.
    const std::vector<std::string> frames = {"anim/wing_0.png", "anim/wing_1.png",
                                             "anim/wing_2.png"};
    for (int i = 0; i < 3; ++i) {
        // Four bytes a pixel, i + 1 pixels wide and 2 high: 8, 16 and 24 bytes.
        const std::vector<uint8_t> pixels(static_cast<std::size_t>(8 * (i + 1)), 255);
        TextureCache::getInstance()->addTexture(
            frames[i], Texture2D::createWithPixels(pixels.data(), i + 1, 2));
    }
    Sprite* bird = Sprite::create(frames[0]);
    scene->addChild(bird);
    Animation* flap = Animation::create(frames, 0.05f);
    EXPECT_FLOAT_EQ(flap->getDuration(), 0.15f);
    bird->runAction(Animate::create(flap));
    std::vector<const Texture2D*> shown;
    // The picture changes at 0.05 and 0.10 s and the animation ends at 0.15 s. Steps of 0.04 s
    // look once into each frame and once past the end, where the last picture has to stay.
    for (int i = 0; i < 4; ++i) {
        runFrames(1, 0.04f);  // 0.04, 0.08, 0.12, 0.16 s: frames 0, 1, 2, then the end
        shown.push_back(bird->getTexture());
    }
    auto* cache = TextureCache::getInstance();
    EXPECT_EQ(shown, (std::vector<const Texture2D*>{
                         cache->getTextureForKey(frames[0]), cache->getTextureForKey(frames[1]),
                         cache->getTextureForKey(frames[2]), cache->getTextureForKey(frames[2])}));
    EXPECT_EQ(bird->getNumberOfRunningActions(), 0u);
    for (const auto& frame : frames) {
        cache->removeTextureForKey(frame);
    }
}

}  // namespace
