// Fonts for tests that draw or measure text: the faces the asset generator installs.
#pragma once

namespace stackvale::test {

/// The service screens' face, Roboto Medium.
inline const char* robotoFont() {
    return "tov_service/RobotoMedium.ttf";
}
/// The game's display face.
inline const char* displayFont() {
    return "fonts/BradBunR.ttf";
}

}  // namespace stackvale::test
