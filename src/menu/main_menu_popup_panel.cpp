// The menu's popups: each a panel centred on a popup of its own.
#include "engine/render/sprite.h"
#include "menu/main_menu_scene.h"
#include "ui/popup.h"

engine::Sprite* MainMenuScene::openPanel(const char* picture, float widthUnits, float heightUnits) {
    // Above the record icon (z 11), which may come in while a popup is open, and level with
    // the settings popup and the diamond shower.
    return Popup::openInto(popup, this, 20)
        ->addPanel(picture, engine::Size(widthUnits * layout.unit, heightUnits * layout.unit),
                   engine::Vec2(layout.visibleSize.width / 2.f, layout.visibleSize.height / 2.f));
}
