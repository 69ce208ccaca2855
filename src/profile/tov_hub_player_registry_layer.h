// A dimmed, touch-swallowing layer with a turning loading indicator, shown while the player is
// registered and confirmed at the service. It removes itself when the outcome is known and
// reports it; an already confirmed player is reported before startRegistry returns.
//
//   auto* layer = TovHubPlayerRegistryLayer::create();
//   host->addChild(layer, 12);
//   layer->startRegistry(host, [](bool confirmed) { ... });
#pragma once

#include <functional>
#include <string>

#include "profile/tov_hub_dim_layer.h"

class TovHubPlayerRegistryLayer : public TovHubDimLayer {
  public:
    /// A registry layer with its indicator turning, autoreleased.
    static TovHubPlayerRegistryLayer* create();

    bool init() override;

    /// Runs the service's start-up sequence; the callback gets true once the player is
    /// confirmed. The caller adds the layer to `host` first; the layer does not use `host`.
    /// An outcome that arrives after the layer was taken off its parent is dropped.
    void startRegistry(engine::Node* host, std::function<void(bool)> callback);

    std::string mediumFont = kServiceMediumFont;

  private:
    friend TovHubPlayerRegistryLayer* engine::create<TovHubPlayerRegistryLayer>();
    TovHubPlayerRegistryLayer() = default;

    engine::Sprite* loading_ = nullptr;
};
