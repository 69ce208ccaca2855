/*
 * Runs the diamond shower that follows a claimed reward on a simulated clock and checks its
 * layout, motion, sound and bookkeeping. A test starts it with startShower, moves to chosen
 * moments with runTo, then inspects the scene's children, the counter and the stored coins. The
 * diamonds finish popping at 1.1 s and then fly off one by one, the last landing at 2.7 s. Only
 * then does the done callback run, the counter show the new total and the popup layer go. The
 * coins themselves are stored by the counter's grant, which a test calls before the shower.
 */
#include "ui/coin_shower.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "data/game_data_manager.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/storage/key_value_store.h"
#include "engine/widgets/label.h"
#include "engine/widgets/particle_system.h"
#include "tests/support/game_scene_test.h"
#include "ui/diamond_counter.h"
#include "ui/popup_animations.h"

namespace {

using engine::Vec2;

constexpr float kUnit = 54.f;  // 1080 / 20
const Vec2 kCentre(540.f, 960.f);

class CoinShowerTest : public stackvale::test::GameSceneTest {
  protected:
    // The base set-up runs first because the counter is built into the scene it provides. The
    // counter's centre comes to (837, 1798.5), from 1080 - 4.5 * 54 and 1920 - 2.25 * 54.
    void SetUp() override {
        GameSceneTest::SetUp();
        counter_.build(scene_, {1080.f - 4.5f * kUnit, 1920.f - 2.25f * kUnit}, kUnit,
                       CoinIconPlacement::Beside);
    }

    /// As a reward popup leaves it: the dark layer stays, its panel is gone.
    PopupLayer* rewardLayer() {
        PopupLayer* layer = openPopupLayer(scene_);
        layer->addChild(engine::Sprite::create("hub/btn_close.png"));
        return layer;
    }
    /// Runs the shower's clock on to `seconds` after its start.
    void runTo(double seconds) { driver_.advance(seconds - (driver_.getElapsed() - started_)); }
    // Notes the clock first, since runTo measures from started_. A later call moves that start,
    // while doneCalls_ keeps adding up over all showers of a test.
    void startShower(PopupLayer* layer, int amount) {
        started_ = driver_.getElapsed();
        showCoinClaimAnimation(scene_, counter_, layer, amount, [this] { ++doneCalls_; });
    }
    // Picks the diamonds out by their texture, as the counter's icon and the icon beside the
    // amount are sprites on the same scene. They come in child order, so index 0 is the leftmost
    // and 19 the rightmost. Landed diamonds have left the scene, so the tests collect them right
    // after the start.
    std::vector<engine::Sprite*> diamonds() const {
        std::vector<engine::Sprite*> found;
        for (engine::Node* child : scene_->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->getTexture() &&
                sprite->getTexture()->getPath() == "hub/coin_flight.png") {
                found.push_back(sprite);
            }
        }
        return found;
    }
    // Looks at direct children of the scene only, which passes over the counter's own label inside
    // its holder.
    engine::Label* showerLabel() const {
        for (engine::Node* child : scene_->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) {
                return label;
            }
        }
        return nullptr;
    }
    std::size_t claimSounds() const {
        std::size_t plays = 0;
        for (const engine::AudioEvent& e :
             engine::AudioEngine::getInstance()->getRecording()->eventsOfKind(
                 engine::AudioEvent::Kind::PlayEffect)) {
            EXPECT_EQ(e.path, "sounds/diamond_claim.mp3");
            EXPECT_FALSE(e.params.loop);
            EXPECT_EQ(e.params.pitch, 1.f);
            EXPECT_EQ(e.params.pan, 0.f);
            EXPECT_EQ(e.params.gain, 1.f);
            ++plays;
        }
        return plays;
    }
    // Reloading first makes the value come from what was saved and not from memory; -1 stands for
    // a missing key.
    int storedCoins() {
        engine::KeyValueStore::getInstance()->reload();
        return engine::KeyValueStore::getInstance()->getIntegerForKey("total_coin_key", -1);
    }

    DiamondCounter counter_;
    double started_ = 0.0;
    int doneCalls_ = 0;
};

