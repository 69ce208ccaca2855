// The service screens' error box: a dimmed, touch-swallowing layer over the visible area with a
// title, a wrapped red message and a CLOSE button. CLOSE removes the alert, then calls back.
//
//   TovHubAlertLayer::create()->show(parent, 1, "NETWORK ERROR", message, [] {});
#pragma once

#include <functional>
#include <string>

#include "profile/tov_hub_dim_layer.h"

class TovHubAlertLayer : public TovHubDimLayer {
  public:
    /// An alert not yet shown, autoreleased.
    static TovHubAlertLayer* create();

    bool init() override;

    /// Builds the box and adds the layer to `parent`, over the visible area; every `type` is
    /// drawn the same way.
    void show(engine::Node* parent, int type, const std::string& title, const std::string& message,
              std::function<void()> callback);

    /// Names of the nodes a player (or a bot) looks for.
    static constexpr const char* kBoxName = "alertBox";
    static constexpr const char* kTitleName = "alertTitle";
    static constexpr const char* kMessageName = "alertMessage";
    static constexpr const char* kCloseButtonName = "alertCloseButton";

    std::string boldFont = kServiceBoldFont;
    std::string mediumFont = kServiceMediumFont;
    std::string mediumItalicFont = kServiceItalicFont;

  private:
    friend TovHubAlertLayer* engine::create<TovHubAlertLayer>();
    TovHubAlertLayer() = default;

    void close();

    std::function<void()> closeCallback_;
};
