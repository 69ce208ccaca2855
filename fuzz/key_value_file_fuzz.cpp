// The settings store's file reader gets arbitrary bytes. It may refuse them, but must never crash,
// and whatever it accepts the writer must write back so that the reader reads it again unchanged.
// The bytes are also tried as a key: any key the writer takes, the reader must give back.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/storage/key_value_file.h"

namespace {

bool sameNumber(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

bool sameEntries(const engine::StoredEntries& a, const engine::StoredEntries& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || i->second.type != j->second.type ||
            !sameNumber(i->second.number, j->second.number)) {
            return false;
        }
    }
    return true;
}

void expectReadBack(const engine::StoredEntries& written) {
    engine::StoredEntries read;
    if (!engine::parseKeyValueFile(engine::formatKeyValueFile(written), read) ||
        !sameEntries(written, read)) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::StoredEntries entries;
    if (engine::parseKeyValueFile(text, entries)) {
        expectReadBack(entries);
    }
    if (engine::isStorableKey(text)) {
        expectReadBack({{text, engine::StoredValue{'d', 0.25}}});
    }
    return 0;
}
