// The theme popup: six landscapes browsed with two arrows, each unlocked by the rounds played.
// A locked theme shows how far the player is instead of OK, so only an unlocked theme can be
// chosen; an unlocked one is previewed at once on the menu behind the popup. OK stores nothing:
// the quick game's start does.
#include <string>

#include "data/game_data_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/transform_actions.h"
#include "engine/render/progress_timer.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "menu/main_menu_scene.h"
#include "menu/themes.h"
#include "ui/node_sizing.h"
#include "ui/popup.h"
#include "ui/popup_panel.h"

namespace {
constexpr float kPreviewAspect = 1.2727272727272727f;
constexpr float kHalfSwapSeconds = 0.25f;
}  // namespace

void MainMenuScene::showThemePopup() {
    // The whole popup judges the locks by the rounds played when it opened.
    const int rounds = GameDataManager::GetInstance()->numberOfRound;
    const float u = layout.unit;
    engine::Sprite* panel = openPanel("panel_common_normal.png", 16.f, 22.f);
    Popup* shown = popup;
    panel->setName("themePopup");
    addPanelLabel(panel, "THEMES", 11.f, {8.f * u, 21.f * u});
    addPanelButton(panel, "btn_theme_popup_ok.png", "okButton", PanelFit::height, 3.f * u,
                   {8.f * u, 3.f * u}, [this, shown] {
                       // Shown only on an unlocked theme, whose landscape the menu takes.
                       showThemeLandscape(currentTheme);
                       shown->remove();
                   });
    if (engine::Label* lock =
            addPanelLabel(panel, "Play 10 rounds to unlock", 10.f, {8.f * u, 5.f * u})) {
        lock->setName("themeLockLabel");
        lock->setVisible(false);
    }

    engine::Sprite* frame = engine::Sprite::create("splash_progress_bar_out.png");
    frame->setName("themeProgressFrame");
    frame->setContentSize(engine::Size(10.f * u, 0.625f * u));
    frame->setPosition(8.f * u, 3.f * u);
    frame->setVisible(false);
    panel->addChild(frame);
    engine::ProgressTimer* bar =
        engine::ProgressTimer::create(engine::Sprite::create("diamond_scale_progress_bar_in.png"));
    bar->setName("themeProgressBar");
    bar->setType(engine::ProgressTimer::Type::BAR);
    bar->setMidpoint({0.f, 0.f});
    bar->setBarChangeRate({1.f, 0.f});
    bar->setPercentage(50.f);
    scaleToHeight(bar, 0.625f * u);
    bar->setPosition(5.f * u, 0.3125f * u);
    frame->addChild(bar);

    engine::Sprite* preview = engine::Sprite::create(themePicture(currentTheme, "preview.png"));
    preview->setName("themePreview");
    preview->setContentSize(engine::Size(8.f * u, 8.f * u * kPreviewAspect));
    preview->setPosition(8.f * u, 12.f * u);
    panel->addChild(preview);

    addPanelButton(panel, "btn_tower_next.png", "nextThemeButton", PanelFit::width, 2.f * u,
                   {14.2f * u, 11.f * u}, [this, panel, rounds] { browseTheme(panel, 1, rounds); });
    addPanelButton(panel, "btn_tower_back.png", "previousThemeButton", PanelFit::width, 2.f * u,
                   {1.8f * u, 11.f * u}, [this, panel, rounds] { browseTheme(panel, -1, rounds); });
}

void MainMenuScene::browseTheme(engine::Sprite* panel, int step, int numberOfRound) {
    auto* ok = static_cast<engine::Button*>(panel->getChildByName("okButton"));
    auto* next = static_cast<engine::Button*>(panel->getChildByName("nextThemeButton"));
    auto* back = static_cast<engine::Button*>(panel->getChildByName("previousThemeButton"));
    auto* preview = static_cast<engine::Sprite*>(panel->getChildByName("themePreview"));
    auto* lock = static_cast<engine::Label*>(panel->getChildByName("themeLockLabel"));
    engine::Node* frame = panel->getChildByName("themeProgressFrame");
    auto* bar = static_cast<engine::ProgressTimer*>(frame->getChildByName("themeProgressBar"));
    for (engine::Button* arrow : {next, back}) {
        arrow->setEnabled(false);
    }
    // OK stays away until the new theme is known to be unlocked, or a locked one could be chosen.
    ok->setVisible(false);
    currentTheme = (currentTheme + step + kThemeCount) % kThemeCount;

    const float u = layout.unit;
    auto swap = [this, ok, preview, lock, frame, bar, numberOfRound, u] {
        preview->setTexture(themePicture(currentTheme, "preview.png"));
        preview->setContentSize(engine::Size(8.f * u, 8.f * u * kPreviewAspect));
        const bool locked = isThemeLocked(currentTheme, numberOfRound);
        ok->setVisible(!locked);
        frame->setVisible(locked);
        if (lock != nullptr) {
            lock->setVisible(locked);
        }
        if (locked) {
            const int needed = themeUnlockRounds[static_cast<std::size_t>(currentTheme)];
            if (lock != nullptr) {
                lock->setString("Play " + std::to_string(needed) + " rounds to unlock");
            }
            bar->setPercentage(static_cast<float>(numberOfRound * 100.0 / needed));
        }
    };
    auto end = [this, ok, next, back] {
        next->setEnabled(true);
        back->setEnabled(true);
        if (ok->isVisible()) {
            showThemeLandscape(currentTheme);
        }
    };
    preview->runAction(engine::Sequence::create(
        engine::ScaleTo::create(kHalfSwapSeconds, 0.01f), engine::CallFunc::create(swap),
        engine::ScaleTo::create(kHalfSwapSeconds, 1.f), engine::CallFunc::create(end)));
}
