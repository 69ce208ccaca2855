// The one list of every file the generator writes: each picture with its path, pixel size and
// drawing, grouped by family; the preload order the splash uses; the sounds and fonts.
#pragma once

#include "canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

/// Pixels per layout unit: the game's largest picture scale (2048 / 480 pixels per point) gives a
/// unit at its widest (9 points, a twentieth of the 180-point play column) 38.4 pixels; rounded
/// up to a whole 40 so that half units stay whole too. Denser pictures are never shown sharper,
/// they only take more memory.
constexpr double kPixelsPerUnit = 40.0;
/// The service screens measure in their own unit, a tenth of the screen width.
constexpr double kServicePixelsPerUnit = 2.0 * kPixelsPerUnit;
/// Full-screen layers that are nearly all transparent, with soft shapes only (star fields, the
/// parallax clouds and flakes): half the density is not seen, and a quarter of the memory.
constexpr double kSparseLayerPixelsPerUnit = kPixelsPerUnit / 2.0;

using DrawFn = std::function<void(const Canvas&)>;

struct PictureAsset {
    std::string family;
    std::string path;
    int width;
    int height;
    double pixelsPerUnit;
    DrawFn draw;
};

class Manifest {
  public:
    /// Adds a picture of widthUnits × heightUnits layout units.
    void add(const std::string& family, const std::string& path, double widthUnits,
             double heightUnits, DrawFn draw, double pixelsPerUnit = kPixelsPerUnit);
    const std::vector<PictureAsset>& pictures() const { return pictures_; }

  private:
    std::vector<PictureAsset> pictures_;
};

/// The eleven tower folders, "tower_1/" to "tower_11/".
std::vector<std::string> towerFolders();
/// The 254 pictures the splash loads, in its order.
std::vector<std::string> preloadPaths();

// Picture families, one per file.
void addTowerPictures(Manifest& m);
void addCranePictures(Manifest& m);
void addSkyPictures(Manifest& m);
void addPlayHudPictures(Manifest& m);
void addMenuPictures(Manifest& m);
void addCityPictures(Manifest& m);
void addServicePictures(Manifest& m, const std::vector<std::string>& countryCodes);
void addAvatarPictures(Manifest& m);

}  // namespace assetgen
