// The numbers of a stacking round as plain functions: how well a floor landed, what a landing
// pays, how long the steps are, and the smoothed physics step. Both rounds share them.
#pragma once

#include "engine/base/geometry.h"

/// 100 for a floor exactly on the one below, 1 less per 1 % of `widthA` it is off; not clamped
/// (tilted floors touching far apart can give less than 0).
float landingAccuracy(float xA, float xB, float widthA);
/// The accuracy label's colour; below 0 takes the grey of a landing of 0 to 9.
engine::Color3B accuracyColor(int accuracy);
/// Diamonds of a quick-game landing: ((accuracy + level × 50) / 10) × multiplier, never less
/// than 0 (a landing pays or pays nothing, it never takes diamonds away).
int landingDiamonds(int accuracy, int widthLevel, int multiplier);
/// People a build-tower landing adds: accuracy / 10 truncated toward zero, plus 1 below 10, so
/// 10 from 90 up and 1 for 0 to 9.9; less than 1 only for a contact far off the floor.
int landingPeople(float accuracy);
/// The people label's colour: accuracyColors[people], the grey of index 0 below 0.
engine::Color3B peopleColor(int people);
/// Floors of the quick game's step that starts at `widthLevel` as step `stepCounter`.
int quickGameStepFloors(int widthLevel, int stepCounter);

/// The longest frame the physics is fed: a longer one (a stall, the return from the background)
/// steps the world as if it had lasted this long.
constexpr float kMaxPhysicsFrame = 1.f / 30.f;
/// Sub-steps of the world per frame.
constexpr int kPhysicsSubSteps = 5;
/// The next sub-step length: 15 % of this frame's fifth and 85 % of the last sub-step, so that
/// frame-time spikes do not throw floors around; 0 for an empty frame.
float smoothPhysicsStep(float previousStep, float frameSeconds);
