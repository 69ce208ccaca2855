// What the splash readies beyond its preload list so that no screen's opening frame decodes or
// packs a picture: the pictures the menu, the city, the leaderboard and the avatar editor show
// at once that the list leaves out, decoded on the cache's workers, and the city map's atlas.
#pragma once

#include <string>
#include <vector>

/// The pictures decoded ahead, besides the preload list.
const std::vector<std::string>& screenWarmUpPictures();
/// Asks for those pictures asynchronously and packs the city map's atlas; call once the
/// preloaded pictures are in the cache, whose copies the atlas takes.
void warmUpScreens();
