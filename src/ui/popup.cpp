/*
 * Ties a popup's life to the layer open() hangs it on. close() plays the shut animation and then
 * calls remove(), which takes off the panel, the layer's children and the layer, in that order.
 * Removal with clean-up reaches cleanup(), where the panel is forgotten and the opener told.
 */
#include "ui/popup.h"

#include <utility>

#include "engine/base/ref.h"
#include "engine/render/sprite.h"
#include "ui/popup_animations.h"
#include "ui/popup_layer.h"

Popup* Popup::open(engine::Node* scene, int z, RemovedCallback onRemoved) {
    PopupLayer* layer = openPopupLayer(scene, z);
    if (layer == nullptr) {
        return nullptr;
    }
    auto* popup = engine::create<Popup>();
    popup->onRemoved_ = std::move(onRemoved);
    layer->addChild(popup);
    return popup;
}

Popup* Popup::openInto(Popup*& slot, engine::Node* scene, int z) {
    // The callback keeps a reference to the caller's slot, so the slot must outlive the popup.
    slot = open(scene, z, [&slot](Popup* gone) {
        if (slot == gone) {
            slot = nullptr;
        }
    });
    return slot;
}

engine::Sprite* Popup::addPanel(const char* picture, const engine::Size& size,
                                const engine::Vec2& at) {
    panel_ = engine::Sprite::create(picture);
    panel_->setContentSize(size);
    panel_->setPosition(at);
    addChild(panel_);
    return panel_;
}

PopupLayer* Popup::layer() const {
    return static_cast<PopupLayer*>(getParent());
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
    // The layer holds this popup, so removing it would free the popup under our feet.
    engine::RefPtr<Popup> keepAlive(this);
    // Read before anything is detached: layer() is just the parent, which is gone once the popup
    // has left it.
    PopupLayer* backdrop = layer();
    removePanel();
    if (backdrop != nullptr) {
        backdrop->removeAllChildrenWithCleanup(true);
        backdrop->removeFromParentAndCleanup(true);
    }
}

void Popup::removePanel() {
    if (panel_ == nullptr) {
        return;
    }
    // Cleared before the removal, so a nested call finds null and returns.
    engine::Sprite* panel = std::exchange(panel_, nullptr);
    panel->removeAllChildrenWithCleanup(true);
    panel->removeFromParentAndCleanup(true);
}

void Popup::cleanup() {
    engine::Node::cleanup();
    panel_ = nullptr;
    // Emptying the member before the call keeps a second cleanup() silent.
    if (RemovedCallback told = std::exchange(onRemoved_, {})) {
        told(this);
    }
}
