// Where the save folder lasts. Natively it is a folder on disk and a written file is durable once
// synced. In the browser the page's files live in memory: the folder is mounted on the browser's
// persistent storage (IndexedDB), read back from it before the game starts, and pushed to it after
// every durable write (each atomic file write and each SQLite commit), so a closed tab loses
// nothing a killed desktop program would keep.
#pragma once

#include <functional>
#include <string>

namespace engine {

/// Prepares `folder` to hold the save; `ready(true)` once its stored contents are in place,
/// `ready(false)` when the browser refuses persistent storage (the game then keeps its save only
/// for this page). Natively `ready(true)` runs at once.
void openPersistentFolder(const std::string& folder, std::function<void(bool stored)> ready);

/// A durable write has just ended: in the browser, pushes the save folder to persistent storage
/// (writes close together share one push). Natively nothing is left to do.
void persistDurableWrites();

/// Pushes still pending or running in the browser; 0 natively.
int pendingPersistentWrites();

}  // namespace engine
