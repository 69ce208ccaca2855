/*
 * Checks the dark layer behind popups: how it looks, how it blocks touches, and how it goes away.
 * The fixture puts a large button and a scene-wide touch listener beneath, each with a counter, so
 * a touch that gets through the layer is seen. Tests open a popup over them, send taps and drags
 * through the headless driver and compare the counters. The last two tests close the popup from
 * its own button, once directly and once at the end of an animation, and then check that the game
 * gets its touches again.
 */
#include "ui/popup_layer.h"

#include <gtest/gtest.h>

#include "engine/actions/actions.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "tests/support/headless_env.h"
#include "tests/support/solid_picture.h"

namespace {

using engine::Vec2;

/// Made as the scenes make it: allocate, init, then autorelease (or destroy on failure).
PopupLayer* makePopupLayer() {
    auto* layer = new PopupLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    // Passes on the creator's reference, so the layer lasts only if a parent or a RefPtr takes
    // hold of it.
    layer->autorelease();
    return layer;
}

class PopupLayerTest : public stackvale::test::EngineTest {
  protected:
    // Builds the game under the popup. The order follows the ownership: the scene must be running
    // before nodes and listeners are hung on it.
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);

        // The game beneath: a big button and a listener that takes whatever reaches it.
        gameButton_ = engine::Button::create(
            stackvale::test::cacheSolidPicture("test/game", 100, 180, {0, 90, 0, 255}));
        // 100 by 180 scaled by 10 covers 40..1040 × 60..1860. That includes (100, 300), the point
        // used later to see whether the game gets touches; the screen corner is left to the
        // listener.
        gameButton_->setScale(10.f);  // nearly the whole screen
        gameButton_->setPosition(540.f, 960.f);
        gameButton_->addTouchEndedCallback([this](engine::Button*) { ++gamePresses_; });
        scene_->addChild(gameButton_, 10);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // The count is above zero after the increment, so this claims each touch that reaches it
        // as well as counting it.
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            return ++backgroundTouches_ > 0;
        };
        engine::Director::getInstance()
            ->getEventDispatcher()
            ->addEventListenerWithSceneGraphPriority(listener, scene_);
    }
    void TearDown() override {
        // Read before the cache is emptied; a picture that could not be found during the test
        // fails it here.
        EXPECT_TRUE(engine::TextureCache::getInstance()->getMissingPaths().empty());
        engine::TextureCache::getInstance()->removeAllTextures();
        EngineTest::TearDown();
    }

    /// Opens a popup as the scenes do: layer over the visible area at z 20, a panel centred on it
    /// and a close button on the panel.
    PopupLayer* openPopup() {
        engine::Director* director = engine::Director::getInstance();
        PopupLayer* layer = makePopupLayer();
        layer->setContentSize(director->getVisibleSize());
        layer->setPosition(director->getVisibleOrigin());
        auto* panel = engine::Sprite::create(
            stackvale::test::cacheSolidPicture("test/panel", 600, 400, {200, 200, 200, 255}));
        panel->setPosition(540.f, 960.f);  // covers 240..840 × 760..1160
        layer->addChild(panel);
        closeButton_ = engine::Button::create(
            stackvale::test::cacheSolidPicture("test/close", 80, 80, {255, 0, 0, 255}));
        closeButton_->setPosition(560.f, 360.f);  // panel top right: world (800, 1120)
        closeButton_->addTouchEndedCallback([this](engine::Button*) { ++closePresses_; });
        panel->addChild(closeButton_);
        scene_->addChild(layer, 20);
        return layer;
    }

    engine::Scene* scene_ = nullptr;
    engine::Button* gameButton_ = nullptr;
    engine::Button* closeButton_ = nullptr;
    int gamePresses_ = 0;
    int backgroundTouches_ = 0;
    int closePresses_ = 0;
    engine::HeadlessDriver driver_;
};

TEST_F(PopupLayerTest, IsAWindowSizedDarkBackdrop) {
    // A size other than the usual one shows that the layer asks the director for its size and has
    // none fixed.
    engine::Director::getInstance()->setDesignResolutionSize(720.f, 1280.f);
    PopupLayer* layer = makePopupLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(layer->getOpacity(), 180);
    EXPECT_EQ(layer->getPosition(), Vec2(0.f, 0.f));
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.f, 0.f));
    EXPECT_EQ(layer->getContentSize(), engine::Size(720.f, 1280.f));
    // Claims the touch without looking at its arguments, which is what keeps touches from the
    // nodes beneath.
    EXPECT_TRUE(layer->onTouch(nullptr, nullptr));
    // The director outlives the test, so the usual design size is restored.
    engine::Director::getInstance()->setDesignResolutionSize(1080.f, 1920.f);
}

