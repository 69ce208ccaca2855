// Scene mock-ups for review by eye: the written pictures put together where and how large the
// scenes place them (crane and tower, main menu, city map, lucky wheel).
#pragma once

#include <filesystem>

namespace assetgen {

/// Writes _contact/scene_N.png from the pictures already in `assets`.
void writeScenePreviews(const std::filesystem::path& assets, const std::filesystem::path& dir);

}  // namespace assetgen
