#include "engine/storage/key_value_store.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>

#include "engine/storage/atomic_file.h"
#include "engine/storage/durable_write_hook.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/key_value_file.h"

namespace engine {
namespace {

constexpr const char* kFileName = "settings.store";

class Store {
  public:
    /// The entries of the store file in the current writable directory.
    StoredEntries& entries() {
        const std::string path = FileUtils::getInstance()->getWritablePath() + kFileName;
        if (path != loadedPath_) {
            // Writes kept for another folder's file do not belong in this one.
            unsaved_.clear();
            readFailureReported_ = false;
            load(path);
        } else if (stale_) {
            load(path);
        }
        return entries_;
    }

    void load(const std::string& path) {
        loadedPath_ = path;
        stale_ = false;
        entries_.clear();
        std::string text;
        std::string error;
        const FileRead read = readWholeFile(path, text, error);
        readFailed_ = read == FileRead::Failed;
        if (readFailed_) {
            // The file may well be intact: leave it alone, play on defaults and keep what the
            // game writes until a later write can read it.
            entries_ = unsaved_;
            reportReadFailure(error);
            return;
        }
        if (read == FileRead::Read && !parseKeyValueFile(text, entries_)) {
            entries_.clear();
            keepDamagedFileAside(path);
        }
        if (!unsaved_.empty()) {
            for (const auto& [key, value] : unsaved_) {
                entries_[key] = value;
            }
            unsaved_.clear();
            save();
        }
    }

    void write(const std::string& key, char type, double number) {
        if (!isStorableKey(key)) {
            std::fprintf(stderr, "settings store: refused a write with the key \"%s\"\n",
                         key.c_str());
            return;
        }
        auto& all = entries();
        const StoredValue value{type, number};
        if (readFailed_) {
            unsaved_[key] = value;
            all[key] = value;
            changed_ = true;
        } else {
            auto it = all.find(key);
            if (it == all.end() || it->second.type != type || it->second.number != number) {
                all[key] = value;
                changed_ = true;
            }
        }
        if (batchDepth_ == 0) {
            commit();
        }
    }

    void beginBatch() { ++batchDepth_; }
    void endBatch() {
        if (--batchDepth_ == 0) {
            commit();
        }
    }

    const std::string& path() {
        entries();
        return loadedPath_;
    }
    /// Reads the file again at the next access; writes it could not take yet are still kept.
    void forget() { stale_ = true; }

  private:
    /// Writes what changed since the last write, in one replace of the file.
    void commit() {
        if (!changed_) {
            return;
        }
        changed_ = false;
        if (readFailed_) {
            // Reading again writes the kept values if the file can be read now.
            load(loadedPath_);
            return;
        }
        save();
    }

    void save() {
        beforeDurableWrite();
        if (!writeFileAtomically(loadedPath_, formatKeyValueFile(entries_))) {
            changed_ = true;  // the next write tries again, even one that changes nothing
            std::fprintf(stderr, "settings store: could not write %s\n", loadedPath_.c_str());
        }
    }

    void reportReadFailure(const std::string& error) {
        if (!readFailureReported_) {
            readFailureReported_ = true;
            std::fprintf(stderr,
                         "settings store: cannot read %s (%s); using defaults, and keeping "
                         "changes until it can be read\n",
                         loadedPath_.c_str(), error.c_str());
        }
    }

    static void keepDamagedFileAside(const std::string& path) {
        const std::string aside = path + ".damaged";
        std::error_code ec;
        std::filesystem::rename(path, aside, ec);
        std::fprintf(stderr, "settings store: %s was damaged; kept as %s, using defaults\n",
                     path.c_str(), aside.c_str());
    }

    std::string loadedPath_;
    StoredEntries entries_;
    StoredEntries unsaved_;  ///< writes made while the file could not be read
    bool stale_ = false;
    bool changed_ = false;  ///< staged values the file does not hold yet
    int batchDepth_ = 0;
    bool readFailed_ = false;
    bool readFailureReported_ = false;
};

Store& store() {
    static Store instance;
    return instance;
}

std::recursive_mutex& storeMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

const StoredValue* find(const std::string& key) {
    auto& all = store().entries();
    auto it = all.find(key);
    return it == all.end() ? nullptr : &it->second;
}

}  // namespace

KeyValueStore* KeyValueStore::getInstance() {
    static KeyValueStore instance;
    return &instance;
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
    std::lock_guard<std::recursive_mutex> lock(storeMutex());
    const StoredValue* v = find(key);
    // Only 0 and 1 are a bool; anything else an edited file holds (nan, 2) reads as missing.
    const bool isBool = v != nullptr && (v->number == 0.0 || v->number == 1.0);
    return isBool ? v->number == 1.0 : defaultValue;
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) {
    std::lock_guard<std::recursive_mutex> lock(storeMutex());
    const StoredValue* v = find(key);
    // A number no int can hold (nan, 1e300 in an edited file) reads as missing, not as garbage.
    const bool fits = v != nullptr && v->number >= INT_MIN && v->number <= INT_MAX;
    return fits ? static_cast<int>(v->number) : defaultValue;
}

double KeyValueStore::getDoubleForKey(const std::string& key, double defaultValue) {
    std::lock_guard<std::recursive_mutex> lock(storeMutex());
    const StoredValue* v = find(key);
    return v != nullptr ? v->number : defaultValue;
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    std::lock_guard<std::recursive_mutex> lock(storeMutex());
    store().write(key, 'b', value ? 1.0 : 0.0);
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    std::lock_guard<std::recursive_mutex> lock(storeMutex());
    store().write(key, 'i', static_cast<double>(value));
}

void KeyValueStore::setDoubleForKey(const std::string& key, double value) {
    std::lock_guard<std::recursive_mutex> lock(storeMutex());
    store().write(key, 'd', value);
}

void KeyValueStore::flush() {}

KeyValueBatch::KeyValueBatch() : lock_(storeMutex()) {
    store().beginBatch();
}

KeyValueBatch::~KeyValueBatch() {
    store().endBatch();
}

std::string KeyValueStore::getFilePath() const {
    std::lock_guard<std::recursive_mutex> lock(storeMutex());
    return store().path();
}

void KeyValueStore::reload() {
    std::lock_guard<std::recursive_mutex> lock(storeMutex());
    store().forget();
}

}  // namespace engine
