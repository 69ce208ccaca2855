/*
 * Forks a child that runs the action and kills itself from the write hook at the chosen write,
 * while the parent waits and tells that kill from a normal end.
 */
#include "tests/support/kill_at_write.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/storage/durable_write_hook.h"

namespace stackvale::test {

bool runKilledAtWrite(int write, const std::function<void()>& action) {
    const pid_t child = ::fork();
    if (child == 0) {
        // Set in the child alone, so the test's own process keeps its hook.
        engine::setDurableWriteHook([write](int number) {
            if (number == write) {
                ::raise(SIGKILL);
            }
        });
        // The child then leaves by _exit, which skips the exit handlers inherited from the test
        // program.
        action();
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "the action's process could not be run";
        return false;
    }
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    EXPECT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
        << "the action's process failed on its own";
    return killed;
}

}  // namespace stackvale::test
