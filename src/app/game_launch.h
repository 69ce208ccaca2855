// What the launch sets before the first scene: the frame rate, the screen scaling and the scene
// flow. GameApp does it before the splash; benchmarks that start straight in a round do the same.
#pragma once

/// The 1/60 s frame interval, the 480 × 320 cover-and-crop design resolution, the content scale
/// for the director's frame size, and every scene registered with the scene flow.
void prepareGameLaunch();
