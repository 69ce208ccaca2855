#include "engine/storage/key_value_file.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace engine {
namespace {

// One entry a line, closed by a line that counts them, so that a truncated file is recognised:
//   stackvale-store 1
//   b <key> 0|1
//   i <key> <int>
//   d <key> <double, round-trip exact>
//   end <entry count>
// Keys are percent-escaped so that spaces and line breaks in a key cannot break the layout.
constexpr const char* kHeader = "stackvale-store 1";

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
        if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            return false;
        }
        key += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
        i += 2;
    }
    return isStorableKey(key);
}

}  // namespace

bool isStorableKey(const std::string& key) {
    // An empty key would leave its line one field short, and the reader would refuse the file.
    return !key.empty();
}

namespace {

/// One entry line into `entries`; false when the line is not one.
bool parseEntryLine(const std::string& line, StoredEntries& entries) {
    std::istringstream fields(line);
    std::string kind, key, number, rest;
    fields >> kind >> key >> number;
    if (kind.size() != 1 || (kind[0] != 'b' && kind[0] != 'i' && kind[0] != 'd') ||
        number.empty() || (fields >> rest)) {
        return false;
    }
    StoredValue value;
    value.type = kind[0];
    char* end = nullptr;
    value.number = std::strtod(number.c_str(), &end);
    std::string name;
    if (*end != '\0' || !unescapeKey(key, name)) {
        return false;
    }
    entries[name] = value;
    return true;
}

}  // namespace

bool parseKeyValueFile(const std::string& text, StoredEntries& entries) {
    entries.clear();
    // Only lines closed by their line break count: the last line of a file cut short may still
    // read as an entry ("i total_coin_key 543" of 54321), and must not.
    std::size_t start = 0;
    auto nextLine = [&](std::string& line) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            return false;
        }
        line = text.substr(start, end - start);
        start = end + 1;
        return true;
    };
    std::string line;
    if (!nextLine(line) || line != kHeader) {
        return false;
    }
    bool whole = true;
    while (nextLine(line)) {
        std::istringstream fields(line);
        std::string kind, count;
        fields >> kind >> count;
        if (kind == "end") {
            char* end = nullptr;
            const unsigned long counted = std::strtoul(count.c_str(), &end, 10);
            return whole && end != count.c_str() && *end == '\0' && counted == entries.size() &&
                   start == text.size();
        }
        // A damaged line costs that entry only; the lines around it are kept.
        whole = parseEntryLine(line, entries) && whole;
    }
    return false;  // no closing line: the file was cut short
}

std::string formatKeyValueFile(const StoredEntries& entries) {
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

}  // namespace engine
