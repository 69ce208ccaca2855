/*
 * Checks counting, cutting and removing by code point on one table of texts, including malformed
 * ones.
 */
#include "engine/widgets/utf8.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(Utf8Test, CountsAndCutsByCodePoint) {
    struct Case {
        std::string text;
        std::size_t codePoints;
        std::string firstTwo;
        std::string withoutLast;
    };
    // In the malformed rows every byte that belongs to no whole sequence counts as one: x, E2 and
    // 82 make 3.
    const Case cases[] = {
        {"", 0, "", ""},
        {"abc", 3, "ab", "ab"},
        {"a\xC3\xB1\xE2\x82\xAC", 3, "a\xC3\xB1", "a\xC3\xB1"},  // a ñ €
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x81", 2, "\xF0\x9F\x98\x80\xF0\x9F\x98\x81",
         "\xF0\x9F\x98\x80"},
        {"a\x80"
         "b",
         3, "a\x80", "a\x80"},               // stray byte
        {"x\xE2\x82", 3, "x\xE2", "x\xE2"},  // cut-off sequence
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(utf8::codePointCount(c.text), c.codePoints);
        EXPECT_EQ(utf8::truncate(c.text, 2), c.firstTwo);
        // Removal works in place, hence the copy. An empty text gives false and stays empty.
        std::string trimmed = c.text;
        EXPECT_EQ(utf8::removeLastCodePoint(trimmed), !c.text.empty());
        EXPECT_EQ(trimmed, c.withoutLast);
    }
}

}  // namespace
