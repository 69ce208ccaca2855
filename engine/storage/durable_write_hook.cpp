/*
 * Numbers the durable writes announced to it and passes each number to the installed hook;
 * installing one restarts the count at 1.
 */
#include "engine/storage/durable_write_hook.h"

#include <mutex>
#include <utility>

namespace engine {
namespace {

struct HookState {
    std::mutex mutex;
    DurableWriteHook hook;
    int writes = 0;
};

HookState& state() {
    static HookState instance;
    return instance;
}

}  // namespace

void setDurableWriteHook(DurableWriteHook hook) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().hook = std::move(hook);
    state().writes = 0;
}

void beforeDurableWrite() {
    DurableWriteHook hook;
    int number = 0;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        if (!state().hook) {
            return;
        }
        number = ++state().writes;
        // Copied so that it runs after the lock is released and may itself install another hook
        // without deadlock.
        hook = state().hook;
    }
    hook(number);
}

}  // namespace engine
