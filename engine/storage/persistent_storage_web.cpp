// The browser's side: the save folder on IDBFS, pushed after durable writes. SQLite's commits
// reach here through a VFS that wraps the default one and pushes after every sync SQLite asks for.
#include <emscripten.h>
#include <sqlite3.h>

#include <cstring>

#include "engine/storage/persistent_storage.h"

namespace engine {
namespace {

std::function<void(bool)>& readyCallback() {
    static std::function<void(bool)> callback;
    return callback;
}

// The file methods of the default VFS, with xSync pushing the save folder afterwards.
sqlite3_vfs* defaultVfs = nullptr;
sqlite3_vfs persistingVfs;
const sqlite3_io_methods* defaultMethods = nullptr;
sqlite3_io_methods persistingMethods;

int syncAndPersist(sqlite3_file* file, int flags) {
    const int result = defaultMethods->xSync(file, flags);
    if (result == SQLITE_OK) {
        persistDurableWrites();
    }
    return result;
}

int openPersisting(sqlite3_vfs* /*vfs*/, const char* name, sqlite3_file* file, int flags,
                   int* outFlags) {
    const int result = defaultVfs->xOpen(defaultVfs, name, file, flags, outFlags);
    if (result == SQLITE_OK && file->pMethods != nullptr) {
        if (defaultMethods == nullptr) {
            defaultMethods = file->pMethods;
            persistingMethods = *defaultMethods;
            persistingMethods.xSync = &syncAndPersist;
        }
        if (file->pMethods == defaultMethods) {
            file->pMethods = &persistingMethods;
        }
    }
    return result;
}

void installPersistingVfs() {
    if (defaultVfs != nullptr) {
        return;
    }
    defaultVfs = sqlite3_vfs_find(nullptr);
    if (defaultVfs == nullptr) {
        return;
    }
    persistingVfs = *defaultVfs;
    persistingVfs.zName = "persisting";
    persistingVfs.xOpen = &openPersisting;
    sqlite3_vfs_register(&persistingVfs, 1);
}

// clang-format off
EM_JS(void, stackvaleMountSave, (const char* path), {
    var folder = UTF8ToString(path);
    var save = Module.stackvaleSave = { folder: folder, running: false, again: false };
    try { FS.mkdirTree(folder); } catch (e) {}
    try {
        FS.mount(IDBFS, {}, folder);
    } catch (e) {
        console.warn('stackvale: no persistent storage: ' + e);
        _stackvalePersistentFolderReady(0);
        return;
    }
    // One push at a time; writes during a push ask for one more after it.
    save.push = function() {
        if (save.running) { save.again = true; return; }
        save.running = true;
        save.again = false;
        FS.syncfs(false, function(error) {
            if (error) console.warn('stackvale: the save could not be stored: ' + error);
            save.running = false;
            if (save.again) save.push();
        });
    };
    FS.syncfs(true, function(error) {
        if (error) console.warn('stackvale: the stored save could not be read: ' + error);
        // A page being hidden or left may be closed at any moment: what is still waiting for its
        // push starts now, while the browser still runs the page's work.
        document.addEventListener('visibilitychange', function() {
            if (document.visibilityState === 'hidden') save.push();
        });
        window.addEventListener('pagehide', function() { save.push(); });
        _stackvalePersistentFolderReady(error ? 0 : 1);
    });
});

EM_JS(void, stackvalePushSave, (), {
    if (Module.stackvaleSave && Module.stackvaleSave.push) Module.stackvaleSave.push();
});

EM_JS(int, stackvalePendingSaves, (), {
    var save = Module.stackvaleSave;
    return save ? (save.running ? 1 : 0) + (save.again ? 1 : 0) : 0;
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void stackvalePersistentFolderReady(int stored) {
    std::function<void(bool)> ready = std::move(readyCallback());
    readyCallback() = nullptr;
    if (ready) {
        ready(stored != 0);
    }
}

void openPersistentFolder(const std::string& folder, std::function<void(bool stored)> ready) {
    installPersistingVfs();
    readyCallback() = std::move(ready);
    stackvaleMountSave(folder.c_str());
}

void persistDurableWrites() {
    stackvalePushSave();
}

int pendingPersistentWrites() {
    return stackvalePendingSaves();
}

}  // namespace engine