TEST_F(PopupLayerTest, ThePanelOnTheBackdropIsNeitherDarkenedNorSeeThrough) {
    PopupLayer* layer = makePopupLayer();
    ASSERT_NE(layer, nullptr);
    scene_->addChild(layer);
    auto* panel = engine::Node::create();
    layer->addChild(panel);
    // The layer's opacity of 180 and its black colour must stay its own. If they passed down to
    // children, the panel would show at 180 and in black.
    EXPECT_EQ(panel->getDisplayedOpacity(), 255);
    EXPECT_EQ(panel->getDisplayedColor(), engine::Color3B(255, 255, 255));
}

TEST_F(PopupLayerTest, NothingBeneathCanBeTouchedButThePanelButtonWorks) {
    // One popup serves all the cases. Only closePresses_ is reset between them; the other two
    // counters must stay at zero throughout.
    openPopup();
    struct Case {
        const char* where;
        Vec2 point;
        int closePresses;
    };
    const Case cases[] = {
        {"outside the panel", {100.f, 300.f}, 0},
        {"on the panel, off its button", {540.f, 900.f}, 0},
        {"on the panel's edge", {240.f, 760.f}, 0},
        {"screen corner", {0.f, 0.f}, 0},
        {"on the panel's button", {800.f, 1120.f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        closePresses_ = 0;
        driver_.tap(c.point);
        // The button covers 760..840 × 1080..1160, so in the last case the drag ends at (860,
        // 1180), outside it, and only the tap counts.
        driver_.drag(c.point, c.point + Vec2(60.f, 60.f), 3);  // ends off the button
        EXPECT_EQ(closePresses_, c.closePresses);
        EXPECT_EQ(gamePresses_, 0);
        EXPECT_EQ(backgroundTouches_, 0);
    }
}

TEST_F(PopupLayerTest, ClosingThePopupGivesTheGameItsTouchesBack) {
    // Keeps the layer alive after its removal, so that its parent and children can still be
    // checked.
    engine::RefPtr<PopupLayer> layer = openPopup();
    // The close button closes the popup as the scenes do: panel and layer removed with clean-up.
    closeButton_->addTouchEndedCallback([&](engine::Button*) {
        // This runs inside the button's own callback, so the button is taken off the scene while
        // it is still handling the touch.
        layer->removeAllChildrenWithCleanup(true);
        layer->removeFromParentAndCleanup(true);
    });
    driver_.tap({800.f, 1120.f});
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // The same point reached nothing while the popup was open.
    driver_.tap({100.f, 300.f});
    EXPECT_EQ(gamePresses_, 1);
}

TEST_F(PopupLayerTest, APopupShrinksAwayAndFreesItselfFromItsOwnAction) {
    // As the scenes close a popup: the close button starts the shrink, whose last step removes
    // the layer the panel sits on; nothing else keeps the layer or the panel.
    engine::Node* panel = openPopup()->getChildren().front();
    closeButton_->addTouchEndedCallback([panel](engine::Button*) {
        panel->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.1f, 0.8f), engine::ScaleTo::create(0.1f, 1.3f),
            engine::ScaleTo::create(0.3f, 0.1f), engine::CallFunc::create([panel] {
                // The layer is looked up before the children go, because afterwards the panel has
                // no parent to ask and may itself be freed. The action being run belongs to that
                // panel, so it has to survive its owner's removal.
                engine::Node* layer = panel->getParent();
                layer->removeAllChildrenWithCleanup(true);
                layer->removeFromParentAndCleanup(true);
            })));
    });
    driver_.tap({800.f, 1120.f});
    // The three steps take 0.1 + 0.1 + 0.3 = 0.5 s, after which the removal runs.
    driver_.advance(0.5);
    EXPECT_EQ(scene_->getChildrenCount(), 1u);  // the game's button alone
    driver_.tap({100.f, 300.f});
    EXPECT_EQ(gamePresses_, 1);
}

}  // namespace
