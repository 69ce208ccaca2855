// The text layout of the key-value store's file, apart from any file access, so that the reader
// and the writer can be checked against each other on any input.
#pragma once

#include <map>
#include <string>

namespace engine {

/// One stored value: its type ('b' bool, 'i' int, 'd' double) and the number it holds.
struct StoredValue {
    char type = 'i';
    double number = 0.0;  ///< bools and ints are held exactly in a double
};

using StoredEntries = std::map<std::string, StoredValue>;

/// Whether `key` can be written and read back; the store refuses every other key at the write.
bool isStorableKey(const std::string& key);
/// The entries of a whole file's text; false when the text is not a complete store file. Even
/// then `entries` holds every well-formed, complete line after the header, so that a file cut
/// short or damaged in one line keeps the rest.
bool parseKeyValueFile(const std::string& text, StoredEntries& entries);
/// The text of a store file holding `entries` (all of storable keys).
std::string formatKeyValueFile(const StoredEntries& entries);

}  // namespace engine
