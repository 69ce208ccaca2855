#include "engine/storage/key_value_store.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <climits>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/storage/durable_write_hook.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/key_value_file.h"
#include "tests/engine/storage/file_call_recorder.h"
#include "tests/support/headless_env.h"
#include "tests/support/unprivileged.h"

namespace {

using engine::KeyValueStore;
namespace fs = std::filesystem;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

/// While alive, the process has no free file descriptor: the open-file limit is lowered to the
/// descriptors already open, so every open fails with EMFILE as in a process that used them up.
class NoFreeDescriptors {
  public:
    NoFreeDescriptors() {
        getrlimit(RLIMIT_NOFILE, &saved_);
        const int lowestFree = ::open("/dev/null", O_RDONLY);
        ::close(lowestFree);
        rlimit lowered = saved_;
        lowered.rlim_cur = static_cast<rlim_t>(lowestFree);
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~NoFreeDescriptors() { setrlimit(RLIMIT_NOFILE, &saved_); }
    NoFreeDescriptors(const NoFreeDescriptors&) = delete;
    NoFreeDescriptors& operator=(const NoFreeDescriptors&) = delete;

  private:
    rlimit saved_{};
};

/// While alive, files of this process cannot grow past `bytes`, as on a full disk: a write past
/// it fails (EFBIG) instead of raising the signal that would end the process.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

/// Names in `folder`, sorted.
std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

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

// A file cut short at any byte keeps every entry whose line is whole; the line it was cut in,
// which may still read as a smaller number, is dropped. The cut copy is kept aside and what was
// read is saved again at once, so a kill before the next write keeps it too.
TEST_F(KeyValueStoreTest, AFileCutShortKeepsEveryCompleteLine) {
    store()->setIntegerForKey("total_coin_key", 54321);
    store()->setIntegerForKey("towers_unlock_key", 3);
    store()->setBoolForKey("sound_key", false);
    store()->setDoubleForKey("free_coin_time", 1700000123.5);
    const std::string whole = readFile(path());
    const std::size_t header = whole.find('\n') + 1;
    for (std::size_t cut = header; cut < whole.size(); ++cut) {
        const std::string text = whole.substr(0, cut);
        SCOPED_TRACE(text);
        engine::FileUtils::getInstance()->setWritablePath(
            stackvale::test::makeTempDirectory("cut"));
        writeRaw(text);
        store()->reload();  // read twice: the second time from the file saved again
        auto kept = [&](const std::string& line) {
            const std::size_t at = whole.find(line);
            return at != std::string::npos && at + line.size() < cut;
        };
        EXPECT_EQ(store()->getIntegerForKey("total_coin_key", 1000),
                  kept("i total_coin_key 54321") ? 54321 : 1000);
        EXPECT_EQ(store()->getIntegerForKey("towers_unlock_key", 2),
                  kept("i towers_unlock_key 3") ? 3 : 2);
        EXPECT_EQ(store()->getBoolForKey("sound_key", true), !kept("b sound_key 0"));
        EXPECT_EQ(store()->getDoubleForKey("free_coin_time", 0.0),
                  kept("d free_coin_time 1700000123.5") ? 1700000123.5 : 0.0);
        EXPECT_EQ(readFile(path() + ".damaged"), text);
        engine::StoredEntries entries;
        EXPECT_TRUE(engine::parseKeyValueFile(readFile(path()), entries));
    }
}

// Every damaged file is set aside under a name of its own: neither a later damage nor anything
// already holding a name (here a folder) loses a copy.
TEST_F(KeyValueStoreTest, EachDamagedFileIsKeptUnderItsOwnName) {
    ASSERT_EQ(::mkdir((path() + ".damaged").c_str(), 0700), 0);
    testing::internal::CaptureStderr();
    for (const char* damage : {"first damage", "second damage"}) {
        writeRaw(damage);
        EXPECT_EQ(store()->getIntegerForKey("total_coin_key", 1000), 1000);
        store()->setIntegerForKey("total_coin_key", 1500);
    }
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(readFile(path() + ".damaged-2"), "first damage");
    EXPECT_EQ(readFile(path() + ".damaged-3"), "second damage");
    EXPECT_TRUE(fs::is_directory(path() + ".damaged"));
    EXPECT_EQ(occurrences(reported, "kept as " + path() + ".damaged-2"), 1u) << reported;
    EXPECT_EQ(occurrences(reported, "kept as " + path() + ".damaged-3"), 1u) << reported;
    store()->reload();
    EXPECT_EQ(store()->getIntegerForKey("total_coin_key", 1000), 1500);
}

// When the damaged file cannot be renamed (a folder the game may read but not write in), it is
// not replaced either: the game plays on what could be read, keeps its writes in memory, and says
// so once, without claiming a copy was kept.
TEST_F(KeyValueStoreTest, ADamagedFileThatCannotBeSetAsideIsLeftAloneAndWritesWaitInMemory) {
    const std::string folder = stackvale::test::makeTempDirectory("no-write");
    const std::string file = folder + "settings.store";
    const std::string damaged = "stackvale-store 1\ni total_coin_key 54321\ni best_score_key 12";
    std::ofstream(file, std::ios::binary) << damaged;
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    EXPECT_TRUE(stackvale::test::passesWithoutPrivileges([&] {
        engine::FileUtils::getInstance()->setWritablePath(folder);
        testing::internal::CaptureStderr();
        store()->reload();
        EXPECT_EQ(store()->getIntegerForKey("total_coin_key", 1000), 54321);
        store()->setIntegerForKey("best_score_key", 250);
        store()->setIntegerForKey("total_coin_key", 60000);
        store()->reload();
        EXPECT_EQ(store()->getIntegerForKey("best_score_key", 10), 250);
        EXPECT_EQ(store()->getIntegerForKey("total_coin_key", 1000), 60000);
        const std::string reported = testing::internal::GetCapturedStderr();
        EXPECT_EQ(occurrences(reported, "could not be kept aside"), 1u) << reported;
        EXPECT_EQ(occurrences(reported, "kept as " + file), 0u) << reported;
        EXPECT_EQ(readFile(file), damaged);
        EXPECT_EQ(namesIn(folder), std::set<std::string>{"settings.store"});
    }));
    ::chmod(folder.c_str(), 0755);
}

// A writable directory marked read-only is only read: damage included, the file stays as it is,
// nothing is reported (the front end told the player), and writes live in memory.
TEST_F(KeyValueStoreTest, AReadOnlyWritableDirectoryIsOnlyRead) {
    for (const std::string& text :
         {std::string("stackvale-store 1\ni total_coin_key 54321\nend 1\n"),
          std::string("stackvale-store 1\ni total_coin_key 54321\n")}) {
        SCOPED_TRACE(text);
        writableDir_ = stackvale::test::makeTempDirectory("read-only");
        engine::FileUtils::getInstance()->setWritablePath(writableDir_);
        writeRaw(text);
        engine::FileUtils::getInstance()->setWritablePathReadOnly(true);
        testing::internal::CaptureStderr();
        store()->reload();
        EXPECT_EQ(store()->getIntegerForKey("total_coin_key", 1000), 54321);
        store()->setIntegerForKey("total_coin_key", 100);
        store()->reload();
        EXPECT_EQ(store()->getIntegerForKey("total_coin_key", 1000), 100);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        engine::FileUtils::getInstance()->setWritablePathReadOnly(false);
        EXPECT_EQ(readFile(path()), text);
        EXPECT_EQ(namesIn(writableDir_), std::set<std::string>{"settings.store"});
    }
}

// A huge file is refused by its size alone and set aside: the game neither reads it into memory
// nor stays unable to save.
TEST_F(KeyValueStoreTest, AHugeFileIsSetAsideWithoutBeingRead) {
    constexpr off_t kHuge = off_t{512} << 20;
    {
        const int fd = ::open(path().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, kHuge), 0);  // sparse: no disk space taken
        ::close(fd);
    }
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    testing::internal::CaptureStderr();
    store()->reload();
    EXPECT_EQ(store()->getIntegerForKey("total_coin_key", 1000), 1000);
    const std::string reported = testing::internal::GetCapturedStderr();
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "kilobytes more at the peak";
    EXPECT_EQ(fs::file_size(path() + ".damaged"), static_cast<std::uintmax_t>(kHuge));
    EXPECT_NE(reported.find("too large"), std::string::npos) << reported;
    store()->setIntegerForKey("total_coin_key", 1500);
    store()->reload();
    EXPECT_EQ(store()->getIntegerForKey("total_coin_key", 1000), 1500);
}

// A full disk fails every write; it is reported once, the game goes on with its values in memory,
// and the first write that gets through again saves all of them.
TEST_F(KeyValueStoreTest, AFullDiskIsReportedOnceAndNothingIsLostOnceThereIsRoomAgain) {
    for (int i = 0; i < 200; ++i) {  // a file longer than the room left below
        store()->setIntegerForKey("value_" + std::to_string(i) + "_key", i);
    }
    const std::string before = readFile(path());
    testing::internal::CaptureStderr();
    {
        const FileSizeLimit full(1024);
        for (int i = 0; i < 5; ++i) {
            store()->setIntegerForKey("value_" + std::to_string(i) + "_key", 100 + i);
        }
        EXPECT_EQ(store()->getIntegerForKey("value_4_key", -1), 104);
    }
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(occurrences(reported, "could not write " + path()), 1u) << reported;
    EXPECT_EQ(readFile(path()), before);
    EXPECT_EQ(namesIn(writableDir_), std::set<std::string>{"settings.store"}) << "no leftovers";
    store()->setIntegerForKey("value_199_key", 0);
    store()->reload();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(store()->getIntegerForKey("value_" + std::to_string(i) + "_key", -1), 100 + i);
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
    const std::string leftover = path() + ".tmp-Xq3ZpA";
    std::ofstream(leftover, std::ios::binary) << "stackvale-store 1\ni total_c";
    store()->reload();
    EXPECT_EQ(store()->getIntegerForKey("total_coin_key", 0), 1234);
    store()->setIntegerForKey("total_coin_key", 99);
    store()->reload();
    EXPECT_EQ(store()->getIntegerForKey("total_coin_key", 0), 99);
    // A write leaves nothing of its own behind.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(writableDir_)) {
        names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names, (std::set<std::string>{"settings.store", "settings.store.tmp-Xq3ZpA"}));
}

