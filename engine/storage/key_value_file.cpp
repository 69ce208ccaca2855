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

bool parseKeyValueFile(const std::string& text, StoredEntries& entries) {
    entries.clear();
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
        StoredValue value;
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
