#include "desktop/autoplay/menu_tour.h"

#include "catalogue/catalogue.h"
#include "data/game_data_manager.h"
#include "menu/main_menu_scene.h"

namespace {

// How long a step waits for its button before it is skipped (a popup that was never opened).
constexpr int kMostFramesPerStep = 180;
// Stands in the list for the locked tower's steps, which depend on the towers the player owns.
const char* const kLockedTowerSteps = "<a locked tower>";

using Step = std::vector<std::string>;

std::vector<Step> tourSteps() {
    std::vector<Step> steps = {{"nextPageButton"}, {"nextPageButton"}, {"okButton"}};
    constexpr int kThemes = 6;
    steps.insert(steps.end(), kTowerCount, {"nextTowerButton"});
    steps.insert(steps.end(), kTowerCount, {"previousTowerButton"});
    steps.push_back({kLockedTowerSteps});
    steps.push_back({"themeButton"});
    steps.insert(steps.end(), kThemes, {"nextThemeButton"});
    steps.insert(steps.end(), kThemes, {"previousThemeButton"});
    steps.push_back({"okButton"});
    for (const char* button :
         {"settingsButton", "soundButton", "soundButton", "musicButton", "musicButton",
          "closeButton", "htpButton", "nextPageButton", "nextPageButton", "previousPageButton",
          "nextPageButton", "okButton", "rateButton"}) {
        steps.push_back({button});
    }
    return steps;
}

}  // namespace

MenuTour::MenuTour(ScreenTapper& tapper) : tapper_(tapper), steps_(tourSteps()) {}

void MenuTour::frame(engine::Scene* menu) {
    if (finished()) {
        return;
    }
    if (steps_[next_].front() == kLockedTowerSteps) {
        expandLockedTower(menu);
        return;
    }
    bool tapped = false;
    for (const std::string& button : steps_[next_]) {
        if (!tapped && tapper_.tapButton(menu, button)) {
            tapped = true;
        }
    }
    if (tapped || ++framesWaited_ > kMostFramesPerStep) {
        ++next_;
        framesWaited_ = 0;
    }
}

void MenuTour::expandLockedTower(engine::Scene* menu) {
    // Browsed forward from the tower on show to the first one still locked: its start shows
    // the not-enough notice, or the offer to unlock it, which is declined.
    const auto* mainMenu = dynamic_cast<const MainMenuScene*>(menu);
    const GameDataManager* data = GameDataManager::GetInstance();
    int ahead = 0;
    for (int k = 1; mainMenu != nullptr && k < kTowerCount && ahead == 0; ++k) {
        const int tower = (mainMenu->currentTower + k) % kTowerCount;
        if (!data->towerStates[static_cast<std::size_t>(tower)].unlocked) {
            ahead = k;
        }
    }
    std::vector<Step> locked;
    if (ahead == 0) {
        skipped_.push_back("the locked tower's notice: every tower is unlocked");
    } else {
        locked.insert(locked.end(), static_cast<std::size_t>(ahead), {"nextTowerButton"});
        locked.push_back({"startButton"});
        locked.push_back({"okButton", "noButton"});
        locked.insert(locked.end(), static_cast<std::size_t>(ahead), {"previousTowerButton"});
    }
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(next_));
    steps_.insert(steps_.begin() + static_cast<std::ptrdiff_t>(next_), locked.begin(),
                  locked.end());
}