// Values written together reach the disk together: one replace of the file (flushed, renamed, the
// folder flushed) at the outermost batch's end, and none for values the file already holds.
TEST_F(KeyValueStoreTest, ABatchWritesItsValuesInOneReplaceOfTheFile) {
    store()->setIntegerForKey("total_coin_key", 10);
    const std::string folder = fs::canonical(writableDir_).string();
    const std::string file = folder + "/settings.store";
    const std::string before = readFile(file);
    stackvale::test::startRecordingFileCalls();
    {
        engine::KeyValueBatch batch;
        store()->setIntegerForKey("total_coin_key", 20);
        {
            engine::KeyValueBatch inner;
            store()->setDoubleForKey("free_coin_time", 1700000000.0);
        }
        store()->setBoolForKey("sound_key", false);
        EXPECT_EQ(store()->getIntegerForKey("total_coin_key", 0), 20) << "staged values read back";
        EXPECT_EQ(readFile(file), before) << "nothing reaches the disk before the batch ends";
    }
    {
        engine::KeyValueBatch unchanged;
        store()->setIntegerForKey("total_coin_key", 20);
    }
    store()->setBoolForKey("sound_key", false);
    const std::vector<std::string> calls = stackvale::test::stopRecordingFileCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].rfind("fsync file " + file + ".tmp-", 0), 0u) << calls[0];
    EXPECT_EQ(calls[1], "rename " + file);
    EXPECT_EQ(calls[2], "fsync folder " + folder);

    store()->reload();
    EXPECT_EQ(store()->getIntegerForKey("total_coin_key", 0), 20);
    EXPECT_EQ(store()->getDoubleForKey("free_coin_time", 0.0), 1700000000.0);
    EXPECT_FALSE(store()->getBoolForKey("sound_key", true));
}

