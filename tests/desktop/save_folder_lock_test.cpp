#include "desktop/save_folder_lock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/desktop/game_run_fixture.h"
#include "tests/support/headless_env.h"
#include "tests/support/unprivileged.h"

namespace {

using State = SaveFolderLock::State;

TEST(SaveFolderLockTest, OneHolderPerFolderUntilItLetsGo) {
    const std::string folder = stackvale::test::makeTempDirectory("saves");
    {
        const SaveFolderLock first(folder);
        EXPECT_EQ(first.state(), State::Held) << first.reason();
        EXPECT_EQ(SaveFolderLock(folder).state(), State::HeldByAnother);
        EXPECT_EQ(SaveFolderLock(stackvale::test::makeTempDirectory("other")).state(), State::Held);
    }
    EXPECT_EQ(SaveFolderLock(folder).state(), State::Held);
    EXPECT_EQ(SaveFolderLock(folder + "missing").state(), State::CannotBeChecked);
}

// A copy that crashes must not keep the next start out.
TEST(SaveFolderLockTest, TheLockGoesWithAKilledProcess) {
    const std::string folder = stackvale::test::makeTempDirectory("saves");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const SaveFolderLock lock(folder);
        const char held = lock.state() == State::Held ? 'y' : 'n';
        (void)::write(ready[1], &held, 1);
        ::pause();
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_EQ(SaveFolderLock(folder).state(), State::HeldByAnother);
    ::kill(holder, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    EXPECT_EQ(SaveFolderLock(folder).state(), State::Held);
    ::close(ready[0]);
    ::close(ready[1]);
}

// The real game, started on a folder this test holds, stops before opening any window.
TEST(SaveFolderLockTest, TheGameRefusesASaveFolderInUse) {
    const std::string folder = stackvale::test::makeTempDirectory("saves");
    const SaveFolderLock running(folder);
    ASSERT_EQ(running.state(), State::Held);
    const std::string errors = folder + "stderr.txt";
    const pid_t game = ::fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        const int out = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, STDERR_FILENO);
        // Should the lock not hold, one frame and a picture end the run rather than a window.
        ::execl(STACKVALE_GAME_BIN, "stackvale", "--writable", folder.c_str(), "--screenshot",
                (folder + "shot.png").c_str(), "--frames", "1", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(game, &status, 0), game);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(errors);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              "stackvale: already running with this save folder\n");
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// Runs the game headless for `frames` frames on `folder`, without privileges, with its stderr
/// in `errors`; the exit status, or -1.
int runUnprivilegedGame(const std::string& folder, const std::string& errors, int frames) {
    const pid_t game = ::fork();
    if (game == 0) {
        const int out = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, STDERR_FILENO);
        if (!stackvale::test::dropPrivileges()) {
            ::_exit(126);
        }
        const std::string count = std::to_string(frames);
        ::execl(STACKVALE_GAME_BIN, "stackvale", "--headless", "--writable", folder.c_str(),
                "--frames", count.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    return game > 0 && ::waitpid(game, &status, 0) == game && WIFEXITED(status)
               ? WEXITSTATUS(status)
               : -1;
}

// A save folder the game cannot write in (a read-only mount, someone else's folder) does not keep
// it from starting: it plays with saving off, says so once, and leaves the folder as it was.
TEST(SaveFolderLockTest, TheGameStartsWithSavingOffInAFolderItCannotWrite) {
    const std::string folder = stackvale::test::makeTempDirectory("read-only");
    const std::string store = "stackvale-store 1\ni total_coin_key 54321\nend 1\n";
    std::ofstream(folder + "settings.store", std::ios::binary) << store;
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    const std::string errors = stackvale::test::makeTempDirectory("errors") + "stderr.txt";

    EXPECT_EQ(runUnprivilegedGame(folder, errors, 240), 0);
    const std::string reported = readText(errors);
    const std::string saying = "playing with saving off";
    EXPECT_NE(reported.find(saying), std::string::npos) << reported;
    EXPECT_EQ(reported.find(saying), reported.rfind(saying)) << "said once: " << reported;
    EXPECT_EQ(readText(folder + "settings.store"), store);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"settings.store"});
    ::chmod(folder.c_str(), 0755);
}

// What a copy killed mid-write left is cleared by the next start that holds the folder, never by
// one that does not.
TEST(SaveFolderLockTest, LeftoverTemporaryFilesAreRemovedByTheStartThatHoldsTheFolder) {
    const std::string folder = stackvale::test::makeTempDirectory("saves");
    const std::string leftover = folder + "settings.store.tmp-Xq3ZpA";
    std::ofstream(leftover) << "stackvale-store 1\ni total_c";
    {
        const SaveFolderLock running(folder);
        ASSERT_EQ(running.state(), State::Held);
        EXPECT_EQ(runGame(folder, {"--frames", "1"}).exitStatus, 1);
        EXPECT_TRUE(std::filesystem::exists(leftover)) << "another copy may be writing it";
    }
    EXPECT_EQ(runGame(folder, {"--frames", "1"}).exitStatus, 0);
    EXPECT_FALSE(std::filesystem::exists(leftover));
}

}  // namespace
