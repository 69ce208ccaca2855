#include "desktop/autoplay/menu_tour.h"

namespace {

// How long a step waits for its button before it is skipped (a popup that was never opened).
constexpr int kMostFramesPerStep = 180;

std::vector<std::string> tourSteps() {
    std::vector<std::string> steps = {"nextPageButton", "nextPageButton", "okButton"};
    constexpr int kTowers = 11;
    constexpr int kThemes = 6;
    steps.insert(steps.end(), kTowers, "nextTowerButton");
    steps.insert(steps.end(), kTowers, "previousTowerButton");
    // A locked tower: its start shows the not-enough notice.
    steps.insert(steps.end(),
                 {"nextTowerButton", "startButton", "okButton", "previousTowerButton"});
    steps.emplace_back("themeButton");
    steps.insert(steps.end(), kThemes, "nextThemeButton");
    steps.insert(steps.end(), kThemes, "previousThemeButton");
    steps.emplace_back("okButton");
    steps.insert(steps.end(), {"settingsButton", "soundButton", "soundButton", "musicButton",
                               "musicButton", "closeButton"});
    steps.insert(steps.end(), {"htpButton", "nextPageButton", "nextPageButton",
                               "previousPageButton", "nextPageButton", "okButton", "rateButton"});
    return steps;
}

}  // namespace

MenuTour::MenuTour(ScreenTapper& tapper) : tapper_(tapper), steps_(tourSteps()) {}

void MenuTour::frame(engine::Scene* menu) {
    if (finished()) {
        return;
    }
    if (tapper_.tapButton(menu, steps_[next_]) || ++framesWaited_ > kMostFramesPerStep) {
        ++next_;
        framesWaited_ = 0;
    }
}
