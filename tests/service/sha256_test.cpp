/*
 * Checks the game's own SHA-256 in two ways: against fixed digests, and against OpenSSL on inputs
 * made here. Both sides go through hexOf or the one-call sha256() and are compared as lowercase
 * hex text. Inputs sit around the 64-byte block size and are also fed in uneven pieces, since
 * padding and buffering between updates are where a digest most easily goes wrong.
 */
#include "service/sha256.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The 65th character is for the terminator. Each step writes two digits and a terminator that the
// next step overwrites.
std::string hexOf(const unsigned char* digest) {
    char text[65];
    for (int i = 0; i < 32; ++i) {
        std::snprintf(text + 2 * i, 3, "%02x", digest[i]);
    }
    return text;
}

std::string opensslHex(const std::string& input) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(input.data(), input.size(), digest, &length, EVP_sha256(), nullptr);
    return hexOf(digest);
}

// The pieces may not add up to more than the input. Whatever they leave, possibly nothing, goes in
// as a last update.
std::string digestInPieces(const std::string& input, const std::vector<uint32_t>& pieces) {
    SHA256 ctx;
    ctx.init();
    std::size_t offset = 0;
    for (uint32_t piece : pieces) {
        ctx.update(reinterpret_cast<const unsigned char*>(input.data()) + offset, piece);
        offset += piece;
    }
    ctx.update(reinterpret_cast<const unsigned char*>(input.data()) + offset,
               static_cast<uint32_t>(input.size() - offset));
    unsigned char digest[32];
    ctx.final(digest);
    return hexOf(digest);
}

TEST(Sha256, PublishedVectors) {
    struct Case {
        std::string input;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sha256(c.input), c.digest) << "length " << c.input.size();
    }
}

TEST(Sha256, PaddingAtTheBlockEdgesMatchesOpenssl) {
    // 55 bytes leave room for the length in one block; 56 to 63 spill into a second; 64 is whole.
    for (std::size_t length : {0, 1, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128}) {
        const std::string input(length, 'x');
        EXPECT_EQ(sha256(input), opensslHex(input)) << "length " << length;
    }
}

TEST(Sha256, PiecesOfAnySizeGiveTheSameDigest) {
    std::string input;
    for (int i = 0; i < 300; ++i) {
        // The cast keeps the low byte, so the values wrap: 36 gives 252 and 37 gives 3.
        input += static_cast<char>(i * 7);
    }
    const std::string whole = opensslHex(input);
    const std::vector<std::vector<uint32_t>> splits = {
        {}, {63}, {64}, {1, 63}, {64, 65}, {0, 0, 10}, {100, 100}, {63, 1, 64, 1}, {299}};
    for (const auto& split : splits) {
        EXPECT_EQ(digestInPieces(input, split), whole);
    }
    // 299 single bytes, and the remainder update adds the last one.
    std::vector<uint32_t> bytewise(input.size() - 1, 1);
    EXPECT_EQ(digestInPieces(input, bytewise), whole);
}

TEST(Sha256, HighBytesFormatAsLowercaseHex) {
    // These bytes are negative where char is signed, so careless widening would print more than
    // two digits each.
    std::string input;
    for (int b = 0x80; b <= 0xff; ++b) {
        input += static_cast<char>(b);
    }
    const std::string digest = sha256(input);
    EXPECT_EQ(digest, opensslHex(input));
    EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(digest.size(), 64u);
}

}  // namespace