TEST_F(CoinShowerTest, TwentyDiamondsPopUpInTwoRowsUnderTheAmount) {
    // The shower draws its random heights from std::rand, so the test draws the same numbers first
    // and seeds again before starting. The order matters: ten draws of 0 to 3 for the first row,
    // then ten of 0 to 4 for the second. One more draw in the shower before or among these would
    // shift the heights.
    std::srand(7);
    std::vector<int> rises;
    for (int i = 0; i < 10; ++i) {
        rises.push_back(std::rand() % 4);
    }
    for (int i = 0; i < 10; ++i) {
        rises.push_back(std::rand() % 5);
    }
    std::srand(7);
    startShower(rewardLayer(), 5000);

    const std::vector<engine::Sprite*> shown = diamonds();
    ASSERT_EQ(shown.size(), 20u);
    for (std::size_t k = 0; k < shown.size(); ++k) {
        SCOPED_TRACE(k);
        // The second row starts two units further right. For k = 12 the offset is -3.5 + 1.1 * 2 =
        // -1.3 units, so x = 540 - 70.2 = 469.8; a rise of 2 gives y = 960 + 108 = 1068.
        const float left = k < 10 ? -5.5f : -3.5f;
        const Vec2 expected(kCentre.x + (left + 1.1f * static_cast<float>(k % 10)) * kUnit,
                            kCentre.y + kUnit * static_cast<float>(rises[k]));
        EXPECT_NEAR(shown[k]->getPositionX(), expected.x, 1e-3f);
        EXPECT_NEAR(shown[k]->getPositionY(), expected.y, 1e-3f);
        EXPECT_EQ(shown[k]->getContentSize(), engine::Size(2.f * kUnit, 2.f * kUnit));
        EXPECT_EQ(shown[k]->getScale(), 0.01f);
        // One above the popup layer at 20, so the diamonds show over its dark backdrop.
        EXPECT_EQ(shown[k]->getLocalZOrder(), 21);
    }

    engine::Label* label = showerLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "+5000");
    EXPECT_EQ(label->getFontSize(), 15.f);
    EXPECT_EQ(label->getTextColor(), engine::Color4B(255, 255, 0, 255));
    EXPECT_EQ(label->getPosition(), kCentre - Vec2(0.f, 4.f * kUnit));
    EXPECT_EQ(label->getLocalZOrder(), 21);
    // The icon's centre stands one unit left of the label's left edge, so it moves with the width
    // of the amount.
    const float iconX = label->getPositionX() - label->getContentSize().width / 2.f - kUnit;
    bool iconBesideLabel = false;
    for (engine::Node* child : scene_->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        // The counter's icon uses the same picture and has to be ruled out by pointer.
        iconBesideLabel |= sprite != nullptr && sprite != counter_.icon() &&
                           sprite->getTexture()->getPath() == "hub/btn_coin_placeholder_icon.png" &&
                           sprite->getPosition() == Vec2(iconX, label->getPositionY()) &&
                           sprite->getContentSize().width == 1.5f * kUnit &&
                           sprite->getLocalZOrder() == 21;
    }
    EXPECT_TRUE(iconBesideLabel);

    // Each diamond pops a little after the one before it.
    runTo(0.05);
    // Each pop overshoots to 1.5 before settling at 1. The first peaks at 0.05 s and the last at
    // 1.0 s, which is 0.95 s over 19 steps, or 0.05 s apart if evenly spaced.
    EXPECT_NEAR(shown[0]->getScale(), 1.5f, 1e-3f);
    EXPECT_LT(shown[19]->getScale(), 0.1f);
    runTo(1.0);
    EXPECT_NEAR(shown[19]->getScale(), 1.5f, 1e-3f);
    runTo(1.1);
    EXPECT_NEAR(shown[19]->getScale(), 1.f, 1e-3f);
}

TEST_F(CoinShowerTest, DiamondsHopAwayFromTheCentreThenFlyToTheCounterIcon) {
    startShower(rewardLayer(), 5000);
    const std::vector<engine::Sprite*> shown = diamonds();
    // Holds the sprites past their removal from the scene, so that their parent can still be read
    // after landing.
    engine::RefPtr<engine::Sprite> leftmost = shown[0];
    engine::RefPtr<engine::Sprite> rightmost = shown[19];
    const Vec2 leftStart = leftmost->getPosition();
    const Vec2 rightStart = rightmost->getPosition();
    const Vec2 icon = counter_.iconWorldPosition();

    // The flights start when the last diamond has popped (1.1 s), each diamond 0.03 s after the
    // one before, and hop for 0.5 s.
    runTo(1.1 + 0.03 + 0.5);
    // The hop carries this one 4 units (216) to the right, from x = 243 to 459, and ends at the
    // height it began.
    EXPECT_NEAR(leftmost->getPositionX(), leftStart.x + 4.f * kUnit, 0.1f);
    EXPECT_NEAR(leftmost->getPositionY(), leftStart.y, 0.1f);
    runTo(1.1 + 0.03 + 1.0);
    EXPECT_NEAR(leftmost->getPositionX(), icon.x, 0.1f);
    EXPECT_NEAR(leftmost->getPositionY(), icon.y, 0.1f);
    EXPECT_NEAR(leftmost->getScale(), 0.5f, 1e-3f);
    // One more frame, because the removal follows the end of the flight and may fall just after
    // the moment reached.
    driver_.step();
    EXPECT_EQ(leftmost->getParent(), nullptr);

    // The twentieth diamond waits 20 * 0.03 = 0.6 s, so its hop ends at 2.2 s and its flight at
    // 1.1 + 0.6 + 1.0 = 2.7 s.
    runTo(1.1 + 0.6 + 0.5);
    EXPECT_NEAR(rightmost->getPositionX(), rightStart.x - 4.f * kUnit, 0.1f);
    EXPECT_NEAR(rightmost->getPositionY(), rightStart.y, 0.1f);
    // The first three have landed by now, at 2.13, 2.16 and 2.19 s, yet done waits for the last.
    EXPECT_EQ(doneCalls_, 0);
    runTo(2.7);
    EXPECT_NEAR(rightmost->getPositionX(), icon.x, 0.1f);
    EXPECT_NEAR(rightmost->getPositionY(), icon.y, 0.1f);
    driver_.step();
    EXPECT_EQ(rightmost->getParent(), nullptr);
    EXPECT_EQ(doneCalls_, 1);
}

