// The how-to-play popup: three illustrated pages turned with two arrows, OK on the last. Opened by
// the first launch itself, its closing ends the first-launch state and starts the music.
#include "data/game_data_manager.h"
#include "engine/audio/audio_engine.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "menu/main_menu_scene.h"
#include "ui/click_sound.h"
#include "ui/popup.h"
#include "ui/popup_panel.h"

namespace {

// updateHtpPanel finds the parts of the panel again by these tags, so each must differ from the
// others and stay on the same kind of node: the casts there are unchecked.
constexpr int kPictureTag = 1001;
constexpr int kTextTag = 1002;
constexpr int kOkTag = 2001;
constexpr int kNextTag = 2002;
constexpr int kBackTag = 2003;
constexpr float kPictureAspect = 1.0814f;

// What one page shows. `back` and `next` enable or disable their arrows, which stay on the panel,
// while `ok` shows or hides its button.
struct HowToPlayPage {
    const char* picture;
    const char* text;
    bool back;
    bool next;
    bool ok;
};

const HowToPlayPage kPages[] = {
    {"htp_1.png", "Touch on screen to drop.", false, true, false},
    {"htp_2.png",
     "Play \"Build Towers\" mode to earn diamonds. Use diamonds to unlock towers, expand your city "
     "land.",
     true, true, false},
    {"htp_3.png",
     "Play \"Build City\" mode to add towers in to your city. Increment city's populations by "
     "adding more towers.",
     true, false, true},
};
// Must equal the number of rows in kPages, as it bounds the index into them; the next arrow's own
// limit, 2, is one less.
constexpr int kPageCount = 3;

}  // namespace

void MainMenuScene::showHtp(bool fromButton) {
    // Pages count from 1, so page 1 is kPages[0].
    htpPage = 1;
    const float u = layout.unit;
    engine::Sprite* panel = openPanel("panel_common_normal.png", 16.f, 22.f);
    // The OK handler keeps this pointer instead of reading the `popup` member at the time of the
    // click.
    Popup* shown = popup;
    panel->setName("htpPopup");
    addPanelLabel(panel, "HOW TO PLAY", 11.f, {8.f * u, 20.8f * u});

    engine::Sprite* picture = engine::Sprite::create(kPages[0].picture);
    picture->setContentSize(engine::Size(10.f * u * kPictureAspect, 10.f * u));
    picture->setPosition(8.f * u, 15.f * u);
    panel->addChild(picture, 0, kPictureTag);

    if (engine::Label* text =
            addPanelLabel(panel, kPages[0].text, 8.f, {8.f * u, 7.f * u}, 14.f * u, true)) {
        text->setTag(kTextTag);
    }
    const struct {
        const char* picture;
        const char* name;
        int tag;
        PanelFit fit;
        float size;
        engine::Vec2 at;
        std::function<void()> onClick;
    } buttons[] = {
        {"btn_theme_popup_ok.png",
         "okButton",
         kOkTag,
         PanelFit::height,
         2.5f * u,
         {8.f * u, 3.f * u},
         [this, shown, fromButton] { closeHowToPlay(shown, fromButton); }},
        {"btn_tower_next.png",
         "nextPageButton",
         kNextTag,
         PanelFit::width,
         2.f * u,
         {13.f * u, 3.f * u},
         [this, panel] {
             // Stops at 3: from page 2 it goes to 3, and on 3 it stays.
             if (htpPage <= 2) {
                 ++htpPage;
             }
             updateHtpPanel(panel);
         }},
        {"btn_tower_back.png",
         "previousPageButton",
         kBackTag,
         PanelFit::width,
         2.f * u,
         {3.f * u, 3.f * u},
         [this, panel] {
             // No lower check here: the arrow is disabled on page 1, and updateHtpPanel ignores a
             // page below 1.
             --htpPage;
             updateHtpPanel(panel);
         }},
    };
    for (const auto& b : buttons) {
        if (engine::Button* button =
                addPanelButton(panel, b.picture, b.name, b.fit, b.size, b.at, b.onClick)) {
            button->setTag(b.tag);
        }
    }
    shown->springOpenFromSmall();
    // The three buttons are created alike, so this first call is what gives them the state of page
    // 1: back disabled, next enabled, OK hidden.
    updateHtpPanel(panel);
}

// Brings the panel into line with htpPage, which the arrows change beforehand. A page out of range
// leaves the panel as it was, and a part that was not created is skipped.
void MainMenuScene::updateHtpPanel(engine::Sprite* htpPanel) {
    if (htpPage < 1 || htpPage > kPageCount) {
        return;
    }
    const HowToPlayPage& page = kPages[htpPage - 1];
    if (auto* back = static_cast<engine::Button*>(htpPanel->getChildByTag(kBackTag))) {
        back->setEnabled(page.back);
    }
    if (auto* next = static_cast<engine::Button*>(htpPanel->getChildByTag(kNextTag))) {
        next->setEnabled(page.next);
    }
    if (engine::Node* ok = htpPanel->getChildByTag(kOkTag)) {
        ok->setVisible(page.ok);
    }
    if (auto* text = static_cast<engine::Label*>(htpPanel->getChildByTag(kTextTag))) {
        text->setString(page.text);
    }
    if (auto* picture = static_cast<engine::Sprite*>(htpPanel->getChildByTag(kPictureTag))) {
        picture->setTexture(page.picture);
        // Set again after each change of texture, so that every page's picture keeps the same
        // size, 10.814 by 10 units.
        picture->setContentSize(
            engine::Size(10.f * layout.unit * kPictureAspect, 10.f * layout.unit));
    }
}

// The rest waits for the callback given to `shut`. It captures the popup and the flag but not the
// scene, so it uses no member of the menu.
void MainMenuScene::closeHowToPlay(Popup* shown, bool fromButton) {
    shown->shut([shown, fromButton] {
        shown->remove();
        // Opened from the button, the popup only closes; the first-launch flag and the music are
        // left alone.
        if (fromButton) {
            return;
        }
        GameDataManager::GetInstance()->turnOffFirstPlayStatus();
        // Music that is already playing goes on without starting over.
        if (!engine::AudioEngine::getInstance()->isBackgroundMusicPlaying()) {
            restartBackgroundMusic();
        }
    });
}
