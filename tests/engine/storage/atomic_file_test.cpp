#include "engine/storage/atomic_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/engine/storage/file_call_recorder.h"
#include "tests/support/headless_env.h"

namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public stackvale::test::EngineTest {};

// The new contents reach the disk before the rename, and the folder holding the renamed entry
// after it: without that last flush a power loss can bring the old file back.
TEST_F(AtomicFileTest, FlushesTheContentsBeforeTheRenameAndTheFolderAfterIt) {
    const std::string folder = fs::canonical(writableDir_).string();
    const std::string path = folder + "/settings.store";
    std::ofstream(path) << "old";

    stackvale::test::startRecordingFileCalls();
    ASSERT_TRUE(engine::writeFileAtomically(path, "new"));
    const std::vector<std::string> calls = stackvale::test::stopRecordingFileCalls();

    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].rfind("fsync file " + path + ".tmp-", 0), 0u) << calls[0];
    EXPECT_EQ(calls[1], "rename " + path);
    EXPECT_EQ(calls[2], "fsync folder " + folder);
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new");
}

TEST_F(AtomicFileTest, AFailedWriteLeavesTheOldFileAndNoTemporaryBehind) {
    const std::string path = writableDir_ + "settings.store";
    std::ofstream(path) << "old";
    // A folder in the way of the rename makes the last step fail.
    fs::create_directory(writableDir_ + "blocked");
    EXPECT_FALSE(engine::writeFileAtomically(writableDir_ + "blocked", "new"));
    EXPECT_FALSE(engine::writeFileAtomically(writableDir_ + "missing/settings.store", "new"));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(writableDir_)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"blocked", "settings.store"}));
}

// Only what a writer of that very file leaves: its name, ".tmp-" and six letters or digits.
TEST_F(AtomicFileTest, LeftoverTemporaryFilesOfAFileAreRemovedAndNothingElse) {
    const std::string path = writableDir_ + "settings.store";
    std::ofstream(path) << "current";
    const std::vector<std::string> leftovers = {"settings.store.tmp-Xq3ZpA",
                                                "settings.store.tmp-000000"};
    const std::vector<std::string> others = {
        "settings.store.tmp-Xq3Zp", "settings.store.tmp-Xq3ZpAB", "settings.store.tmp-Xq.ZpA",
        "other.store.tmp-Xq3ZpA",   "settings.store.damaged",     "settings.store"};
    for (const std::string& name : leftovers) {
        std::ofstream(writableDir_ + name) << "stackvale-store 1\ni total_c";
    }
    for (const std::string& name : others) {
        std::ofstream(writableDir_ + name, std::ios::app) << "x";
    }
    fs::create_directory(writableDir_ + "settings.store.tmp-Folder");

    EXPECT_EQ(engine::removeLeftoverTemporaryFiles(path), 2);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(writableDir_)) {
        names.push_back(entry.path().filename().string());
    }
    std::vector<std::string> expected = others;
    expected.push_back("settings.store.tmp-Folder");
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

}  // namespace
