// UTF-8 helpers for text that players type or see: counting, cutting and trimming by code point,
// never by byte, so a multi-byte character is never split.
#pragma once

#include <cstddef>
#include <string>

namespace engine::utf8 {

/// Number of code points; a stray byte that starts no valid sequence counts as one.
std::size_t codePointCount(const std::string& text);
/// Byte length of the code point starting at `offset` (1 for a stray byte, 0 at the end).
std::size_t codePointLength(const std::string& text, std::size_t offset);
/// The first `maxCodePoints` code points of `text`.
std::string truncate(const std::string& text, std::size_t maxCodePoints);
/// Removes the last code point; false when the text was empty.
bool removeLastCodePoint(std::string& text);

}  // namespace engine::utf8
