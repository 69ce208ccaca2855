// A hook run just before every durable write the game makes (a settings file replaced, a change to
// a database), so that crash tests can stop the program at the write of their choice and check
// what a relaunch finds. No hook is set in normal play.
#pragma once

#include <functional>

namespace engine {

/// Called with the number of the write about to happen, counting from 1 since the hook was set.
using DurableWriteHook = std::function<void(int writeNumber)>;

/// Replaces the hook (an empty one removes it) and starts counting again.
void setDurableWriteHook(DurableWriteHook hook);
/// Announces one durable write; the writer calls it just before the write starts.
void beforeDurableWrite();

}  // namespace engine
