/*
 * Judges white text on panels by drawing the running scene once more with that text hidden and
 * averaging the luminance of the pixels each label had covered. A walk of the scene tree finds the
 * panel sprites, a second walk under each panel finds the labels, and their boxes are worked out
 * before the redraw. Label visibility is scene state borrowed for that one frame and put back
 * before the results are returned. The check is hooked into the screenshot options as a callback,
 * so nothing is measured until that callback runs.
 */
#include "tests/desktop/window/label_contrast.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "desktop/ads_standin/advert_overlay.h"
#include "engine/platform/sdl/sdl_application.h"
#include "engine/platform/sdl/sdl_screenshot.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"

namespace stackvale::test {
namespace {

// Undoes the sRGB curve for one channel. Near black the curve is a straight line: 10 (0.039) takes
// that branch, 11 (0.043) the power. Mid grey 128 comes out near 0.22, not 0.5.
double linear(unsigned char channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

bool isPanelPicture(const engine::Node* node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    if (sprite == nullptr || sprite->getTexture() == nullptr) {
        return false;
    }
    const std::string& path = sprite->getTexture()->getPath();
    // Only the file name counts, so a folder called "panel" does not match. Without a slash, npos
    // + 1 wraps to 0 and the whole path is kept.
    const std::string file = path.substr(path.find_last_of('/') + 1);
    return file.find("panel") != std::string::npos;
}

// Both the text colour and the displayed tint must be full white, since either could darken the
// result. Any opacity above zero qualifies.
bool isWhite(const engine::Label* label) {
    const engine::Color4B& text = label->getTextColor();
    const engine::Color3B& tint = label->getDisplayedColor();
    return text.r == 255 && text.g == 255 && text.b == 255 && tint.r == 255 && tint.g == 255 &&
           tint.b == 255 && label->getDisplayedOpacity() > 0;
}

/// The white labels under `node`, not looking inside buttons (their titles stand on the
/// button's own face) nor hidden nodes.
void collectWhiteLabels(engine::Node* node, std::vector<engine::Label*>& out) {
    for (engine::Node* child : node->getChildren()) {
        if (!child->isVisible() || dynamic_cast<engine::Button*>(child) != nullptr) {
            continue;
        }
        if (auto* label = dynamic_cast<engine::Label*>(child);
            label != nullptr && isWhite(label) && !label->getString().empty()) {
            out.push_back(label);
        }
        collectWhiteLabels(child, out);
    }
}

/// An advert covers the whole screen: nothing under it is there to be read.
bool advertShowing(const engine::Node* node) {
    for (const engine::Node* child : node->getChildren()) {
        if (child->isVisible() &&
            (dynamic_cast<const AdvertOverlay*>(child) != nullptr || advertShowing(child))) {
            return true;
        }
    }
    return false;
}

void collectPanels(engine::Node* node, std::vector<engine::Node*>& out) {
    for (engine::Node* child : node->getChildren()) {
        if (!child->isVisible()) {
            continue;
        }
        if (isPanelPicture(child)) {
            out.push_back(child);
        }
        collectPanels(child, out);
    }
}

/// The label's box in the window's pixels (y down).
SDL_Rect pixelBox(const engine::Label* label) {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size size = label->getContentSize();
    const engine::Vec2 a = director->convertToUI(label->convertToWorldSpace({0.f, 0.f}));
    const engine::Vec2 b =
        director->convertToUI(label->convertToWorldSpace({size.width, size.height}));
    // Either corner may come out on top after conversion, hence min and max. Rounding outwards
    // keeps partly covered pixels: x from 10.4 to 20.2 gives left 10 and width 11.
    const int left = static_cast<int>(std::floor(std::min(a.x, b.x)));
    const int top = static_cast<int>(std::floor(std::min(a.y, b.y)));
    const int right = static_cast<int>(std::ceil(std::max(a.x, b.x)));
    const int bottom = static_cast<int>(std::ceil(std::max(a.y, b.y)));
    return {left, top, right - left, bottom - top};
}

/// Mean luminance of `surface` (RGBA32) over `box`, clipped to the picture; -1 when empty.
double meanLuminance(const SDL_Surface* surface, SDL_Rect box) {
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    SDL_Rect inside;
    // An empty overlap leaves here, so the division at the end never has a zero area.
    if (SDL_IntersectRect(&box, &whole, &inside) == SDL_FALSE) {
        return -1.0;
    }
    double sum = 0.0;
    for (int y = inside.y; y < inside.y + inside.h; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad them beyond 4 * w.
        const auto* row = static_cast<const unsigned char*>(surface->pixels) + y * surface->pitch;
        for (int x = inside.x; x < inside.x + inside.w; ++x) {
            const unsigned char* p = row + 4 * x;
            // Luminance is averaged, not colour: half black and half white gives 0.5, while their
            // mean grey would give about 0.22.
            sum += relativeLuminance(p[0], p[1], p[2]);
        }
    }
    return sum / (static_cast<double>(inside.w) * inside.h);
}

}  // namespace

double relativeLuminance(unsigned char r, unsigned char g, unsigned char b) {
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

std::vector<LabelContrast> measureWhiteLabelsOnPanels(SDL_Renderer* renderer) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    std::vector<LabelContrast> results;
    // Leaves before any label is hidden or anything is drawn.
    if (scene == nullptr || director->getRenderBackend() == nullptr || advertShowing(scene)) {
        return results;
    }
    std::vector<engine::Node*> panels;
    collectPanels(scene, panels);
    std::vector<engine::Label*> labels;
    for (engine::Node* panel : panels) {
        collectWhiteLabels(panel, labels);
    }
    std::vector<SDL_Rect> boxes;
    for (engine::Label* label : labels) {
        boxes.push_back(pixelBox(label));
        // Every label is hidden before the single redraw, so none shows up in the background of
        // another. boxes[i] stays paired with labels[i].
        label->setVisible(false);
    }
    // The same frame without the labels: what each one stands on.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    director->getRenderBackend()->present(director->renderRunningScene(),
                                          director->getVisibleOrigin(), director->getVisibleSize());
    SDL_Surface* under = engine::readRenderPixels(renderer);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Restored even when the capture failed; only visible labels were collected, so true is
        // their earlier state.
        labels[i]->setVisible(true);
        const double background = under != nullptr ? meanLuminance(under, boxes[i]) : -1.0;
        if (background >= 0.0) {
            // White has luminance 1. A black background gives 21, a white one 1, and 0.2 gives
            // 1.05 / 0.25 = 4.2, just short of kReadableContrast.
            results.push_back({labels[i]->getString(), (1.0 + 0.05) / (background + 0.05)});
        }
    }
    SDL_FreeSurface(under);
    return results;
}

// Replaces any afterScreenshot callback already set. The lambda captures nothing and looks up the
// application when called, so one must be running then.
void expectWhiteLabelsReadable(engine::SdlApplicationOptions& options) {
    options.afterScreenshot = [] {
        const auto* application = engine::SdlApplication::getRunning();
        const std::vector<LabelContrast> labels =
            measureWhiteLabelsOnPanels(application->getRenderer());
        for (const LabelContrast& label : labels) {
            EXPECT_GE(label.ratio, kReadableContrast) << "white label \"" << label.text << "\"";
        }
        const auto lowest = std::min_element(
            labels.begin(), labels.end(),
            [](const LabelContrast& a, const LabelContrast& b) { return a.ratio < b.ratio; });
        // With no labels min_element returns end, so nothing is printed and no expectation is
        // made.
        if (lowest != labels.end()) {
            std::printf("%zu white labels on panels, the lowest contrast %.2f:1 (\"%s\")\n",
                        labels.size(), lowest->ratio, lowest->text.c_str());
        }
    };
}

}  // namespace stackvale::test
