// The colours an avatar's colour numbers 0 to 7 stand for when it is drawn, beside the record
// the service sends.
#pragma once

#include <array>

#include "engine/base/geometry.h"
#include "service/avatar_record.h"

constexpr int kAvatarColorCount = 8;
extern const std::array<engine::Color3B, kAvatarColorCount> avatarColors;
