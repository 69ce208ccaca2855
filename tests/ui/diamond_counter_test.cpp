/*
 * Checks the two figures the diamond counter keeps in step: the total in GameDataManager, which is
 * also saved, and the number on the label, which lags while granted diamonds are in flight.
 * updateCoinValue changes both at once, grant raises only the saved total, arrive lets the label
 * catch up, and refresh redraws the label after the total was changed from outside. The label thus
 * shows the total less what is still flying. Apart from the layout test, which sets its own count,
 * the tests start from 1000 diamonds.
 */
#include "ui/diamond_counter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game_data_manager.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/storage/key_value_store.h"
#include "engine/widgets/label.h"
#include "engine/widgets/particle_system.h"
#include "tests/support/game_scene_test.h"

namespace {

using engine::Vec2;

constexpr float kUnit = 54.f;  // 1080 / 20
const Vec2 kCentre(1080.f - 4.5f * kUnit, 1920.f - 2.25f * kUnit);

class DiamondCounterTest : public stackvale::test::GameSceneTest {
  protected:
    GameDataManager* data() { return GameDataManager::GetInstance(); }
    /// What a new launch would read: the diamonds saved in the settings file.
    int storedCoins() {
        engine::KeyValueStore::getInstance()->reload();
        return engine::KeyValueStore::getInstance()->getIntegerForKey("total_coin_key", -1);
    }
    // Finds the particle systems on the icon; an empty list means no sparkle is running.
    static std::vector<engine::ParticleSystem*> sparkles(engine::Node* icon) {
        std::vector<engine::ParticleSystem*> found;
        for (engine::Node* child : icon->getChildren()) {
            if (auto* stars = dynamic_cast<engine::ParticleSystem*>(child)) {
                found.push_back(stars);
            }
        }
        return found;
    }
};

TEST_F(DiamondCounterTest, StandsWhereTheRoundsAndTheMenuPutIt) {
    struct Case {
        const char* name;
        CoinIconPlacement placement;
        bool iconInHolder;
        Vec2 iconPosition;
        Vec2 iconWorld;
    };
    // Both placements put the icon at the same spot on screen. The holder is 8 units wide, so its
    // left edge is 4 units from the centre, and an icon centred 0.75 units inside it lies 4 - 0.75
    // = 3.25 units left: 837 - 175.5 = 661.5. Only the parent, and so the local position, differs.
    const Case cases[] = {
        {"beside, as in the rounds", CoinIconPlacement::Beside, false,
         kCentre - Vec2(3.25f * kUnit, 0.f), kCentre - Vec2(3.25f * kUnit, 0.f)},
        {"inside, as in the menu", CoinIconPlacement::Inside, true, Vec2(0.75f, 0.75f) * kUnit,
         kCentre - Vec2(3.25f * kUnit, 0.f)},
    };
    data()->totalCoin = 1234;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiamondCounter counter(scene_, kCentre, kUnit, c.placement);
        engine::Sprite* holder = counter.holder();
        EXPECT_EQ(holder->getParent(), scene_);
        EXPECT_EQ(holder->getLocalZOrder(), 10);
        EXPECT_EQ(holder->getPosition(), kCentre);
        EXPECT_EQ(holder->getContentSize(), engine::Size(8.f * kUnit, 1.5f * kUnit));
        EXPECT_EQ(holder->getTexture()->getPath(), "hub/btn_coin_placeholder.png");

        engine::Label* label = counter.label();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getParent(), holder);
        EXPECT_EQ(label->getString(), "1234");
        EXPECT_EQ(label->convertToWorldSpaceAR(Vec2()), kCentre);
        EXPECT_EQ(label->getFontFile(), "fonts/BradBunR.ttf");
        EXPECT_EQ(label->getFontSize(), 7.f);
        EXPECT_EQ(label->getTextColor(), engine::Color4B(255, 255, 255, 255));

        engine::Sprite* icon = counter.icon();
        // The cast gives both branches the common type Node*, which a Sprite* and a Scene* lack on
        // their own.
        EXPECT_EQ(icon->getParent(), c.iconInHolder ? holder : static_cast<engine::Node*>(scene_));
        EXPECT_EQ(icon->getTexture()->getPath(), "hub/btn_coin_placeholder_icon.png");
        EXPECT_EQ(icon->getContentSize(), engine::Size(1.5f * kUnit, 1.5f * kUnit));
        EXPECT_EQ(icon->getPosition(), c.iconPosition);
        EXPECT_EQ(icon->getLocalZOrder(), 11);
        const Vec2 world = counter.iconWorldPosition();
        EXPECT_NEAR(world.x, c.iconWorld.x, 1e-3f);
        EXPECT_NEAR(world.y, c.iconWorld.y, 1e-3f);

