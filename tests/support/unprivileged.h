// Checks that need a folder the game cannot write in. Root writes anywhere, so they run in a
// child process that, when started as root, becomes the unprivileged user "nobody" first.
#pragma once

#include <functional>

namespace stackvale::test {

/// Drops root's privileges for the rest of this process (nothing when not root); false when
/// that failed.
bool dropPrivileges();

/// Runs `checks` (GoogleTest assertions) in a child process without privileges, where folders
/// of mode 0555 cannot be written; true when the child ran them all and none failed.
bool passesWithoutPrivileges(const std::function<void()>& checks);

}  // namespace stackvale::test
