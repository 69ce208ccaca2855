#include "ui/popup.h"

#include <utility>

#include "engine/render/sprite.h"

Popup* Popup::open(engine::Node* scene, int z, RemovedCallback onRemoved) {
    return openAs<Popup>(scene, z,
                         [&onRemoved](Popup* popup) { popup->onRemoved_ = std::move(onRemoved); });
}

Popup* Popup::openInto(Popup*& slot, engine::Node* scene, int z) {
    slot = open(scene, z, [&slot](Popup* gone) {
        if (slot == gone) {
            slot = nullptr;
        }
    });
    return slot;
}

engine::Sprite* Popup::addPanel(const char* picture, const engine::Size& size,
                                const engine::Vec2& at) {
    return placePanel(engine::Sprite::create(picture), size, at);
}

engine::Sprite* Popup::addPanel(const engine::Size& size, const engine::Vec2& at) {
    return placePanel(engine::Sprite::create(), size, at);
}

engine::Sprite* Popup::placePanel(engine::Sprite* panel, const engine::Size& size,
                                  const engine::Vec2& at) {
    panel_ = panel;
    panel_->setContentSize(size);
    panel_->setPosition(at);
    addChild(panel_);
    return panel_;
}

void Popup::springOpen() {
    ::springOpen(panel_);
}

void Popup::springOpenFromSmall() {
    panel_->setScale(0.1f);
    ::springOpen(panel_);
}

void Popup::shut(std::function<void()> then) {
    ::springShut(panel_, std::move(then));
}

void Popup::close() {
    shut([this] { remove(); });
}

void Popup::remove() {
    // The scene may hold the last reference: removing would free the popup under our feet.
    engine::RefPtr<Popup> keepAlive(this);
    removePanel();
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
}

void Popup::removePanel() {
    if (panel_ == nullptr) {
        return;
    }
    engine::Sprite* panel = std::exchange(panel_, nullptr);
    panel->removeAllChildrenWithCleanup(true);
    panel->removeFromParentAndCleanup(true);
}

void Popup::cleanup() {
    PopupLayer::cleanup();
    panel_ = nullptr;
    if (RemovedCallback told = std::exchange(onRemoved_, {})) {
        told(this);
    }
}
