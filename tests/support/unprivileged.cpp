/*
 * Runs checks in a forked child that gives up root first, and passes the outcome back through its
 * exit status.
 */
#include "tests/support/unprivileged.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace stackvale::test {

bool dropPrivileges() {
    if (::geteuid() != 0) {
        return true;
    }
    constexpr uid_t kNobody = 65534;
    // The user id goes last, because without root the groups could no longer be changed.
    return ::setgroups(0, nullptr) == 0 && ::setresgid(kNobody, kNobody, kNobody) == 0 &&
           ::setresuid(kNobody, kNobody, kNobody) == 0;
}

bool passesWithoutPrivileges(const std::function<void()>& checks) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (!dropPrivileges()) {
            ::_exit(2);
        }
        checks();
        std::fflush(stdout);  // the child's failure reports, before _exit drops them
        std::fflush(stderr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    // A child ended by a signal counts as failed too.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

}  // namespace stackvale::test