// A kill at any write keeps all of a batch or none of it.
TEST_F(KeyValueStoreTest, AKillAtTheWriteKeepsABatchWholeOrNotAtAll) {
    store()->setIntegerForKey("total_coin_key", 100);
    for (const bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "killed at the write" : "not killed");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::setDurableWriteHook([killed](int) {
                if (killed) {
                    ::raise(SIGKILL);
                }
            });
            {
                engine::KeyValueBatch batch;
                store()->setIntegerForKey("total_coin_key", 40);
                store()->setIntegerForKey("towers_unlock_key", 6);
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_EQ(WIFSIGNALED(status), killed);
        store()->reload();
        const int coins = store()->getIntegerForKey("total_coin_key", 0);
        const int unlocks = store()->getIntegerForKey("towers_unlock_key", 2);
        EXPECT_EQ(coins, killed ? 100 : 40);
        EXPECT_EQ(unlocks, killed ? 2 : 6);
    }
}

TEST_F(KeyValueStoreTest, EachWritableDirectoryHasItsOwnStore) {
    store()->setIntegerForKey("map_size_key", 9);
    const std::string other = stackvale::test::makeTempDirectory("other");
    engine::FileUtils::getInstance()->setWritablePath(other);
    EXPECT_EQ(store()->getIntegerForKey("map_size_key", 5), 5);
    EXPECT_EQ(path(), other + "settings.store");
}

