/*
 * Shares one player service among the tests of a suite and gives each test a new scene. SetUp
 * points the client singleton at that service, and the helpers drive the scene by frames and taps.
 * Readers take any node, null included, and answer with an empty string when it has no text or
 * picture to give.
 */
#include "tests/support/service_screen_fixture.h"

#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "service/tov_hub_service.h"

namespace stackvale::test {

PlayerServiceFixture* ServiceScreenTest::service_ = nullptr;

void ServiceScreenTest::SetUpTestSuite() {
    // A failed start does not throw; it is kept in the fixture and reported by each test's SetUp.
    service_ = new PlayerServiceFixture({"--seed-players", std::to_string(kSeededPlayers)});
}

void ServiceScreenTest::TearDownTestSuite() {
    // The destructor stops the service process.
    delete service_;
    service_ = nullptr;
}

void ServiceScreenTest::SetUp() {
    EngineTest::SetUp();
    // A fatal failure here leaves SetUp and skips the test body, but TearDown still runs.
    ASSERT_TRUE(service_->started()) << service_->error();
    TovHubService::GetInstance()->configure(service_->settings());
    TovHubService::GetInstance()->removeListener();
    showScene(engine::Size(320.f, 480.f));
}

void ServiceScreenTest::TearDown() {
    TovHubService::GetInstance()->removeListener();
    // Checked before the list is cleared; clearing it keeps one test's missing picture from
    // failing the next test too.
    EXPECT_TRUE(engine::TextureCache::getInstance()->getMissingPaths().empty());
    engine::TextureCache::getInstance()->clearMissingPaths();
    engine::Director::getInstance()->reset();
    EngineTest::TearDown();
}

engine::Scene* ServiceScreenTest::showScene(const engine::Size& visible) {
    engine::Director* director = engine::Director::getInstance();
    // Frame and design size are equal, so one point is one pixel.
    director->setFrameSize(visible);
    director->setDesignResolutionSize(visible.width, visible.height);
    scene_ = engine::Scene::create();
    // Only the first scene is started; a later call in the same test replaces the running one.
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(scene_);
    } else {
        director->replaceScene(scene_);
    }
    driver_.step();
    return scene_;
}

bool ServiceScreenTest::confirmPlayer() {
    // Kept apart from `confirmed` so that a refusal ends the wait at once instead of running into
    // the time-out.
    bool finished = false;
    bool confirmed = false;
    TovHubService::GetInstance()->processInitTOVHService([&](bool ok) {
        confirmed = ok;
        finished = true;
    });
    return waitFor([&] { return finished; }) && confirmed;
}

engine::Node* ServiceScreenTest::findUnder(engine::Node* root, const std::string& name) {
    return root != nullptr ? root->findDescendantByName(name) : nullptr;
}

bool ServiceScreenTest::tap(const std::string& name) {
    engine::Node* node = find(name);
    if (node == nullptr) {
        return false;
    }
    const engine::Size size = node->getContentSize();
    driver_.tap(node->convertToWorldSpace({size.width / 2.f, size.height / 2.f}));
    return true;
}

std::string ServiceScreenTest::textOf(engine::Node* node) {
    // The cast gives null both for a null node and for one of another type, so one test covers
    // both.
    const auto* label = dynamic_cast<engine::Label*>(node);
    return label != nullptr ? label->getString() : "";
}

std::string ServiceScreenTest::pictureOf(engine::Node* node) {
    // A button is asked for its current texture, which follows its state; one without a texture
    // gives an empty string.
    if (const auto* button = dynamic_cast<engine::Button*>(node)) {
        return button->getCurrentTexture() != nullptr ? button->getCurrentTexture()->getPath() : "";
    }
    const auto* sprite = dynamic_cast<engine::Sprite*>(node);
    return sprite != nullptr && sprite->getTexture() != nullptr ? sprite->getTexture()->getPath()
                                                                : "";
}

}  // namespace stackvale::test
