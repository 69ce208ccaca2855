// The six landscapes a round can be played in and the rounds a player must have finished to use
// each: theme t lives in the folder "theme_<t + 1>/".
#pragma once

#include <array>
#include <string>

#include "data/game_data_manager.h"

/// Rounds finished (numberOfRound) that unlock each theme; theme 0 is always open.
constexpr std::array<int, kThemeCount> themeUnlockRounds{0, 3, 6, 9, 10, 11};

/// A picture of theme `theme`, e.g. themePicture(0, "preview.png") is "theme_1/preview.png".
inline std::string themePicture(int theme, const std::string& file) {
    return "theme_" + std::to_string(theme + 1) + "/" + file;
}

/// True while `numberOfRound` is below the theme's unlock rounds.
inline bool isThemeLocked(int theme, int numberOfRound) {
    return numberOfRound < themeUnlockRounds[static_cast<std::size_t>(theme)];
}
