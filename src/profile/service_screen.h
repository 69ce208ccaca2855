// What every online-service screen shares (their panel and unit are in ui/screen_layout.h): the
// three fonts; the turning loading indicator; and a touch listener that keeps every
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

/// "tov_service/loading_cyan.png", 2u by 2u at `centre`, turning once a second for ever.
engine::Sprite* createServiceLoadingIndicator(float u, const engine::Vec2& centre);
/// Makes `layer` claim and swallow every touch that reaches it, so nothing beneath reacts.
void swallowTouchesBeneath(engine::Node* layer);
