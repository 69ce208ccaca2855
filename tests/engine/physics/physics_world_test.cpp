#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "tests/engine/physics/physics_test_scene.h"

using engine::Node;
using engine::PhysicsBody;
using engine::physicsBodyOf;
using engine::Size;
using engine::Vec2;

namespace stackvale::test {
namespace {

class PhysicsWorldTest : public PhysicsTest {};

TEST_F(PhysicsWorldTest, GravityAcceleratesDynamicBodiesAndTheirNodesOnly) {
    Node* falling = addBox({0.f, 1000.f}, {10.f, 10.f}, true);
    Node* fixed = addBox({100.f, 1000.f}, {10.f, 10.f}, false);
    EXPECT_EQ(world_->getGravity(), Vec2(0.f, -198.f));

    stepFrames(60);

    EXPECT_NEAR(physicsBodyOf(falling)->getVelocity().y, -198.f, 0.01f);
    EXPECT_NEAR(physicsBodyOf(falling)->getVelocity().x, 0.f, 1e-4f);
    // Each sub-step moves by the velocity before that sub-step's gravity: g t² / 2 less g t dt / 2.
    EXPECT_NEAR(falling->getPositionY(), 1000.f - 99.f + 0.33f, 0.01f);
    EXPECT_EQ(fixed->getPosition(), Vec2(100.f, 1000.f));
    EXPECT_EQ(physicsBodyOf(fixed)->getVelocity(), Vec2::zero());
}

TEST_F(PhysicsWorldTest, NonPositiveStepsLeaveTheWorldAlone) {
    Node* falling = addBox({0.f, 100.f}, {10.f, 10.f}, true);
    world_->step(0.f);
    world_->step(-1.f / 60.f);
    world_->step(std::nanf(""));
    EXPECT_EQ(falling->getPosition(), Vec2(0.f, 100.f));
    EXPECT_EQ(physicsBodyOf(falling)->getVelocity(), Vec2::zero());
}

// A box dropped 2 points onto a static one either rests on it or falls past it; its first touch
// is reported or not.
struct MaskCase {
    const char* name;
    uint32_t fallingCategory, fallingCollision, fallingTest;
    uint32_t groundCategory, groundCollision, groundTest;
    bool collide;
    bool reported;
};

void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsMaskTest : public PhysicsTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(PhysicsMaskTest, BitmasksDecideCollisionAndReporting) {
    const MaskCase& c = GetParam();
    Node* ground = addBox({0.f, 0.f}, {100.f, 20.f}, false);
    Node* falling = addBox({0.f, 22.f}, {10.f, 20.f}, true);
    PhysicsBody* g = physicsBodyOf(ground);
    PhysicsBody* f = physicsBodyOf(falling);
    f->setCategoryBitmask(c.fallingCategory);
    f->setCollisionBitmask(c.fallingCollision);
    f->setContactTestBitmask(c.fallingTest);
    g->setCategoryBitmask(c.groundCategory);
    g->setCollisionBitmask(c.groundCollision);
    g->setContactTestBitmask(c.groundTest);
    recordContacts();

    stepFrames(60);

    if (c.collide) {
        EXPECT_NEAR(bottomOf(falling), topOf(ground), 0.3f);
    } else {
        EXPECT_LT(topOf(falling), bottomOf(ground));
    }
    ASSERT_EQ(contacts_.size(), c.reported ? 1u : 0u);
    if (c.reported) {
        // Both bodies are named, in either order.
        EXPECT_TRUE((contacts_[0].bodyA == f && contacts_[0].bodyB == g) ||
                    (contacts_[0].bodyA == g && contacts_[0].bodyB == f));
    }
}

constexpr uint32_t kAll = PhysicsBody::kAllBits;

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsMaskTest,
    ::testing::Values(MaskCase{"Defaults", kAll, kAll, 0, kAll, kAll, 0, true, false},
                      // The rounds: all categories, the kind in the collision mask, test 1.
                      MaskCase{"FallingFloorOnTower", kAll, 2, 1, kAll, 1, 1, true, true},
                      MaskCase{"OneSideDoesNotCollide", 1, kAll, 0, kAll, 2, 0, false, false},
                      MaskCase{"ReportedWithoutColliding", 1, kAll, 0, kAll, 2, 1, false, true},
                      MaskCase{"ReportedByTheOtherSideOnly", 4, kAll, 0, kAll, kAll, 4, true, true},
                      MaskCase{"TestMaskMissesTheCategory", 4, kAll, 2, 1, kAll, 2, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsWorldTest, ContactsArriveAfterTheStepWithNodesInPlace) {
    Node* ground = addBox({0.f, 0.f}, {100.f, 20.f}, false);
    Node* falling = addBox({0.f, 30.f}, {10.f, 20.f}, true);
    int calls = 0;
    world_->setContactBeginListener([&](engine::PhysicsContact& contact) {
        ++calls;
        // Outside the step: the nodes already show where the bodies are.
        Node* landed = contact.getBodyA()->getNode() == ground ? contact.getBodyB()->getNode()
                                                               : contact.getBodyA()->getNode();
        EXPECT_EQ(landed, falling);
        EXPECT_NEAR(bottomOf(landed), topOf(ground), 1.f);
        return true;
    });
    stepFrames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(PhysicsWorldTest, ListenerMayRemoveNodesAndSwitchBodies) {
    Node* ground = addBox({0.f, 0.f}, {100.f, 20.f}, false);
    Node* falling = addBox({0.f, 30.f}, {10.f, 20.f}, true);
    Node* resting = addBox({30.f, 20.5f}, {10.f, 20.f}, true);
    stepFrames(5);  // `resting` settles before `falling` arrives
    recordContacts();
    world_->setContactBeginListener([&](engine::PhysicsContact& contact) {
        contacts_.push_back({contact.getBodyA(), contact.getBodyB()});
        falling->removeFromParent();  // the node and its body go at once
        physicsBodyOf(resting)->setDynamic(false);
        physicsBodyOf(ground)->setDynamic(true);
        return true;
    });
    stepFrames(60);
    ASSERT_EQ(contacts_.size(), 1u);
    EXPECT_EQ(world_->getBodyCount(), 2);
    EXPECT_EQ(falling->getParent(), nullptr);
    // The ground now falls; the box made static stays.
    EXPECT_LT(ground->getPositionY(), -10.f);
    EXPECT_NEAR(bottomOf(resting), 10.f, 0.3f);  // where the ground's top was
}

TEST_F(PhysicsWorldTest, ContactOfABodyRemovedByAnEarlierListenerCallIsSkipped) {
    addBox({0.f, 0.f}, {100.f, 20.f}, false);
    // Two boxes side by side touch the ground in the same sub-step.
    Node* left = addBox({-20.f, 30.f}, {10.f, 20.f}, true);
    Node* right = addBox({20.f, 30.f}, {10.f, 20.f}, true);
    world_->setContactBeginListener([&](engine::PhysicsContact& contact) {
        contacts_.push_back({contact.getBodyA(), contact.getBodyB()});
        // The first landing takes both boxes away, one by its body and one by its node.
        if (contacts_.size() == 1) {
            physicsBodyOf(right)->removeFromWorld();
            left->removeFromParent();
        }
        return true;
    });
    stepFrames(60);
    ASSERT_EQ(contacts_.size(), 1u);
    EXPECT_EQ(world_->getBodyCount(), 1);
}

TEST_F(PhysicsWorldTest, ReplacedListenerTakesTheNextContacts) {
    addBox({0.f, 0.f}, {100.f, 20.f}, false);
    addBox({0.f, 30.f}, {10.f, 20.f}, true);
    int firstCalls = 0;
    world_->setContactBeginListener([&](engine::PhysicsContact&) {
        ++firstCalls;
        recordContacts();  // replaces this listener while it runs
        return true;
    });
    stepFrames(30);
    addBox({30.f, 30.f}, {10.f, 20.f}, true);
    stepFrames(30);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(contacts_.size(), 1u);
}

// The scroll of the stacking rounds: the tower's static bottom is moved down 1 point a frame.
struct ScrollCase {
    const char* name;
    bool moveTheRestingBoxToo;
    float largestGap;
};

void PrintTo(const ScrollCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsScrollTest : public PhysicsTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(PhysicsScrollTest, BoxOnAMovedStaticBoxFollowsIt) {
    Node* base = addBox({0.f, 200.f}, {128.f, 64.f}, false);
    Node* box = addBox({0.f, 264.f}, {128.f, 64.f}, true);
    stepFrames(60);
    float gap = 0.f;
    for (int frame = 0; frame < 240; ++frame) {
        base->setPositionY(base->getPositionY() - 1.f);
        if (GetParam().moveTheRestingBoxToo) {
            box->setPositionY(box->getPositionY() - 1.f);
        }
        stepFrames(1);
        gap = std::max(gap, bottomOf(box) - topOf(base));
        ASSERT_GT(bottomOf(box), topOf(base) - 0.5f) << "fell into the base at frame " << frame;
    }
    EXPECT_LT(gap, GetParam().largestGap);
    stepFrames(60);
    EXPECT_NEAR(bottomOf(box), topOf(base), 0.3f);
    EXPECT_LT(std::fabs(physicsBodyOf(box)->getVelocity().y), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsScrollTest,
                         ::testing::Values(ScrollCase{"TowerMovedTogether", true, 0.5f},
                                           // Alone it drops behind, then catches up again.
                                           ScrollCase{"BaseMovedAlone", false, 12.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The stacking rounds' tower: a 9 × 5 unit static ground, a static first floor and 8 × 4 floors
// dropped one by one from 20 points above the top.
class PhysicsTowerTest : public PhysicsTest, public ::testing::WithParamInterface<float> {};

TEST_P(PhysicsTowerTest, DroppedFloorsLandOnceEachAndTheTowerSettles) {
    const float u = GetParam();
    Node* ground = addBox({0.f, 2.5f * u}, {9.f * u, 5.f * u}, false);
    Node* top = addBox({0.f, 7.f * u}, {8.f * u, 4.f * u}, false);
    for (int floor = 0; floor < 3; ++floor) {
        Node* dropped = addBox({0.f, topOf(top) + 20.f + 2.f * u}, {8.f * u, 4.f * u}, true);
        physicsBodyOf(dropped)->setCollisionBitmask(2);
        contacts_.clear();
        recordContacts();
        int frames = 0;
        while (std::fabs(physicsBodyOf(dropped)->getVelocity().y) >= 0.1f || frames < 10) {
            stepFrames(1);
            ASSERT_LT(++frames, 180) << "floor " << floor << " still moves after 3 s";
        }
        ASSERT_EQ(contacts_.size(), 1u) << "floor " << floor;
        EXPECT_TRUE(contacts_[0].bodyA == physicsBodyOf(top) ||
                    contacts_[0].bodyB == physicsBodyOf(top));
        physicsBodyOf(dropped)->setCollisionBitmask(1);
        // Chipmunk lets boxes sink into each other by up to its collision slop (0.1 points),
        // a little more just after an impact.
        EXPECT_NEAR(bottomOf(dropped), topOf(top), 0.3f);
        EXPECT_NEAR(dropped->getPositionX(), 0.f, 0.1f);
        EXPECT_NEAR(dropped->getRotation(), 0.f, 0.05f);
        top = dropped;
    }
    EXPECT_NEAR(bottomOf(top), topOf(ground) + 3 * 4.f * u, 0.5f);
    // Settled means still: no creep or jitter later on.
    const float settledY = top->getPositionY();
    stepFrames(120);
    EXPECT_NEAR(top->getPositionY(), settledY, 0.05f);
    EXPECT_LT(std::fabs(physicsBodyOf(top)->getVelocity().y), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Units, PhysicsTowerTest, ::testing::Values(12.f, 16.f));

}  // namespace
}  // namespace stackvale::test
