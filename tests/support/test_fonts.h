// Fonts for tests that draw or measure text: the generated asset fonts when they are installed,
// otherwise the same faces from the system's font packages.
#pragma once

#include <string>

#include "engine/storage/file_utils.h"

namespace stackvale::test {

/// A TrueType font path usable by labels: `assetName` if the asset folder has it, else `fallback`.
inline std::string fontPath(const std::string& assetName, const std::string& fallback) {
    return engine::FileUtils::getInstance()->isFileExist(assetName) ? assetName : fallback;
}

/// The service screens' face (Roboto Medium).
inline std::string robotoFont() {
    return fontPath("tov_service/RobotoMedium.ttf",
                    "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Medium.ttf");
}

}  // namespace stackvale::test