        // Raised, both parts clear a popup layer at z 20, with the icon still one above its
        // holder.
        counter.raise();
        EXPECT_EQ(holder->getLocalZOrder(), 21);
        EXPECT_EQ(icon->getLocalZOrder(), 22);
        counter.lower();
        EXPECT_EQ(holder->getLocalZOrder(), 10);
        EXPECT_EQ(icon->getLocalZOrder(), 11);
        // Clears this case's nodes so the next counter is built on an empty scene.
        scene_->removeAllChildren();
    }
}

TEST_F(DiamondCounterTest, UpdatingStoresAndShowsTheCountAndSparklesOnlyForCredits) {
    struct Case {
        int delta;
        int expected;
        bool sparkles;
    };
    // The cases share one counter and build on each other from 1000: 1000 - 500 = 500, + 0 = 500,
    // + 250 = 750, + 1 = 751. Reordering them changes the expected totals.
    const Case cases[] = {{-500, 500, false}, {0, 500, false}, {250, 750, true}, {1, 751, true}};
    DiamondCounter counter(scene_, kCentre, kUnit, CoinIconPlacement::Beside);
    ASSERT_EQ(data()->totalCoin, 1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        counter.updateCoinValue(c.delta);
        EXPECT_EQ(data()->totalCoin, c.expected);
        EXPECT_EQ(storedCoins(), c.expected);
        EXPECT_EQ(counter.label()->getString(), std::to_string(c.expected));
        const std::vector<engine::ParticleSystem*> stars = sparkles(counter.icon());
        // Exactly one, which holds only because the previous credit's sparkle was given time to
        // go.
        ASSERT_EQ(stars.size(), c.sparkles ? 1u : 0u);
        if (c.sparkles) {
            EXPECT_EQ(stars[0]->getTotalParticles(), 10u);
            ASSERT_NE(stars[0]->getTexture(), nullptr);
            EXPECT_EQ(stars[0]->getTexture()->getPath(), "twinkle.png");
            // At the icon's centre.
            EXPECT_EQ(stars[0]->getPosition(), Vec2(0.75f, 0.75f) * kUnit);
            // The particles appear when the system is first updated, and a single frame must bring
            // out all ten.
            driver_.step();
            EXPECT_EQ(stars[0]->getParticleCount(), 10u);
            driver_.advance(2.0);
            EXPECT_TRUE(sparkles(counter.icon()).empty()) << "the sparkle removes itself";
        }
    }
}

TEST_F(DiamondCounterTest, GrantedDiamondsAreStoredAtOnceAndShownOnceWhenTheyArrive) {
    DiamondCounter counter(scene_, kCentre, kUnit, CoinIconPlacement::Inside);
    counter.grant(5000);
    EXPECT_EQ(data()->totalCoin, 6000);
    EXPECT_EQ(storedCoins(), 6000) << "a game closed now keeps the reward";
    // The label shows 6000 - 5000 in flight = 1000.
    EXPECT_EQ(counter.label()->getString(), "1000");
    EXPECT_TRUE(sparkles(counter.icon()).empty());

    // Spending while the diamonds fly shows at once; the label stays behind the store.
    counter.updateCoinValue(-50);
    // The total is now 5950 with 5000 in flight, so the label shows 950.
    EXPECT_EQ(counter.label()->getString(), "950");
    counter.grant(200);
    // The second grant made the total 6150 with 5200 in flight; after this arrival 200 are left
    // flying and the label shows 5950.
    counter.arrive(5000);
    EXPECT_EQ(counter.label()->getString(), "5950");
    EXPECT_EQ(sparkles(counter.icon()).size(), 1u);
    counter.arrive(200);
    EXPECT_EQ(counter.label()->getString(), "6150");

    // Arrivals never add to the store, and an arrival nothing was granted for shows nothing new.
    counter.arrive(300);
    // With nothing in flight the extra 300 must not push the amount in flight below zero, or the
    // label would read 6450.
    EXPECT_EQ(data()->totalCoin, 6150);
    EXPECT_EQ(storedCoins(), 6150);
    EXPECT_EQ(counter.label()->getString(), "6150");
}

TEST_F(DiamondCounterTest, RefreshShowsAChangeMadeElsewhere) {
    DiamondCounter counter(scene_, kCentre, kUnit, CoinIconPlacement::Inside);
    counter.grant(100);
    // Changes the total behind the counter's back. It becomes 1000 + 100 - 400 = 700, and refresh
    // still holds back the 100 in flight, which gives 600.
    data()->totalCoin -= 400;  // as a tower unlock takes its price
    data()->saveCoin();
    counter.refresh();
    EXPECT_EQ(counter.label()->getString(), "600");
}

}  // namespace