// Something that is not a file where the store file belongs cannot be read: the game plays on
// defaults with what it writes kept in memory, and nothing takes the folder or pipe for damage.
TEST_F(KeyValueStoreTest, AFolderOrPipeInPlaceOfTheFileLeavesTheGameOnDefaultsAndKeepsItsWrites) {
    for (const std::string kind : {"folder", "pipe"}) {
        SCOPED_TRACE(kind);
        writableDir_ = stackvale::test::makeTempDirectory(kind);
        engine::FileUtils::getInstance()->setWritablePath(writableDir_);
        const std::string file = writableDir_ + "settings.store";
        ASSERT_EQ(kind == "folder" ? ::mkdir(file.c_str(), 0700) : ::mkfifo(file.c_str(), 0600), 0);

        testing::internal::CaptureStderr();
        store()->reload();
        EXPECT_EQ(store()->getIntegerForKey("total_coin_key", 1000), 1000);
        store()->setIntegerForKey("total_coin_key", 1500);
        store()->setBoolForKey("sound_key", false);
        store()->reload();
        EXPECT_EQ(store()->getIntegerForKey("total_coin_key", 1000), 1500);
        EXPECT_FALSE(store()->getBoolForKey("sound_key", true));
        const std::string reported = testing::internal::GetCapturedStderr();
        EXPECT_EQ(occurrences(reported, "cannot read " + file), 1u) << reported;
        EXPECT_FALSE(fs::exists(file + ".damaged"));
        EXPECT_EQ(kind == "folder", fs::is_directory(file));

        // Once the way is clear, the next write saves everything kept.
        fs::remove(file);
        store()->setIntegerForKey("best_score_key", 80);
        store()->reload();
        EXPECT_EQ(store()->getIntegerForKey("total_coin_key", 1000), 1500);
        EXPECT_FALSE(store()->getBoolForKey("sound_key", true));
        EXPECT_EQ(store()->getIntegerForKey("best_score_key", 10), 80);
        EXPECT_TRUE(fs::is_regular_file(file));
    }
}

// A file that exists but cannot be opened (here: no descriptor left) is not damage: it stays as it
// is, and once it can be read the game's writes of the meantime are applied over its values.
TEST_F(KeyValueStoreTest, AFileThatCannotBeReadStaysIntactAndGetsTheKeptWritesLater) {
    for (int i = 0; i < 20; ++i) {
        store()->setIntegerForKey("value_" + std::to_string(i) + "_key", i);
    }
    const std::string before = readFile(path());
    testing::internal::CaptureStderr();
    {
        const NoFreeDescriptors exhausted;
        store()->reload();
        EXPECT_EQ(store()->getIntegerForKey("value_3_key", -1), -1);
        store()->setIntegerForKey("value_3_key", 300);
        store()->setIntegerForKey("extra_key", 7);
        store()->setIntegerForKey("value_4_key", 400);
        EXPECT_EQ(store()->getIntegerForKey("value_3_key", -1), 300);
        EXPECT_EQ(store()->getIntegerForKey("value_5_key", -1), -1);
    }
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(occurrences(reported, "cannot read " + path()), 1u) << reported;
    EXPECT_EQ(readFile(path()), before) << "the unread file was replaced";
    EXPECT_FALSE(fs::exists(path() + ".damaged"));

    store()->setIntegerForKey("value_5_key", 500);
    store()->reload();
    for (int i = 0; i < 20; ++i) {
        const int expected = i >= 3 && i <= 5 ? i * 100 : i;
        EXPECT_EQ(store()->getIntegerForKey("value_" + std::to_string(i) + "_key", -1), expected)
            << i;
    }
    EXPECT_EQ(store()->getIntegerForKey("extra_key", -1), 7);
}

