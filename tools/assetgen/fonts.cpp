#include "fonts.h"

namespace assetgen {

std::vector<FontAsset> installFonts(const std::filesystem::path& out) {
    namespace fs = std::filesystem;
    const std::string roboto = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/";
    std::vector<FontAsset> fonts = {
        // The display face: rounded and bold (fonts-comfortaa, SIL Open Font License 1.1).
        {"fonts/BradBunR.ttf", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", false},
        // The service screens' faces (fonts-roboto-unhinted, Apache License 2.0).
        {"tov_service/RobotoBold.ttf", roboto + "Roboto-Bold.ttf", false},
        {"tov_service/RobotoMedium.ttf", roboto + "Roboto-Medium.ttf", false},
        {"tov_service/RobotoMediumItalic.ttf", roboto + "Roboto-MediumItalic.ttf", false},
    };
    for (FontAsset& f : fonts) {
        std::error_code ec;
        fs::create_directories((out / f.path).parent_path(), ec);
        fs::copy_file(f.source, out / f.path, fs::copy_options::overwrite_existing, ec);
        f.ok = !ec;
    }
    return fonts;
}

}  // namespace assetgen
