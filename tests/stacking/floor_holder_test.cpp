/*
 * Checks the clamp that carries floors: how its picture is put together, how fast it should
 * travel, how its hands grip and release, and who keeps its sprites alive. The fixture hangs one
 * holder in the scene, and tests hand it floors with putFloor and take them away with dropFloor,
 * reading the public sprites and numbers in between. The speed tests need no clock, since
 * resetSpeed and incrementSpeed change the velocity at once; the gear and the release are actions
 * and move with the driver. The last two tests build a second holder to control its lifetime
 * themselves.
 */
#include "stacking/floor_holder.h"

#include <gtest/gtest.h>

#include <memory>

#include "catalogue/catalogue.h"
#include "engine/actions/actions.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/support/game_scene_test.h"

namespace {

using engine::Size;
using engine::Vec2;

// A unit that does not match the pictures' own density, so the crane must scale its parts.
constexpr float kUnit = 45.f;
const Size kArea(800.f, 1400.f);
const std::string kGround = "tower_3/block_ground.png";

// Reads a picture's unscaled size from a fresh sprite, which gives the layout checks a reference
// apart from the holder. The path must load, because the sprite is used at once.
Size naturalSize(const std::string& path) {
    return engine::Sprite::create(path)->getContentSize();
}

// Sizes come from several float multiplications, so they are compared within a thousandth instead
// of exactly.
void expectSize(const Size& actual, const Size& expected) {
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

void expectPoint(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

class FloorHolderTest : public stackvale::test::GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        crane_ = std::make_unique<FloorHolder>(kUnit, Size(9 * kUnit, 5 * kUnit), kArea, kGround);
        scene_->addChild(crane_->getSprite(), 1);
        crane_->setPosition({400.f, 1200.f});
    }
    void TearDown() override {
        crane_.reset();
        GameSceneTest::TearDown();
    }

    std::unique_ptr<FloorHolder> crane_;
};

TEST_F(FloorHolderTest, BodyIsEightUnitsWideWithRopeGearAndHandsPlacedOnIt) {
    const Size natural = naturalSize("clamp/clamp_body.png");
    // The one scale all parts share: the body is stretched to 8 units, 360 wide here, and the
    // parts' sizes are derived from the same factor.
    const float s = 8 * kUnit / natural.width;
    // With a scale of 1 an unscaled part would pass too, so the test stops if the unit ever
    // matches the picture.
    ASSERT_NE(s, 1.f);
    const float bodyWidth = 8 * kUnit;
    const float bodyHeight = 8 * kUnit * 0.4147695724597446f;

    expectSize(crane_->getContentSize(), {bodyWidth, bodyHeight});
    EXPECT_EQ(crane_->getSprite()->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(crane_->getPosition(), Vec2(400.f, 1200.f));
    EXPECT_EQ(crane_->getSprite()->getParent(), scene_);

    // What is expected of one hanging part. The picture serves as its key, since the children are
    // found by texture.
    struct Part {
        const char* picture;
        Size size;
        Vec2 anchor;
        Vec2 position;
    };
    const Size leftNatural = naturalSize("clamp/clamp_hand_left.png");
    const Size rightNatural = naturalSize("clamp/clamp_hand_right.png");
    const Size gearNatural = naturalSize("clamp/clamp_gear.png");
    const Size ropeNatural = naturalSize("clamp/clamp_rope.png");
    // The hands hang by their inner top corners, mirrored about the body's middle. Gear and rope
    // are 2.5 times larger than the common scale gives and share the point at the middle of the
    // body's top edge. The rope keeps that factor for its width alone; its length is half the
    // area's height, 700 here.
    const Part parts[] = {
        {"clamp/clamp_hand_left.png",
         leftNatural * s,
         {1.f, 1.f},
         {2.5f * s * kUnit, 2.5f * s * kUnit}},
        {"clamp/clamp_hand_right.png",
         rightNatural * s,
         {0.f, 1.f},
         {bodyWidth - 2.5f * s * kUnit, 2.5f * s * kUnit}},
        {"clamp/clamp_gear.png",
         gearNatural * (s * 2.5f),
         {0.5f, 0.5f},
         {bodyWidth / 2, bodyHeight}},
        {"clamp/clamp_rope.png",
         {ropeNatural.width * s * 2.5f, kArea.height / 2},
         {0.5f, 0.f},
         {bodyWidth / 2, bodyHeight}},
    };
    // Every part hangs behind the body and nothing else is on it: no floor yet.
    ASSERT_EQ(crane_->getSprite()->getChildrenCount(), 4u);
    for (const Part& part : parts) {
        SCOPED_TRACE(part.picture);
        const engine::Sprite* found = nullptr;
        for (engine::Node* child : crane_->getSprite()->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite != nullptr &&
                sprite->getTexture() ==
                    engine::TextureCache::getInstance()->addImage(part.picture)) {
                found = sprite;
            }
        }
        ASSERT_NE(found, nullptr);
        expectSize(found->getContentSize(), part.size);
        EXPECT_EQ(found->getAnchorPoint(), part.anchor);
        expectPoint(found->getPosition(), part.position);
        EXPECT_EQ(found->getLocalZOrder(), -1);
    }
    EXPECT_EQ(crane_->leftHand->getTexture(),
              engine::TextureCache::getInstance()->addImage("clamp/clamp_hand_left.png"));
    EXPECT_EQ(crane_->rightHand->getTexture(),
              engine::TextureCache::getInstance()->addImage("clamp/clamp_hand_right.png"));
    EXPECT_EQ(crane_->gear->getTexture(),
              engine::TextureCache::getInstance()->addImage("clamp/clamp_gear.png"));

    EXPECT_FALSE(crane_->isOnCarrying());
    EXPECT_EQ(crane_->floorSprite, nullptr);
    // The path given at construction is stored although no floor sprite exists yet, so a set path
    // does not mean that a floor is held.
    EXPECT_EQ(crane_->floorSpritePath, kGround);
    // The velocity stays 0 until resetSpeed picks a level.
    EXPECT_EQ(crane_->velocity, 0.f);
}

TEST_F(FloorHolderTest, GearTurnsAQuarterTurnEverySecondForever) {
    driver_.advance(1.0);
    EXPECT_NEAR(crane_->gear->getRotation(), 90.f, 1e-3f);
    driver_.advance(9.0);
    // Ten seconds give 10 * 90 = 900 degrees: the angle keeps growing and is not wrapped at 360.
    EXPECT_NEAR(crane_->gear->getRotation(), 900.f, 1e-2f);
}

TEST_F(FloorHolderTest, SweepTimeFallsInEqualStepsAndNeverReachesHalfASecond) {
    struct Case {
        int level;
        int speedUps;
        double sweepStep;
        double currentSweep;  // the sweep time the velocity follows
    };
    // A step is taken only while the result stays above 0.5 s. On level 0, 29 steps leave 2.5 -
    // 29/15 = 0.567 s; the 30th would give exactly 0.5 s and is refused. The pairs 44 and 45, 74
    // and 75, 149 and 150 check the same border on levels 2, 3 and 4.
    const Case cases[] = {
        {0, 0, 1.0 / 15, 2.5},
        {0, 20, 1.0 / 15, 2.5 - 20.0 / 15},  // 1.1666 s
        {0, 29, 1.0 / 15, 2.5 - 29.0 / 15},
        {0, 30, 1.0 / 15, 2.5 - 29.0 / 15},  // the step to 0.5 s is not taken
        {1, 10, 1.0 / 15, 2.5 - 10.0 / 15},
        {2, 44, 1.0 / 30, 2.0 - 44.0 / 30},
        {2, 45, 1.0 / 30, 2.0 - 44.0 / 30},
        {3, 74, 1.0 / 50, 0.52},
        {3, 75, 1.0 / 50, 0.52},
        {3, 90, 1.0 / 50, 0.52},
        {4, 1, 0.01, 1.99},
        {4, 100, 0.01, 1.0},
        {4, 149, 0.01, 0.51},
        {4, 150, 0.01, 0.51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "level " << c.level << ", " << c.speedUps << " speed-ups");
        crane_->resetSpeed(c.level);
        EXPECT_FLOAT_EQ(crane_->sweepTime, levelSweepTimes[c.level]);
        EXPECT_NEAR(crane_->sweepStep, c.sweepStep, 1e-7);
        EXPECT_EQ(crane_->speedUps, 0);
        // The velocity crosses the area's width in one sweep time: 800 / 2.5 = 320 per second on
        // level 0.
        EXPECT_FLOAT_EQ(crane_->velocity, kArea.width / levelSweepTimes[c.level]);
        for (int i = 0; i < c.speedUps; ++i) {
            crane_->incrementSpeed();
        }
        // Speed-ups go on being counted after the sweep time has stopped falling, so this count
        // cannot be used to work out the velocity.
        EXPECT_EQ(crane_->speedUps, c.speedUps);
        EXPECT_NEAR(crane_->velocity, kArea.width / c.currentSweep, 1e-2);
    }
}

TEST_F(FloorHolderTest, ResetSpeedStartsTheNewLevelAfresh) {
    crane_->resetSpeed(0);
    for (int i = 0; i < 25; ++i) {
        crane_->incrementSpeed();
    }
    crane_->resetSpeed(2);
    crane_->incrementSpeed();
    EXPECT_EQ(crane_->speedUps, 1);
    // One step from level 2's own 2.0 s, about 1.967 s, gives a velocity near 407. Nothing of the
    // 25 earlier steps or of level 0's larger step may remain.
    EXPECT_NEAR(crane_->velocity, kArea.width / (2.0 - 1.0 / 30), 1e-2);
}

TEST_F(FloorHolderTest, HandsGripNarrowerFloorsTighter) {
    struct Case {
        int widthUnits;
        float grip;
    };
    // The grip is 10 degrees for a floor 8 units wide and 10 more for each unit less, so 5 units
    // give 40.
    const Case cases[] = {{8, 10.f}, {7, 20.f}, {6, 30.f}, {5, 40.f}, {4, 50.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widthUnits);
        const Size floor(c.widthUnits * kUnit, 4 * kUnit);
        const std::string path = towerBlockPath(2, 8 - c.widthUnits);
        crane_->putFloor(floor, path);
        // The hands are read without advancing the driver: putFloor must set the angles directly
        // and not through an action.
        EXPECT_NEAR(crane_->leftHand->getRotation(), -c.grip, 1e-3f);
        EXPECT_NEAR(crane_->rightHand->getRotation(), c.grip, 1e-3f);

        EXPECT_TRUE(crane_->isOnCarrying());
        EXPECT_EQ(crane_->floorSize, floor);
        EXPECT_EQ(crane_->floorSpritePath, path);
        engine::Sprite* shown = crane_->floorSprite;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getParent(), crane_->getSprite());
        EXPECT_EQ(shown->getTexture(), engine::TextureCache::getInstance()->addImage(path));
        EXPECT_EQ(shown->getContentSize(), floor);
        EXPECT_EQ(shown->getAnchorPoint(), Vec2(0.5f, 0.5f));
        // Measured from the body's lower left corner: the middle of its 8 unit width, and 3 units
        // below it. A floor 4 units high therefore has its top 1 unit under the body.
        expectPoint(shown->getPosition(), {4 * kUnit, -3 * kUnit});
        EXPECT_EQ(shown->getLocalZOrder(), 0);
        crane_->dropFloor();
    }
}

