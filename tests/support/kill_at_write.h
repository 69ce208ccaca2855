// Crash tests: an action run in a child process that is killed (SIGKILL) just before its Nth
// durable write, as a phone's battery or the system's task killer may stop the game, so that the
// test can look at what a relaunch finds in the save folder.
#pragma once

#include <functional>

namespace stackvale::test {

/// The most writes one action of the game makes; an action still writing past it is a fault.
constexpr int kMostWritesOfOneAction = 8;

/// Runs `action` in a child killed just before its `write`th durable write (counting from 1).
/// True when the child was killed there; false when it ended without reaching that write.
bool runKilledAtWrite(int write, const std::function<void()>& action);

}  // namespace stackvale::test
