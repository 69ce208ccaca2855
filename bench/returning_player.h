// A returning player's store for a benchmark, in a directory of its own so runs side by side
// never share a file, and the director on the screen the benchmark draws. Include from one
// *_bench.cpp only.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/content_scale.h"
#include "app/game_scenes.h"
#include "catalogue/catalogue.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/clock.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/key_value_store.h"

namespace bench {

/// A returning player (past the first play) in a fresh writable directory named after `name`
/// and this process, the clock fixed, the director on a `frame` screen and the game's scenes
/// registered; the directory, for `finishReturningPlayer`.
inline std::filesystem::path prepareReturningPlayer(const std::string& name,
                                                    const engine::Size& frame) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("stackvale-" + name + "-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(STACKVALE_ASSET_DIR);
    files->setWritablePath(dir.string() + "/");
    engine::Clock::setManual(1'700'000'000.0);
    engine::KeyValueStore::getInstance()->setBoolForKey("first_play_key", false);
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setFrameSize(frame);
    director->setDesignResolutionSize(designSize.width, designSize.height);
    director->setContentScaleFactor(contentScaleForFrame(director->getFrameSize()));
    registerGameScenes();
    return dir;
}

/// Lets go of what the run left: the scene, the sounds, the cached pictures and the directory.
inline void finishReturningPlayer(const std::filesystem::path& dir) {
    engine::Director::getInstance()->reset();
    engine::AudioEngine::getInstance()->reset();
    engine::TextureCache::getInstance()->removeAllTextures();
    std::filesystem::remove_all(dir);
}

}  // namespace bench
