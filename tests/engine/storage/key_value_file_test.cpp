/*
 * Checks the store's text format from both sides: entries that are formatted and parsed again must
 * come back equal, and hand-written text with one bad line must be refused. Strings pass straight
 * between formatter and parser, with no file in between.
 */
#include "engine/storage/key_value_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using engine::StoredEntries;
using engine::StoredValue;

// Whatever key the writer accepts, the reader gives back unchanged, along with its value.
TEST(KeyValueFileTest, EveryStorableKeyAndNumberReadsBackAsWritten) {
    const std::string keys[] = {"sound_key",
                                "x",
                                "end",
                                "%41",
                                "two words",
                                "line\nbreak\r\ttab",
                                std::string("nul\0inside", 10),
                                "\xff\x80 high bytes",
                                "b i d",
                                " "};
    const double numbers[] = {
        0.0, 1.0, -2147483648.0, 0.1, 1e-310, 1.7976931348623157e308, -HUGE_VAL, std::nan("")};
    StoredEntries written;
    char type = 'b';
    std::size_t n = 0;
    for (const std::string& key : keys) {
        ASSERT_TRUE(engine::isStorableKey(key));
        // Ten keys share eight numbers, so the index wraps: the ninth key, "b i d", gets 0.0
        // again, with type 'd' from the b, i, d cycle.
        written[key] = StoredValue{type, numbers[n++ % std::size(numbers)]};
        type = type == 'b' ? 'i' : type == 'i' ? 'd' : 'b';
    }
    StoredEntries read;
    ASSERT_TRUE(engine::parseKeyValueFile(engine::formatKeyValueFile(written), read));
    ASSERT_EQ(read.size(), written.size());
    for (const auto& [key, value] : written) {
        SCOPED_TRACE(key);
        ASSERT_EQ(read.count(key), 1u);
        EXPECT_EQ(read[key].type, value.type);
        // NaN compares unequal even to itself, so it needs its own check.
        EXPECT_TRUE(read[key].number == value.number ||
                    (std::isnan(read[key].number) && std::isnan(value.number)));
    }
    EXPECT_FALSE(engine::isStorableKey(""));
}

TEST(KeyValueFileTest, MalformedEscapesAndLinesMakeTheFileUnreadable) {
    // Each line sits between the header and an end count of 1, as in the accepted text below, so
    // the refusal comes from the line itself.
    for (const char* line : {"i %4 1", "i %G1 1", "i %+1 1", "i ab% 1", "i k 1 2", "i k", "x k 1",
                             "i k 1x", "bb k 1"}) {
        SCOPED_TRACE(line);
        StoredEntries entries;
        EXPECT_FALSE(engine::parseKeyValueFile(
            std::string("stackvale-store 1\n") + line + "\nend 1\n", entries));
    }
    StoredEntries entries;
    // Escapes decode once: %25 becomes a percent sign and the 41 after it stays literal, giving
    // %41 and not A.
    EXPECT_TRUE(engine::parseKeyValueFile("stackvale-store 1\ni %2541 1\nend 1\n", entries));
    EXPECT_EQ(entries.count("%41"), 1u);
}

}  // namespace
