// The launch's screen-scaling rule: which picture set a screen takes, as a content scale factor.
#pragma once

#include "engine/base/geometry.h"

/// Picture pixels per point for a screen of `frame` pixels: the large, medium or small picture
/// set by the frame's height, as large a factor as keeps the whole design area covered.
float contentScaleForFrame(const engine::Size& frame);
