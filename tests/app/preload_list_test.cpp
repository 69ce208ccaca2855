// The splash's lists against what the asset generator wrote: every path exists, in the order the
// generator lists the preload pictures, with no picture twice.
#include "app/preload_list.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/tools/assetgen/asset_manifest.h"

namespace stackvale::test {
namespace {

TEST(PreloadListTest, TheSplashLoadsTheManifestsFirst254PicturesInItsOrder) {
    const std::vector<std::string>& paths = texturePreloadList();
    ASSERT_EQ(paths.size(), 254u);
    // A set drops duplicates, so equal sizes mean that no path is listed twice.
    EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), paths.size());

    const std::vector<ManifestEntry> pictures = entriesOfKind("png");
    // The manifest may list more pictures than the splash loads, but not fewer, since the loop
    // indexes both lists by the same i.
    ASSERT_GE(pictures.size(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(paths[i], pictures[i].path) << "preload picture " << i;
    }
    // Fixed paths at chosen positions catch a change that moves the list and the manifest
    // together, which the loop above would let through.
    EXPECT_EQ(paths.front(), "theme_1/first_bg.png");
    EXPECT_EQ(paths[24], "tower_1/icon.png");
    EXPECT_EQ(paths[111], "tower_11/tower_iso.png");
    EXPECT_EQ(paths.back(), "htp_3.png");
}

TEST(PreloadListTest, PreloadedEffectsPlayOnceAndTracksLoop) {
    // A sound whose mode is "loop" goes into loops and the rest into once, so a preloaded sound
    // fails both when it is absent from the manifest and when it is of the wrong kind.
    std::set<std::string> once;
    std::set<std::string> loops;
    for (const ManifestEntry& sound : entriesOfKind("mp3")) {
        (sound.mode == "loop" ? loops : once).insert(sound.path);
    }
    ASSERT_EQ(soundEffectPreloadList().size(), 4u);
    ASSERT_EQ(musicPreloadList().size(), 2u);
    for (const std::string& effect : soundEffectPreloadList()) {
        EXPECT_EQ(once.count(effect), 1u) << effect;
    }
    for (const std::string& track : musicPreloadList()) {
        EXPECT_EQ(loops.count(track), 1u) << track;
    }
}

}  // namespace
}  // namespace stackvale::test
