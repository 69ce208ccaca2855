/*
 * Checks a request's digest by computing it anew from the salt that the player id selects and the
 * signed fields.
 */
#include "request_signature.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>

int saltIndexFor(long long playerId) {
    // The remainder keeps the sign of the id, so -1 gives -1; adding 100 and reducing again makes
    // it 99.
    return static_cast<int>(((playerId % kSaltCount) + kSaltCount) % kSaltCount);
}

std::string sha256Hex(const std::string& text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : digest) {
        hex += kHex[byte >> 4];
        hex += kHex[byte & 0xf];
    }
    return hex;
}

bool isSignedBy(const std::array<std::string, kSaltCount>& salts, long long playerId,
                const std::string& signedFields, const std::string& digest) {
    const std::string expected = sha256Hex(salts[saltIndexFor(playerId)] + signedFields);
    // The lengths must match first, because CRYPTO_memcmp reads the full expected length from
    // both.
    return digest.size() == expected.size() &&
           CRYPTO_memcmp(digest.data(), expected.data(), expected.size()) == 0;
}
