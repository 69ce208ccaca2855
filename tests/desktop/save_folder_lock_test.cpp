#include "desktop/save_folder_lock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/headless_env.h"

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

}  // namespace
