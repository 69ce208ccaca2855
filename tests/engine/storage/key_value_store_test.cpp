#include "engine/storage/key_value_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "engine/storage/atomic_file.h"
#include "engine/storage/file_utils.h"
#include "tests/support/headless_env.h"

namespace {

using engine::KeyValueStore;

class KeyValueStoreTest : public stackvale::test::EngineTest {
  protected:
    KeyValueStore* store() { return KeyValueStore::getInstance(); }
    std::string path() { return store()->getFilePath(); }
    void writeRaw(const std::string& text) {
        std::ofstream(path(), std::ios::binary | std::ios::trunc) << text;
        store()->reload();
    }
};

TEST_F(KeyValueStoreTest, MissingKeysGiveDefaultsAndValuesSurviveAReload) {
    EXPECT_TRUE(store()->getBoolForKey("sound_key", true));
    EXPECT_EQ(store()->getIntegerForKey("total_coin_key", 1000), 1000);
    EXPECT_EQ(store()->getDoubleForKey("free_coin_time", 0.0), 0.0);

    store()->setBoolForKey("sound_key", false);
    store()->setIntegerForKey("total_coin_key", -42);
    store()->setDoubleForKey("free_coin_time", 1700000123.75);
    store()->setIntegerForKey("odd key\nwith %", 7);
    store()->reload();

    EXPECT_FALSE(store()->getBoolForKey("sound_key", true));
    EXPECT_EQ(store()->getIntegerForKey("total_coin_key", 1000), -42);
    EXPECT_EQ(store()->getDoubleForKey("free_coin_time", 0.0), 1700000123.75);
    EXPECT_EQ(store()->getIntegerForKey("odd key\nwith %", 0), 7);
}

TEST_F(KeyValueStoreTest, DamagedOrTruncatedFileReadsAsDefaultsAndIsKeptAside) {
    store()->setIntegerForKey("best_score_key", 250);
    store()->setIntegerForKey("total_coin_key", 5);
    std::ifstream in(path(), std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    for (const std::string& damaged :
         {whole.substr(0, whole.size() / 2), std::string("\x00\xff garbage", 10),
          std::string("stackvale-store 1\ni best_score_key notanumber\nend 1\n"), std::string()}) {
        SCOPED_TRACE(damaged);
        writeRaw(damaged);
        EXPECT_EQ(store()->getIntegerForKey("best_score_key", 10), 10);
        if (!damaged.empty()) {
            EXPECT_TRUE(std::filesystem::exists(path() + ".damaged"));
        }
        // The game goes on: the next write makes a sound file again.
        store()->setIntegerForKey("best_score_key", 300);
        store()->reload();
        EXPECT_EQ(store()->getIntegerForKey("best_score_key", 10), 300);
    }
}

// An edited file may hold numbers no int can: they read as missing and survive the next write.
TEST_F(KeyValueStoreTest, NumbersNoIntCanHoldReadAsTheDefault) {
    writeRaw(
        "stackvale-store 1\n"
        "i total_coin_key 1e300\n"
        "i best_score_key nan\n"
        "i best_floor_key -inf\n"
        "i map_size_key 2147483647\n"
        "i number_of_round_key -2147483648\n"
        "end 5\n");
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "as read" : "after a write");
        EXPECT_EQ(store()->getIntegerForKey("total_coin_key", 1000), 1000);
        EXPECT_EQ(store()->getIntegerForKey("best_score_key", 10), 10);
        EXPECT_EQ(store()->getIntegerForKey("best_floor_key", 10), 10);
        EXPECT_EQ(store()->getIntegerForKey("map_size_key", 5), INT_MAX);
        EXPECT_EQ(store()->getIntegerForKey("number_of_round_key", 0), INT_MIN);
        store()->setBoolForKey("sound_key", false);
        store()->reload();
    }
    EXPECT_FALSE(std::filesystem::exists(path() + ".damaged"));
}

TEST_F(KeyValueStoreTest, WriteInterruptedBeforeTheRenameKeepsTheOldValues) {
    store()->setIntegerForKey("total_coin_key", 1234);
    // A crash mid-write leaves a partial temporary file beside the store.
    std::ofstream(engine::atomicTempPath(path()), std::ios::binary)
        << "stackvale-store 1\ni total_c";
    store()->reload();
    EXPECT_EQ(store()->getIntegerForKey("total_coin_key", 0), 1234);
    store()->setIntegerForKey("total_coin_key", 99);
    store()->reload();
    EXPECT_EQ(store()->getIntegerForKey("total_coin_key", 0), 99);
    EXPECT_FALSE(std::filesystem::exists(engine::atomicTempPath(path())));
}

TEST_F(KeyValueStoreTest, EachWritableDirectoryHasItsOwnStore) {
    store()->setIntegerForKey("map_size_key", 9);
    const std::string other = stackvale::test::makeTempDirectory("other");
    engine::FileUtils::getInstance()->setWritablePath(other);
    EXPECT_EQ(store()->getIntegerForKey("map_size_key", 5), 5);
    EXPECT_EQ(path(), other + "settings.store");
}

}  // namespace
