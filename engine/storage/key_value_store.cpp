#include "engine/storage/key_value_store.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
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
// The game's own file holds a few dozen short lines, about 2 KB. A file over 1 MiB, hundreds of
// times that even with long keys, is not a settings file: it is set aside without being read, so
// that garbage of any size never has to fit in memory.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
// Damaged copies are numbered, so a second damage never overwrites the first one's copy.
constexpr int kMaxDamagedCopies = 100;

class Store {
  public:
    /// The entries of the store file in the current writable directory.
    StoredEntries& entries() {
        const std::string path = FileUtils::getInstance()->getWritablePath() + kFileName;
        if (path != loadedPath_) {
            // Writes kept for another folder's file do not belong in this one.
            unsaved_.clear();
            holdReported_ = false;
            writeFailureReported_ = false;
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
        const FileRead read = readWholeFile(path, text, error, kMaxFileBytes);
        if (read == FileRead::Failed) {
            // The file may well be intact: leave it alone, play on defaults and keep what the
            // game writes until a later write can read it.
            hold();
            report("cannot read " + path + " (" + error + "); using defaults, and keeping " +
                   "changes until it can be read");
            return;
        }
        const bool tooLarge = read == FileRead::TooLarge;
        const bool damaged =
            tooLarge || (read == FileRead::Read && !parseKeyValueFile(text, entries_));
        if (FileUtils::getInstance()->isWritablePathReadOnly()) {
            hold();  // nothing can be written there; the front end has told the player
            return;
        }
        if (damaged) {
            const std::string what =
                tooLarge ? " is too large to be a settings file" : " is damaged";
            const std::string kept = std::to_string(entries_.size()) + " values that could be read";
            std::string aside;
            if (!keepDamagedFileAside(path, aside, error)) {
                // Renaming failed, so replacing the file would lose it: it stays as it is.
                hold();
                report(path + what + " and could not be kept aside (" + error +
                       "); leaving it as it is, playing on the " + kept +
                       " and keeping changes in memory");
                return;
            }
            std::fprintf(stderr, "settings store: %s%s; kept as %s, playing on the %s\n",
                         path.c_str(), what.c_str(), aside.c_str(), kept.c_str());
        }
        held_ = false;
        holdReported_ = false;
        for (const auto& [key, value] : unsaved_) {
            entries_[key] = value;
        }
        if (damaged || !unsaved_.empty()) {
            unsaved_.clear();
            save();  // what was read, and the kept writes, into a sound file at once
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
        if (held_) {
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
        if (held_) {
            load(loadedPath_);  // writes them all once the file can be used again
            return;
        }
        save();
    }

    /// The file is left alone: what could be read, with the kept writes over it, is played on.
    void hold() {
        held_ = true;
        for (const auto& [key, value] : unsaved_) {
            entries_[key] = value;
        }
    }

    /// A problem that lasts is told once, not at every write it spoils.
    void report(const std::string& problem) {
        if (!holdReported_) {
            holdReported_ = true;
            std::fprintf(stderr, "settings store: %s\n", problem.c_str());
        }
    }

    void save() {
        beforeDurableWrite();
        if (writeFileAtomically(loadedPath_, formatKeyValueFile(entries_))) {
            writeFailureReported_ = false;
            return;
        }
        changed_ = true;  // the next write tries again, even one that changes nothing
        // A full disk fails every write: say so once, until a write gets through again.
        if (!writeFailureReported_) {
            writeFailureReported_ = true;
            std::fprintf(stderr,
                         "settings store: could not write %s; the file keeps its last saved "
                         "values, and every change tries again\n",
                         loadedPath_.c_str());
        }
    }

    /// Renames the damaged file to the first free name of "<file>.damaged", "<file>.damaged-2",
    /// and so on; false, with the reason, when it could not be renamed.
    static bool keepDamagedFileAside(const std::string& path, std::string& aside,
                                     std::string& error) {
        for (int n = 1; n <= kMaxDamagedCopies; ++n) {
            aside = path + ".damaged" + (n == 1 ? std::string() : "-" + std::to_string(n));
            std::error_code ec;
            if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) {
                continue;
            }
            if (std::rename(path.c_str(), aside.c_str()) == 0) {
                return true;
            }
            error = std::strerror(errno);
            return false;
        }
        error = "every name for a kept copy is taken";
        return false;
    }

    std::string loadedPath_;
    StoredEntries entries_;
    StoredEntries unsaved_;  ///< writes made while the file was held
    bool stale_ = false;
    bool changed_ = false;  ///< staged values the file does not hold yet
    int batchDepth_ = 0;
    bool held_ = false;  ///< the file cannot be used now and is left as it is
    bool holdReported_ = false;
    bool writeFailureReported_ = false;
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
