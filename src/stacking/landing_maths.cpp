/*
 * Plain arithmetic on the arguments and constant tables, with no state kept between calls.
 */
#include "stacking/landing_maths.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "catalogue/catalogue.h"

float landingAccuracy(float xA, float xB, float widthA) {
    return 100.f - std::fabs(xA - xB) * 100.f / widthA;
}

engine::Color3B accuracyColor(int accuracy) {
    const int last = static_cast<int>(accuracyColors.size()) - 1;
    // The index is clamped to the table, so an accuracy far below 0 or above 100 still gets a
    // colour.
    return accuracyColors[std::clamp(accuracyColorIndex(accuracy), 0, last)];
}

int landingDiamonds(int accuracy, int widthLevel, int multiplier) {
    // The integer division comes before the multiplier: accuracy 87 at level 2 with multiplier 2
    // gives 187 / 10 = 18, then 36.
    return std::max(0, (accuracy + widthLevel * 50) / 10 * multiplier);
}

int landingPeople(float accuracy) {
    const int tens = static_cast<int>(accuracy / 10.f);
    return tens < 10 ? tens + 1 : tens;
}

engine::Color3B peopleColor(int people) {
    const int last = static_cast<int>(accuracyColors.size()) - 1;
    return accuracyColors[std::clamp(people, 0, last)];
}

int quickGameStepFloors(int widthLevel, int stepCounter) {
    if (widthLevel < kWidthLevelCount - 1) {
        return levelStepFloors[widthLevel];
    }
    return (stepCounter - widthLevel) * 5 + 20;
}

float smoothPhysicsStep(float previousStep, float frameSeconds) {
    const float subStep = std::min(frameSeconds, kMaxPhysicsFrame) / kPhysicsSubSteps;
    if (subStep > std::numeric_limits<float>::epsilon()) {
        return subStep * 0.15f + previousStep * 0.85f;
    }
    // An empty frame also drops the smoothed history, so the next step starts again from 15 % of
    // its own length.
    return 0.f;
}
