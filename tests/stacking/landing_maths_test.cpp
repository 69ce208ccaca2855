/*
 * Checks the plain functions behind a landing: its accuracy, the diamonds, people and colours that
 * follow from it, the floors a round's step needs, and the smoothed physics step. The functions
 * are called directly with numbers, with no scene or engine running. The tables concentrate on the
 * places where rounding, the caps and negative accuracies change the result.
 */
#include "stacking/landing_maths.h"

#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/catalogue.h"

namespace {

TEST(LandingMathsTest, AccuracyFallsOnePerPercentOff) {
    EXPECT_FLOAT_EQ(landingAccuracy(100.f, 100.f, 72.f), 100.f);
    // An offset of 7.2 on a width of 72 is 10 %, so 100 falls to 90.
    EXPECT_FLOAT_EQ(landingAccuracy(100.f, 107.2f, 72.f), 90.f);  // 10 % to the right
    EXPECT_FLOAT_EQ(landingAccuracy(100.f, 92.8f, 72.f), 90.f);   // 10 % to the left
    // 80 / 72 is 111 % off, which gives about -11.
    EXPECT_LT(landingAccuracy(0.f, 80.f, 72.f), 0.f);             // not clamped
}

TEST(LandingMathsTest, DiamondsPerLanding) {
    struct Case {
        int accuracy, level, multiplier, diamonds;
    };
    // The rows fit (accuracy / 10 in whole numbers + 5 per level) times the multiplier, with a
    // floor of 0: 75 at level 2 gives 7 + 10 = 17, and -20 at level 1 gives -2 + 5 = 3.
    const Case cases[] = {
        {100, 0, 1, 10},
        {100, 0, 2, 20},
        {89, 0, 1, 8},
        {75, 2, 1, 17},
        {100, 1, 1, 15},
        {100, 4, 1, 30},
        {100, 4, 2, 60},
        {9, 0, 1, 0},
        {0, 0, 1, 0},
        // A landing below 0 pays nothing rather than taking diamonds away.
        {-35, 0, 1, 0},
        {-35, 0, 2, 0},
        {-120, 1, 1, 0},
        {-20, 1, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accuracy);
        EXPECT_EQ(landingDiamonds(c.accuracy, c.level, c.multiplier), c.diamonds);
    }
}

TEST(LandingMathsTest, AccuracyColoursWithGreyBelowZero) {
    EXPECT_EQ(accuracyColor(100), accuracyColors[10]);
    EXPECT_EQ(accuracyColor(95), accuracyColors[9]);
    EXPECT_EQ(accuracyColor(9), accuracyColors[0]);
    EXPECT_EQ(accuracyColor(-5), accuracyColors[0]);
    EXPECT_EQ(accuracyColor(-10), accuracyColors[0]);
    EXPECT_EQ(accuracyColor(-250), accuracyColors[0]);
}

TEST(LandingMathsTest, PeoplePerBuildTowerLanding) {
    struct Case {
        float accuracy;
        int people;
    };
    // The rows fit accuracy / 10 cut towards zero, plus 1, with a cap of 10: 89.9 gives 8 + 1 = 9.
    // Cutting towards zero is why -5 still brings one person, while -25 gives -2 + 1 = -1.
    const Case cases[] = {
        {100.f, 10}, {99.9f, 10}, {95.f, 10}, {90.f, 10}, {89.9f, 9}, {45.f, 5},
        {10.f, 2},   {9.9f, 1},   {0.f, 1},   {-5.f, 1},  {-10.f, 0}, {-25.f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accuracy);
        EXPECT_EQ(landingPeople(c.accuracy), c.people);
    }
}

TEST(LandingMathsTest, PeopleColoursByCountWithGreyBelowZero) {
    EXPECT_EQ(peopleColor(10), accuracyColors[10]);
    EXPECT_EQ(peopleColor(5), accuracyColors[5]);
    EXPECT_EQ(peopleColor(1), accuracyColors[1]);
    EXPECT_EQ(peopleColor(0), accuracyColors[0]);
    EXPECT_EQ(peopleColor(-1), accuracyColors[0]);
    EXPECT_EQ(peopleColor(-40), accuracyColors[0]);
}

TEST(LandingMathsTest, StepLengthsOfARound) {
    // Level 1 to 3 from the table, then 25, 30, 35 ... at level 4.
    EXPECT_EQ(quickGameStepFloors(1, 2), 20);
    EXPECT_EQ(quickGameStepFloors(2, 3), 30);
    EXPECT_EQ(quickGameStepFloors(3, 4), 50);
    EXPECT_EQ(quickGameStepFloors(4, 5), 25);
    EXPECT_EQ(quickGameStepFloors(4, 6), 30);
    EXPECT_EQ(quickGameStepFloors(4, 7), 35);
}

TEST(LandingMathsTest, SmoothedStepFollowsFramesAndIgnoresLongOnes) {
    float step = 0.f;
    // A new step is 15 % of a fifth of the frame time plus 85 % of the old step. After 200 equal
    // frames the starting 0 no longer shows, and the step rests at 1/60 / 5 = 1/300.
    for (int i = 0; i < 200; ++i) {
        step = smoothPhysicsStep(step, 1.f / 60.f);
    }
    EXPECT_NEAR(step, 1.f / 300.f, 1e-6f);
    // A 10-second frame feeds no more than a 1/30 s one.
    EXPECT_FLOAT_EQ(smoothPhysicsStep(step, 10.f), smoothPhysicsStep(step, 1.f / 30.f));
    EXPECT_FLOAT_EQ(smoothPhysicsStep(step, 1.f / 30.f), 1.f / 150.f * 0.15f + step * 0.85f);
    // A frame of no length gives 0 at once instead of 85 % of the old step.
    EXPECT_EQ(smoothPhysicsStep(step, 0.f), 0.f);
}

}  // namespace