TEST_F(CoinShowerTest, TheCounterCatchesUpWhenTheLastDiamondLandsAndTheScreenClears) {
    engine::RefPtr<PopupLayer> layer = openPopupLayer(scene_, 10);  // the menu opens some at 10
    layer->addChild(engine::Sprite::create("hub/btn_close.png"));
    // Credits the reward before the shower, which adds nothing to the store itself: the total ends
    // at 6000, not 11000.
    counter_.grant(5000);
    startShower(layer.get(), 5000);
    // The counter is lifted above the backdrop while diamonds fly to it, and the layer opened at
    // 10 is moved up to 20 beneath them.
    EXPECT_EQ(counter_.holder()->getLocalZOrder(), 21);
    EXPECT_EQ(counter_.icon()->getLocalZOrder(), 22);
    EXPECT_EQ(layer->getLocalZOrder(), 20);

    // Just before the last landing the store is already ahead of the label.
    runTo(2.6);
    EXPECT_EQ(storedCoins(), 6000) << "stored from the moment it was granted";
    EXPECT_EQ(counter_.label()->getString(), "1000");
    EXPECT_EQ(doneCalls_, 0);
    EXPECT_EQ(layer->getParent(), scene_);

    runTo(2.7);
    driver_.step();
    EXPECT_EQ(doneCalls_, 1);
    EXPECT_EQ(counter_.label()->getString(), "6000");
    EXPECT_EQ(GameDataManager::GetInstance()->totalCoin, 6000);
    EXPECT_EQ(storedCoins(), 6000);
    bool sparkled = false;
    // The sparkle is a particle system hung on the counter's icon.
    for (engine::Node* child : counter_.icon()->getChildren()) {
        sparkled |= dynamic_cast<engine::ParticleSystem*>(child) != nullptr;
    }
    EXPECT_TRUE(sparkled);
    EXPECT_EQ(counter_.holder()->getLocalZOrder(), 10);
    EXPECT_EQ(counter_.icon()->getLocalZOrder(), 11);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // Only the counter is left: its holder and its icon.
    EXPECT_EQ(scene_->getChildrenCount(), 2u);

    // Well past the end, so a second done call or a second credit would show up here.
    driver_.advance(3.0);
    EXPECT_EQ(doneCalls_, 1);
    EXPECT_EQ(storedCoins(), 6000);
}

TEST_F(CoinShowerTest, TheClaimSoundPlaysOnlyWithSoundOn) {
    for (const bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn);
        engine::AudioEngine::getInstance()->getRecording()->clear();
        GameDataManager::GetInstance()->soundOn = soundOn;
        startShower(nullptr, 100);  // a shower without a layer of its own
        // Counted right after the start and again after the end, so the sound must come with the
        // start and not repeat at the landing.
        EXPECT_EQ(claimSounds(), soundOn ? 1u : 0u);
        driver_.advance(3.0);
        EXPECT_EQ(claimSounds(), soundOn ? 1u : 0u);
    }
    EXPECT_EQ(doneCalls_, 2);
}

TEST_F(CoinShowerTest, LeavingTheSceneMidShowerLosesNothing) {
    counter_.grant(5000);
    startShower(rewardLayer(), 5000);
    // Between the last pop at 1.1 s and the first landing at 2.13 s, so no diamond has arrived
    // yet.
    runTo(1.5);
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    driver_.advance(3.0);
    // Leaving the scene drops the callback for good. Work that must not be lost therefore cannot
    // wait for done; the coins survive because grant had already stored them.
    EXPECT_EQ(doneCalls_, 0);
    EXPECT_EQ(storedCoins(), 6000);
    GameDataManager::GetInstance()->loadGameConfigures();  // the next scene reads the store
    EXPECT_EQ(GameDataManager::GetInstance()->totalCoin, 6000);
}

}  // namespace
