// The menu's way to the player's profile: the record icon in the upper right and the leaderboards
// it opens, registering a player the service does not know yet on the way.
#include <algorithm>

#include "engine/base/ref.h"
#include "menu/main_menu_listeners.h"
#include "menu/main_menu_scene.h"
#include "profile/tov_hub_alert_layer.h"
#include "profile/tov_hub_leaderboard_layer.h"
#include "profile/tov_hub_player_record_icon.h"
#include "profile/tov_hub_player_registry_layer.h"
#include "service/tov_hub_service.h"
#include "ui/click_sound.h"

namespace {
constexpr int kRecordIconZ = 11;
constexpr int kServiceScreenZ = 12;
}  // namespace

void MainMenuSceneTovHubServiceListener::tovhRequestGetPlayerRecordCallBack(
    bool success, GamePlayerRecord record) {
    if (success) {
        scene_->showPlayerRecordIcon(std::move(record));
    }
}

void MainMenuScene::showPlayerRecordIcon(GamePlayerRecord record) {
    playerRecord = record;
    if (playerRecordIcon != nullptr) {
        playerRecordIcon->removeFromParentAndCleanup(true);
    }
    const float b = layout.servicePanelWidth / 10.f;
    // The icon lives with this menu, so its handler may point at it.
    playerRecordIcon = TovHubPlayerRecordIcon::createWithData(std::move(record), b, [this] {
        playClickSound();
        showLeaderboard();
    });
    if (playerRecordIcon == nullptr) {
        return;
    }
    playerRecordIcon->setName("playerRecordIcon");
    playerRecordIcon->setPosition(
        layout.visibleOrigin.x + layout.visibleSize.width - 2.f * b,
        layout.visibleOrigin.y + layout.visibleSize.height - 1.3f * b - 3.f * b);
    addChild(playerRecordIcon, kRecordIconZ);
}

void MainMenuScene::showLeaderboard() {
    if (TovHubService::GetInstance()->getServiceStatus()) {
        openLeaderboardLayer();
        return;
    }
    TovHubPlayerRegistryLayer* registry = TovHubPlayerRegistryLayer::create();
    if (registry == nullptr) {
        return;
    }
    addChild(registry, kServiceScreenZ);
    // Registering takes a while; the menu may have been left by then.
    engine::RefPtr<MainMenuScene> self(this);
    registry->startRegistry(this, [self](bool confirmed) {
        if (self->left_ || !self->isRunning()) {
            return;
        }
        if (confirmed) {
            self->openLeaderboardLayer();
            return;
        }
        TovHubAlertLayer* alert = TovHubAlertLayer::create();
        if (alert != nullptr) {
            alert->show(self.get(), 1, "NETWORK ERROR",
                        "Cannot connect to server, please try again later", [] {});
            // Above the record icon, as the other service screens are.
            self->reorderChild(alert, kServiceScreenZ);
        }
    });
}

bool MainMenuScene::isServiceScreenOpen() const {
    const std::vector<engine::Node*>& children = getChildren();
    return std::any_of(children.begin(), children.end(), [](const engine::Node* child) {
        return child->getLocalZOrder() == kServiceScreenZ;
    });
}

void MainMenuScene::openLeaderboardLayer() {
    TovHubLeaderboardLayer* leaderboard = TovHubLeaderboardLayer::create();
    if (leaderboard == nullptr) {
        return;
    }
    addChild(leaderboard, kServiceScreenZ);
    leaderboard->setOnCloseCallBack([] {});
}