TEST_F(FloorHolderTest, DropSnapsTheHandsOpenSwingsThemBackAndLetsTheFloorGo) {
    crane_->putFloor({6 * kUnit, 4 * kUnit}, towerBlockPath(0, 2));
    // Held here because the holder lets go of the sprite on a drop, and its parent is read
    // afterwards.
    engine::RefPtr<engine::Sprite> floor = crane_->floorSprite;
    crane_->dropFloor();

    EXPECT_FALSE(crane_->isOnCarrying());
    EXPECT_EQ(crane_->floorSprite, nullptr);
    EXPECT_EQ(floor->getParent(), nullptr);
    EXPECT_EQ(crane_->getSprite()->getChildrenCount(), 4u);

    driver_.advance(0.05);
    // The 6 unit floor was gripped at 30 degrees, so in 0.05 s the left hand goes from -30 to 20.
    // It then takes 0.5 s to swing to -20, passing 0 half way, and the right hand mirrors it.
    EXPECT_NEAR(crane_->leftHand->getRotation(), 20.f, 1e-2f);
    EXPECT_NEAR(crane_->rightHand->getRotation(), -20.f, 1e-2f);
    driver_.advance(0.25);
    EXPECT_NEAR(crane_->leftHand->getRotation(), 0.f, 1e-2f);  // half way back
    EXPECT_NEAR(crane_->rightHand->getRotation(), 0.f, 1e-2f);
    driver_.advance(0.25);
    EXPECT_NEAR(crane_->leftHand->getRotation(), -20.f, 1e-2f);
    EXPECT_NEAR(crane_->rightHand->getRotation(), 20.f, 1e-2f);
    // One more frame lets the finished actions be removed before they are counted.
    driver_.step();
    EXPECT_EQ(crane_->leftHand->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(crane_->leftHand->getRotation(), -20.f, 1e-3f);
}

TEST_F(FloorHolderTest, ANewFloorCutsTheReleaseShort) {
    crane_->putFloor({8 * kUnit, 4 * kUnit}, towerBlockPath(0, 0));
    crane_->dropFloor();
    driver_.advance(0.1);
    crane_->putFloor({4 * kUnit, 4 * kUnit}, towerBlockPath(0, 4));
    driver_.advance(1.0);
    // The drop was 0.1 s old when the new floor came. A swing still running would have moved the
    // hands off the 50 degree grip during this second.
    EXPECT_NEAR(crane_->leftHand->getRotation(), -50.f, 1e-3f);
    EXPECT_NEAR(crane_->rightHand->getRotation(), 50.f, 1e-3f);
}

TEST_F(FloorHolderTest, AFloorHandedOverWhileCarryingReplacesTheOneHeld) {
    crane_->putFloor({8 * kUnit, 4 * kUnit}, towerBlockPath(0, 0));
    engine::RefPtr<engine::Sprite> first = crane_->floorSprite;
    crane_->putFloor({7 * kUnit, 4 * kUnit}, towerBlockPath(0, 1));
    EXPECT_EQ(first->getParent(), nullptr);
    // Four parts and one floor: the second floor must not be stacked on top of the first.
    EXPECT_EQ(crane_->getSprite()->getChildrenCount(), 5u);
    crane_->dropFloor();
    EXPECT_EQ(crane_->getSprite()->getChildrenCount(), 4u);
}

TEST_F(FloorHolderTest, DeletingTheCraneTakesItAndItsFloorOffTheScene) {
    for (bool carrying : {false, true}) {
        SCOPED_TRACE(carrying);
        auto crane =
            std::make_unique<FloorHolder>(kUnit, Size(8 * kUnit, 4 * kUnit), kArea, kGround);
        scene_->addChild(crane->getSprite(), 1);
        if (carrying) {
            crane->putFloor({5 * kUnit, 4 * kUnit}, towerBlockPath(4, 3));
        }
        // These references outlive the holder, so what its destructor did to the sprites can be
        // inspected.
        engine::RefPtr<engine::Sprite> body = crane->getSprite();
        engine::RefPtr<engine::Sprite> gear = crane->gear;
        // Gives the body a running action, so that the check after the deletion has something to
        // find stopped. The gear already has its endless turn.
        body->runAction(engine::MoveTo::create(2.f, {0.f, 0.f}));
        crane.reset();
        EXPECT_EQ(body->getParent(), nullptr);
        EXPECT_EQ(body->getChildrenCount(), 0u);
        EXPECT_EQ(body->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(gear->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(scene_->getChildrenCount(), 1u);  // the fixture's crane alone
    }
}

TEST_F(FloorHolderTest, KeepsItsPartsUntilDeletedWhateverTheSceneDoes) {
    // Built a frame before the scene takes the body, and deleted after the scene is gone.
    auto crane = std::make_unique<FloorHolder>(kUnit, Size(8 * kUnit, 4 * kUnit), kArea, kGround);
    // A frame passes while no parent holds the body, so the holder's own references must keep the
    // sprites alive.
    driver_.step();
    scene_->addChild(crane->getSprite(), 1);
    crane->putFloor({8 * kUnit, 4 * kUnit}, towerBlockPath(0, 0));
    EXPECT_EQ(crane->getSprite()->getChildrenCount(), 5u);
    engine::Director::getInstance()->reset();
    driver_.step();
    EXPECT_EQ(crane->getSprite()->getParent(), nullptr);
    // Deletion must also work when the body has no parent to be removed from.
    crane.reset();
}

}  // namespace
