// The game's fonts: free faces from Debian's font packages, copied under the names the game loads.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct FontAsset {
    std::string path;    // name the game loads, relative to the asset folder
    std::string source;  // installed font file it is copied from
    bool ok;
};

/// Copies every font into `out`; a missing source font is reported, not skipped.
std::vector<FontAsset> installFonts(const std::filesystem::path& out);

}  // namespace assetgen
