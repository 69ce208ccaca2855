// How well the white labels on a popup's panel picture read: each label's contrast ratio
// (relative luminance, as text-legibility guidelines define it) against the panel pixels under
// it, measured in the window's own frame with the labels taken away.
#pragma once

#include <string>
#include <vector>

struct SDL_Renderer;

namespace engine {
struct SdlApplicationOptions;
}

namespace stackvale::test {

struct LabelContrast {
    std::string text;
    double ratio = 0.0;
};

/// Relative luminance of an 8-bit sRGB colour, 0 (black) to 1 (white).
double relativeLuminance(unsigned char r, unsigned char g, unsigned char b);

/// The white labels standing on the panel pictures of the running scene (button titles aside),
/// each with its contrast against what is drawn under it; none while an advert covers the
/// screen. Draws one frame into `renderer`.
std::vector<LabelContrast> measureWhiteLabelsOnPanels(SDL_Renderer* renderer);

/// The least contrast a label's text needs to read.
constexpr double kReadableContrast = 4.5;

/// Makes the screenshot of `options` also check that every white label on a panel reads.
void expectWhiteLabelsReadable(engine::SdlApplicationOptions& options);

}  // namespace stackvale::test
