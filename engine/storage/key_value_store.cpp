#include "engine/storage/key_value_store.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <sstream>
#include <string>

#include "engine/storage/atomic_file.h"
#include "engine/storage/file_utils.h"

namespace engine {
namespace {

// File layout, one entry a line, closed by a line that counts them, so that a truncated file is
// recognised:
//   stackvale-store 1
//   b <key> 0|1
//   i <key> <int>
//   d <key> <double, round-trip exact>
//   end <entry count>
// Keys are percent-escaped so that spaces and line breaks in a key cannot break the layout.
constexpr const char* kHeader = "stackvale-store 1";
constexpr const char* kFileName = "settings.store";

struct Value {
    char type = 'i';
    double number = 0.0;  // bools and ints are held exactly in a double
};

std::string escapeKey(const std::string& key) {
    std::string out;
    for (unsigned char c : key) {
        if (c <= ' ' || c == '%' || c >= 127) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool unescapeKey(const std::string& text, std::string& key) {
    key.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            key += text[i];
            continue;
        }
        if (i + 2 >= text.size()) {
            return false;
        }
        char* end = nullptr;
        const std::string hex = text.substr(i + 1, 2);
        const long c = std::strtol(hex.c_str(), &end, 16);
        if (end != hex.c_str() + 2) {
            return false;
        }
        key += static_cast<char>(c);
        i += 2;
    }
    return true;
}

bool parseStore(const std::string& text, std::map<std::string, Value>& entries) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) {
        return false;
    }
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind, key, number;
        fields >> kind >> key;
        if (kind == "end") {
            char* end = nullptr;
            const unsigned long count = std::strtoul(key.c_str(), &end, 10);
            return end != key.c_str() && *end == '\0' && count == entries.size() &&
                   !std::getline(in, line);
        }
        fields >> number;
        std::string rest;
        if (kind.size() != 1 || (kind[0] != 'b' && kind[0] != 'i' && kind[0] != 'd') ||
            number.empty() || (fields >> rest)) {
            return false;
        }
        Value value;
        value.type = kind[0];
        char* end = nullptr;
        value.number = std::strtod(number.c_str(), &end);
        std::string name;
        if (*end != '\0' || !unescapeKey(key, name)) {
            return false;
        }
        entries[name] = value;
    }
    return false;  // no closing line: the file was cut short
}

std::string formatStore(const std::map<std::string, Value>& entries) {
    std::string out = std::string(kHeader) + "\n";
    char number[40];
    for (const auto& [key, value] : entries) {
        // Whole numbers print without exponent or fraction; whatever an edited file held is
        // written back as read, never cast.
        std::snprintf(number, sizeof number, "%.17g", value.number);
        out += std::string(1, value.type) + " " + escapeKey(key) + " " + number + "\n";
    }
    out += "end " + std::to_string(entries.size()) + "\n";
    return out;
}

class Store {
  public:
    /// The entries of the store file in the current writable directory.
    std::map<std::string, Value>& entries() {
        const std::string path = FileUtils::getInstance()->getWritablePath() + kFileName;
        if (path != loadedPath_) {
            load(path);
        }
        return entries_;
    }

    void load(const std::string& path) {
        loadedPath_ = path;
        entries_.clear();
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) {
            return;
        }
        const std::string text = FileUtils::getInstance()->getStringFromFile(path);
        if (!parseStore(text, entries_)) {
            entries_.clear();
            keepDamagedFileAside(path);
        }
    }

    void write(const std::string& key, char type, double number) {
        auto& all = entries();
        all[key] = Value{type, number};
        if (!writeFileAtomically(loadedPath_, formatStore(all))) {
            std::fprintf(stderr, "settings store: could not write %s\n", loadedPath_.c_str());
        }
    }

    const std::string& path() {
        entries();
        return loadedPath_;
    }
    void forget() { loadedPath_.clear(); }

  private:
    static void keepDamagedFileAside(const std::string& path) {
        const std::string aside = path + ".damaged";
        std::error_code ec;
        std::filesystem::rename(path, aside, ec);
        std::fprintf(stderr, "settings store: %s was damaged; kept as %s, using defaults\n",
                     path.c_str(), aside.c_str());
    }

    std::string loadedPath_;
    std::map<std::string, Value> entries_;
};

Store& store() {
    static Store instance;
    return instance;
}

std::recursive_mutex& storeMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

const Value* find(const std::string& key) {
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
    const Value* v = find(key);
    return v != nullptr ? v->number != 0.0 : defaultValue;
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) {
    std::lock_guard<std::recursive_mutex> lock(storeMutex());
    const Value* v = find(key);
    // A number no int can hold (nan, 1e300 in an edited file) reads as missing, not as garbage.
    const bool fits = v != nullptr && v->number >= INT_MIN && v->number <= INT_MAX;
    return fits ? static_cast<int>(v->number) : defaultValue;
}

double KeyValueStore::getDoubleForKey(const std::string& key, double defaultValue) {
    std::lock_guard<std::recursive_mutex> lock(storeMutex());
    const Value* v = find(key);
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

std::string KeyValueStore::getFilePath() const {
    std::lock_guard<std::recursive_mutex> lock(storeMutex());
    return store().path();
}

void KeyValueStore::reload() {
    std::lock_guard<std::recursive_mutex> lock(storeMutex());
    store().forget();
}

}  // namespace engine
