/*
 * Gives the run one temporary root and each test a fresh directory in it, with the director, audio
 * and clock put in a known state. The environment's set-up must come first, since
 * makeTempDirectory builds on the root it sets.
 */
#include "tests/support/headless_env.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/audio/audio_engine.h"
#include "engine/base/clock.h"
#include "engine/scene/director.h"
#include "engine/storage/file_utils.h"

namespace stackvale::test {
namespace fs = std::filesystem;
namespace {
std::string tempRoot;
std::atomic<int> counter{0};
}  // namespace

void HeadlessEnvironment::SetUp() {
    // The process id keeps test programs running side by side out of each other's files.
    tempRoot =
        (fs::temp_directory_path() / ("stackvale-tests-" + std::to_string(getpid()))).string();
    fs::remove_all(tempRoot);
    fs::create_directories(tempRoot);
    engine::FileUtils::getInstance()->setAssetRoot(STACKVALE_ASSET_DIR);
    engine::FileUtils::getInstance()->setWritablePath(makeTempDirectory("default"));
}

void HeadlessEnvironment::TearDown() {
    engine::Director::getInstance()->reset();
    // With an error code the removal does not throw, so a failed clean-up does not fail the run.
    std::error_code ec;
    fs::remove_all(tempRoot, ec);
}

std::string makeTempDirectory(const std::string& name) {
    // The counter keeps repeated names apart: after default-0, two tests get test-1 and test-2.
    const fs::path dir = fs::path(tempRoot) / (name + "-" + std::to_string(counter++));
    fs::create_directories(dir);
    return dir.string() + "/";
}

void EngineTest::SetUp() {
    engine::Director::getInstance()->reset();
    engine::AudioEngine::getInstance()->reset();
    engine::Clock::setManual(1'700'000'000.0);
    writableDir_ = makeTempDirectory("test");
    engine::FileUtils::getInstance()->setWritablePath(writableDir_);
}

void EngineTest::TearDown() {
    engine::Director::getInstance()->reset();
    engine::Clock::setReal();
}

void EngineTest::runFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves first, so the frame already sees its new time.
        engine::Clock::advance(dt);
        engine::Director::getInstance()->mainLoop(dt);
    }
}

bool EngineTest::runFramesUntil(const std::function<bool()>& done, double seconds) {
    // The limit uses the steady clock because the engine's clock moves only when frames are run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        runFrames(1);
        // The short sleep gives real threads a chance to work between frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace stackvale::test
