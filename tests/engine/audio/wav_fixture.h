// Writes small sound files for the audio tests.
#pragma once

#include <string>

/// A 16-bit mono 22050 Hz sine tone of `seconds`; returns `path`.
std::string writeToneWav(const std::string& path, double seconds);
