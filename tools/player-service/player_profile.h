// What the service knows of a player's look: the eight avatar pairs in the order the game writes
// them, their ranges (every number must have a picture in the game), and new-player defaults.
#pragma once

#include <array>
#include <random>
#include <string>
#include <vector>

struct AvatarPart {
    int part = 0;
    int color = 0;
};

constexpr int kAvatarPartCount = 8;
/// Member names of the avatar object, in the game's order.
constexpr std::array<const char*, kAvatarPartCount> kAvatarMembers = {
    "hair", "body", "eye", "brow", "mouth", "clothes", "background", "frame"};
/// How many pictures each member has (its part numbers are 0 to count - 1).
constexpr std::array<int, kAvatarPartCount> kAvatarPartCounts = {16, 8, 8, 8, 10, 17, 8, 8};
constexpr int kAvatarColorCount = 8;
/// The longest nickname the game's editor lets a player type.
constexpr std::size_t kMaxNickNameLength = 13;

using PlayerAvatar = std::array<AvatarPart, kAvatarPartCount>;

/// True when every part and colour number has a picture.
bool isDrawableAvatar(const PlayerAvatar& avatar);
/// True for well-formed UTF-8: no overlong forms, surrogates or code points past U+10FFFF.
bool isWellFormedUtf8(const std::string& text);
/// True for 1 to 13 characters of UTF-8 text without control characters.
bool isAcceptableNickName(const std::string& nickName);

struct NewPlayerLook {
    std::string nickName;
    PlayerAvatar avatar;
    std::string country;
};

/// A random nickname, avatar and country (drawn from `countries`, which must not be empty).
NewPlayerLook makeNewPlayerLook(std::mt19937& random, const std::vector<std::string>& countries);
