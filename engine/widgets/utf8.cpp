/*
 * Walks byte strings one code point at a time. codePointLength alone decides where a code point
 * ends, and counting, cutting and removing step by it, so they agree even on malformed bytes.
 * Inside the text it returns at least 1, which is what lets those loops end.
 */
#include "engine/widgets/utf8.h"

namespace engine::utf8 {
namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

// The leading one bits give the length: 0xE2 is 1110 0010, so three bytes.
std::size_t expectedLength(unsigned char lead) {
    if (lead < 0x80u) {
        return 1;
    }
    if ((lead & 0xE0u) == 0xC0u) {
        return 2;
    }
    if ((lead & 0xF0u) == 0xE0u) {
        return 3;
    }
    if ((lead & 0xF8u) == 0xF0u) {
        return 4;
    }
    return 1;  // a continuation byte or an invalid lead stands alone
}

}  // namespace

std::size_t codePointLength(const std::string& text, std::size_t offset) {
    if (offset >= text.size()) {
        return 0;
    }
    const std::size_t expected = expectedLength(static_cast<unsigned char>(text[offset]));
    // A sequence cut off by the end, or followed by a wrong byte, counts as one stray byte, so the
    // bytes after it are still read on their own.
    if (offset + expected > text.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < expected; ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[offset + i]))) {
            return 1;
        }
    }
    return expected;
}

std::size_t codePointCount(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < text.size(); offset += codePointLength(text, offset)) {
        ++count;
    }
    return count;
}

std::string truncate(const std::string& text, std::size_t maxCodePoints) {
    std::size_t offset = 0;
    for (std::size_t n = 0; n < maxCodePoints && offset < text.size(); ++n) {
        offset += codePointLength(text, offset);
    }
    return text.substr(0, offset);
}

bool removeLastCodePoint(std::string& text) {
    if (text.empty()) {
        return false;
    }
    // Walk forward so that stray bytes are treated exactly as codePointCount treats them.
    std::size_t last = 0;
    for (std::size_t offset = 0; offset < text.size(); offset += codePointLength(text, offset)) {
        last = offset;
    }
    text.erase(last);
    return true;
}

}  // namespace engine::utf8