TEST_F(KeyValueStoreTest, AnEmptyKeyIsRefusedAndTheOtherKeysSurvive) {
    for (int i = 0; i < 20; ++i) {
        store()->setIntegerForKey("value_" + std::to_string(i) + "_key", i);
    }
    store()->setIntegerForKey("", 1);
    store()->setBoolForKey("", true);
    store()->setDoubleForKey("", 2.5);
    store()->reload();
    EXPECT_EQ(store()->getIntegerForKey("", -1), -1);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(store()->getIntegerForKey("value_" + std::to_string(i) + "_key", -1), i) << i;
    }
    EXPECT_FALSE(fs::exists(path() + ".damaged"));
}

// Only 0 and 1 are a stored bool; a double key reads whatever number is stored.
TEST_F(KeyValueStoreTest, ABoolHoldingAnythingButZeroOrOneReadsAsItsDefault) {
    struct Case {
        const char* stored;
        bool whenDefaultFalse;
        bool whenDefaultTrue;
    };
    const Case cases[] = {{"0", false, false},  {"1", true, true},     {"nan", false, true},
                          {"inf", false, true}, {"-inf", false, true}, {"2", false, true},
                          {"-1", false, true},  {"0.5", false, true},  {"1e300", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        writeRaw(std::string("stackvale-store 1\nb TOVHUB_CONFIRM_KEY ") + c.stored +
                 "\nd free_coin_time " + c.stored + "\nend 2\n");
        EXPECT_EQ(store()->getBoolForKey("TOVHUB_CONFIRM_KEY", false), c.whenDefaultFalse);
        EXPECT_EQ(store()->getBoolForKey("TOVHUB_CONFIRM_KEY", true), c.whenDefaultTrue);
        const double stored = std::strtod(c.stored, nullptr);
        const double read = store()->getDoubleForKey("free_coin_time", -7.0);
        EXPECT_TRUE(read == stored || (std::isnan(read) && std::isnan(stored))) << read;
    }
}

// Copies of the game writing the same store at once may overwrite each other's values, but every
// file they leave behind is whole. Three copies rather than two make a shared temporary file show
// its damage in every run rather than in most.
TEST_F(KeyValueStoreTest, CopiesWritingAtOnceNeverLeaveADamagedFile) {
    constexpr int kWriters = 3;
    constexpr int kRounds = 50;
    const std::string file = path();
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    pid_t writers[kWriters];
    for (int w = 0; w < kWriters; ++w) {
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            ::close(gate[1]);
            char go = 0;
            (void)::read(gate[0], &go, 1);  // both start when the gate closes
            // Keys and values of different lengths, so that mixed-up writes show.
            const std::string key = "copy_" + std::string(static_cast<std::size_t>(w) * 24, 'w');
            int damaged = 0;
            for (int round = 0; round < kRounds; ++round) {
                store()->setIntegerForKey(key, round * (w == 0 ? 7 : 1000003));
                std::string text, error;
                engine::StoredEntries entries;
                if (engine::readWholeFile(file, text, error) == engine::FileRead::Read &&
                    !engine::parseKeyValueFile(text, entries)) {
                    ++damaged;
                }
            }
            ::_exit(damaged == 0 ? 0 : 1);
        }
    }
    ::close(gate[0]);
    ::close(gate[1]);
    for (pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer saw a damaged file";
    }
    engine::StoredEntries entries;
    EXPECT_TRUE(engine::parseKeyValueFile(readFile(file), entries));
    EXPECT_FALSE(fs::exists(file + ".damaged"));
}

}  // namespace
