/*
 * Keeps no save folder of its own: ready hears true before openPersistentFolder returns, and
 * nothing is ever pending.
 */
#include "engine/storage/persistent_storage.h"

namespace engine {

void openPersistentFolder(const std::string& /*folder*/, std::function<void(bool stored)> ready) {
    if (ready) {
        ready(true);
    }
}

void persistDurableWrites() {}

int pendingPersistentWrites() {
    return 0;
}

}  // namespace engine
