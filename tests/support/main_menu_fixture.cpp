/*
 * Opens the main menu with a desktop advert network behind its Java calls, and lets tests press
 * and read it by node name. The text and picture readers give an empty string when the node is
 * missing or of another type, so a wrong name fails a comparison and does not crash.
 */
#include "tests/support/main_menu_fixture.h"

#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/jni/java_static_caller.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/storage/key_value_store.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"

namespace stackvale::test {

void MainMenuTest::storeReturningPlayer() {
    engine::KeyValueStore::getInstance()->setBoolForKey("first_play_key", false);
}

MainMenuScene* MainMenuTest::openMenu() {
    // network_ keeps ownership and must stay alive while the caller holds its bare pointer.
    network_ = std::make_unique<DesktopAdNetwork>(1.0);
    engine::JavaStaticCaller::install(network_.get());
    MainMenuScene* menu = MainMenuScene::createScene();
    engine::Director::getInstance()->runWithScene(menu);
    driver_.step();
    return menu;
}

MainMenuScene* MainMenuTest::runningMenu() const {
    // Null when the running scene is not a main menu.
    return dynamic_cast<MainMenuScene*>(engine::Director::getInstance()->getRunningScene());
}

bool MainMenuTest::tapAndWait(const std::string& name, double seconds) {
    // The time passes even when the tap fails, so check the returned value before trusting what
    // follows.
    const bool tapped = tapNode(name);
    driver_.advance(seconds);
    return tapped;
}

std::string MainMenuTest::pictureOf(const std::string& buttonName) const {
    const auto* button = dynamic_cast<engine::Button*>(findNode(buttonName));
    if (button == nullptr || button->getCurrentTexture() == nullptr) {
        return "";
    }
    return button->getCurrentTexture()->getPath();
}

std::string MainMenuTest::textOf(const std::string& labelName) const {
    const auto* label = dynamic_cast<engine::Label*>(findNode(labelName));
    return label != nullptr ? label->getString() : "";
}

std::string MainMenuTest::towerIconPath() const {
    const auto* icon = dynamic_cast<engine::Sprite*>(findNode("towerIcon"));
    return icon != nullptr && icon->getTexture() != nullptr ? icon->getTexture()->getPath() : "";
}

engine::RecordingAudioBackend& MainMenuTest::audio() {
    // Needs the audio engine to have a recording backend, since the pointer is dereferenced
    // unchecked.
    return *engine::AudioEngine::getInstance()->getRecording();
}

}  // namespace stackvale::test
