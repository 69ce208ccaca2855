#include "profile/tov_hub_player_registry_layer.h"

#include <utility>

#include "engine/base/ref.h"
#include "engine/render/sprite.h"
#include "service/tov_hub_service.h"

TovHubPlayerRegistryLayer* TovHubPlayerRegistryLayer::create() {
    return engine::create<TovHubPlayerRegistryLayer>();
}

bool TovHubPlayerRegistryLayer::init() {
    if (!initDimLayer()) {
        return false;
    }
    loading_ = addLoadingIndicator(this);
    loading_->setVisible(true);
    return true;
}

void TovHubPlayerRegistryLayer::startRegistry(engine::Node* /*host*/,
                                              std::function<void(bool)> callback) {
    // The sequence may outlast the host; holding the layer keeps it valid until the answer.
    engine::RefPtr<TovHubPlayerRegistryLayer> self(this);
    TovHubService::GetInstance()->processInitTOVHService(
        [self, callback = std::move(callback)](bool confirmed) {
            // A layer taken off screen with its host has nobody left to tell.
            if (!self->getParent()) {
                return;
            }
            self->stopAllActions();
            self->unscheduleAllCallbacks();
            self->removeAllChildrenWithCleanup(true);
            self->removeFromParentAndCleanup(true);
            const bool result = confirmed && TovHubService::GetInstance()->getServiceStatus();
            if (callback) {
                callback(result);
            }
        });
}
