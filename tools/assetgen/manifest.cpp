#include "manifest.h"

#include <cmath>

#include "app/preload_list.h"

namespace assetgen {

void Manifest::add(const std::string& family, const std::string& path, double widthUnits,
                   double heightUnits, DrawFn draw, double pixelsPerUnit) {
    int w = static_cast<int>(std::lround(widthUnits * pixelsPerUnit));
    int h = static_cast<int>(std::lround(heightUnits * pixelsPerUnit));
    pictures_.push_back({family, path, w, h, pixelsPerUnit, std::move(draw)});
}

std::vector<std::string> towerFolders() {
    std::vector<std::string> folders;
    for (int i = 1; i <= 11; ++i) {
        folders.push_back("tower_" + std::to_string(i) + "/");
    }
    return folders;
}

std::vector<std::string> preloadPaths() {
    // The splash's own list: the generator draws what the game loads, in its order.
    return texturePreloadList();
}

}  // namespace assetgen
