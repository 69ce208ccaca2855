// Test-wide set-up: generated assets as the asset root, a fresh temporary writable directory,
// a manual engine clock, and a director reset after every test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace stackvale::test {

class HeadlessEnvironment : public ::testing::Environment {
  public:
    void SetUp() override;
    void TearDown() override;
};

/// Makes a new empty directory under the test run's temporary root.
std::string makeTempDirectory(const std::string& name);

/// Base fixture: resets the director and gives each test its own writable directory.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    /// Runs `frames` frames of 1/60 s.
    void runFrames(int frames, float dt = 1.f / 60.f);
    /// Runs frames until `done` holds, for at most `seconds` of wall-clock time (for work done by
    /// real threads and servers); returns whether it held.
    bool runFramesUntil(const std::function<bool()>& done, double seconds = 5.0);
    std::string writableDir_;
};

}  // namespace stackvale::test
