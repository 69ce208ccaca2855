// What every online-service screen shares: a panel as wide as the screen, or of 9 : 16
// proportions on a screen wider than that; a layout unit of a tenth of the panel width, in whole
// points; the three fonts; the turning loading indicator; and a touch listener that keeps every
// touch from what lies beneath the screen.
#pragma once

#include "engine/base/geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

constexpr const char* kServiceBoldFont = "tov_service/RobotoBold.ttf";
constexpr const char* kServiceMediumFont = "tov_service/RobotoMedium.ttf";
constexpr const char* kServiceItalicFont = "tov_service/RobotoMediumItalic.ttf";

struct ServiceScreenLayout {
    engine::Size visibleSize;
    engine::Vec2 visibleOrigin;
    float panelWidth = 0.f;
    /// The screens' unit: panelWidth / 10, cut to an integer.
    float u = 0.f;
};

/// The panel width for a visible area of `visibleSize`.
float servicePanelWidth(const engine::Size& visibleSize);
/// The layout of the director's visible area now.
ServiceScreenLayout currentServiceScreenLayout();

/// "tov_service/loading_cyan.png", 2u by 2u at `centre`, turning once a second for ever.
engine::Sprite* createServiceLoadingIndicator(float u, const engine::Vec2& centre);
/// Makes `layer` claim and swallow every touch that reaches it, so nothing beneath reacts.
void swallowTouchesBeneath(engine::Node* layer);
