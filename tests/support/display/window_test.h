// Tests that open real windows skip, saying how to run them, where no display is named.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

namespace stackvale::test {

/// Whether a display is named for windows to open on.
inline bool displayNamed() {
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

inline constexpr char kNeedsDisplay[] =
    "needs a display: run under xvfb-run, as scripts/test.sh and CI do";

/// A test of a real window: skipped without a display.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!displayNamed()) {
            GTEST_SKIP() << kNeedsDisplay;
        }
    }
};

}  // namespace stackvale::test
