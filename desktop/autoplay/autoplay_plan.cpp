/*
 * Turns the comma-separated autoplay text into an AutoplayPlan, one word at a time from left to
 * right. Scenario words are settled first and skip the rest of the loop; the other words set the
 * aim or switch on an action. The first word that doesn't fit ends the parse with a message in
 * `error`, and the words before it stay applied to the plan.
 */
#include "desktop/autoplay/autoplay_plan.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "desktop/share_text.h"

bool parseAutoplayPlan(const std::string& text, AutoplayPlan& plan, std::string& error) {
    // Starts from the defaults, so a plan used before carries nothing over.
    plan = AutoplayPlan();
    if (text.empty()) {
        return true;
    }
    bool aimGiven = false;
    bool first = true;
    std::stringstream words(text);
    std::string word;
    while (std::getline(words, word, ',')) {
        const bool isFirst = first;
        first = false;
        const bool scenarioWord = word == "menu-tour" || word == "profile" || word == "city-tour" ||
                                  word.rfind("build:", 0) == 0;
        // Any earlier word uses up the first place: "boosters,profile" is refused, and so is
        // "profile,city-tour".
        if (scenarioWord && !isFirst) {
            error =
                "--autoplay takes its scenario (menu-tour, profile, build:T, city-tour) as the "
                "first word";
            return false;
        }
        if (word == "menu-tour") {
            plan.scenario = AutoplayPlan::Scenario::menuTour;
            continue;
        }
        if (word == "profile") {
            plan.scenario = AutoplayPlan::Scenario::profile;
            continue;
        }
        if (word == "city-tour") {
            plan.scenario = AutoplayPlan::Scenario::cityTour;
            continue;
        }
        if (scenarioWord) {
            // Only `build:` words get this far; 6 is the length of that prefix.
            const std::string tower = word.substr(6);
            int t = -1;
            const auto [stop, failure] =
                std::from_chars(tower.data(), tower.data() + tower.size(), t);
            // The number must fill the whole word: "build:3x" stops at the x and is refused, while
            // "build:-1" parses and fails the range.
            if (tower.empty() || failure != std::errc() || stop != tower.data() + tower.size() ||
                t < 0 || t > 10) {
                error = "--autoplay build:T wants a tower from 0 to 10, not " + tower;
                return false;
            }
            plan.scenario = AutoplayPlan::Scenario::buildTower;
            plan.buildTower = t;
            continue;
        }
        // Without a colon, `name` is the whole word.
        const std::size_t colon = word.find(':');
        const std::string name = word.substr(0, colon);
        const bool aimWord = name == "perfect" || name == "offset" || name == "random";
        if (aimWord && aimGiven) {
            error = "--autoplay takes one aim, not two";
            return false;
        }
        // "perfect:1" and a bare "offset" match neither aim branch and end as unknown words.
        if (name == "perfect" && colon == std::string::npos) {
            plan.aim = AutoplayPlan::Aim::perfect;
        } else if ((name == "offset" || name == "random") && colon != std::string::npos) {
            if (!parseShare(word.substr(colon + 1), plan.aimShare)) {
                error = "--autoplay " + name + ":F wants a share of the floor from 0 to 1, not " +
                        word.substr(colon + 1);
                return false;
            }
            plan.aim = name == "offset" ? AutoplayPlan::Aim::offset : AutoplayPlan::Aim::random;
        } else if (word == "boosters") {
            plan.buyBoosters = true;
        } else if (word == "rewards") {
            plan.takeRewards = true;
        } else if (word == "nocontinue") {
            plan.noContinue = true;
        } else if (word == "nodouble") {
            plan.noDouble = true;
        } else if (word == "pause") {
            plan.openPause = true;
        } else {
            error =
                "--autoplay does not know \"" + word +
                "\" (scenarios: menu-tour, profile, build:T, city-tour; aims: perfect, offset:F, "
                "random:F; actions: boosters, "
                "rewards, "
                "nocontinue, nodouble, pause)";
            return false;
        }
        // Set even by "perfect", the default, so "perfect,random:0.1" counts as two aims.
        aimGiven = aimGiven || aimWord;
    }
    return true;
}
