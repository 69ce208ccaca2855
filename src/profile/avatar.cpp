/*
 * Holds the avatar tint table, indexed by colour number; entry 0 doubles as the fallback.
 */
#include "profile/avatar.h"

const std::array<engine::Color3B, kAvatarColorCount> avatarColors = {{
    {57, 57, 57},
    {255, 110, 46},
    {140, 65, 223},
    {224, 51, 51},
    {255, 239, 102},
    {49, 187, 49},
    {239, 82, 156},
    {47, 199, 249},
}};
