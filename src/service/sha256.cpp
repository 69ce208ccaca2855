#include "service/sha256.h"

#include <algorithm>
#include <cstring>

namespace {

uint32_t rotr(uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}
uint32_t bigSigma0(uint32_t x) {
    return rotr(x, 2) ^ rotr(x, 13) ^ rotr(x, 22);
}
uint32_t bigSigma1(uint32_t x) {
    return rotr(x, 6) ^ rotr(x, 11) ^ rotr(x, 25);
}

/// One round with the working variables named where they stand in it: instead of shifting all
/// eight along, the caller rotates the names, so a round only writes d and h. Ch and Maj are in
/// their cheaper equivalent forms; Maj needs c only as b ^ c, the a ^ b of the round before.
inline void round(uint32_t a, uint32_t b, uint32_t& d, uint32_t e, uint32_t f, uint32_t g,
                  uint32_t& h, uint32_t kw, uint32_t& bXorC) {
    const uint32_t aXorB = a ^ b;
    const uint32_t t1 = (h + kw + (g ^ (e & (f ^ g)))) + bigSigma1(e);
    d += t1;
    h = t1 + bigSigma0(a) + (b ^ (aXorB & bXorC));
    bXorC = aXorB;
}

// The message schedule is extended four words at a time in vector lanes (plain scalar code
// where the target has no vectors), which leaves the scalar units to the rounds. Vector
// extensions and shuffles of GCC and Clang, so it needs no processor-specific intrinsics.
using Lanes = uint32_t __attribute__((vector_size(16)));

Lanes rotr(Lanes x, int n) {
    return (x >> n) | (x << (32 - n));
}
Lanes smallSigma0(Lanes x) {
    return rotr(x, 7) ^ rotr(x, 18) ^ (x >> 3);
}
Lanes smallSigma1(Lanes x) {
    return rotr(x, 17) ^ rotr(x, 19) ^ (x >> 10);
}

/// The next four schedule words from the sixteen before them, held as four lanes of four (oldest
/// first); the window moves on by one quarter.
Lanes extendSchedule(Lanes (&window)[4]) {
    const Lanes zero = {0, 0, 0, 0};
    const Lanes w15 = __builtin_shufflevector(window[0], window[1], 1, 2, 3, 4);
    const Lanes w7 = __builtin_shufflevector(window[2], window[3], 1, 2, 3, 4);
    Lanes next = window[0] + smallSigma0(w15) + w7;
    // Words 2 and 3 of the four need words 0 and 1 of them first.
    const Lanes w2 = __builtin_shufflevector(window[3], window[3], 2, 3, 2, 3);
    next += __builtin_shufflevector(smallSigma1(w2), zero, 0, 1, 4, 5);
    const Lanes fresh = __builtin_shufflevector(next, next, 0, 1, 0, 1);
    next += __builtin_shufflevector(zero, smallSigma1(fresh), 0, 1, 6, 7);
    window[0] = window[1];
    window[1] = window[2];
    window[2] = window[3];
    window[3] = next;
    return next;
}

/// Eight rounds, given round constant + message word for each;
/// afterwards every variable is back under its own name.
inline void eightRounds(uint32_t (&v)[8], const uint32_t* kw, uint32_t& bXorC) {
    round(v[0], v[1], v[3], v[4], v[5], v[6], v[7], kw[0], bXorC);
    round(v[7], v[0], v[2], v[3], v[4], v[5], v[6], kw[1], bXorC);
    round(v[6], v[7], v[1], v[2], v[3], v[4], v[5], kw[2], bXorC);
    round(v[5], v[6], v[0], v[1], v[2], v[3], v[4], kw[3], bXorC);
    round(v[4], v[5], v[7], v[0], v[1], v[2], v[3], kw[4], bXorC);
    round(v[3], v[4], v[6], v[7], v[0], v[1], v[2], kw[5], bXorC);
    round(v[2], v[3], v[5], v[6], v[7], v[0], v[1], kw[6], bXorC);
    round(v[1], v[2], v[4], v[5], v[6], v[7], v[0], kw[7], bXorC);
}

uint32_t loadBigEndian(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

void storeBigEndian(uint32_t value, unsigned char* p) {
    p[0] = static_cast<unsigned char>(value >> 24);
    p[1] = static_cast<unsigned char>(value >> 16);
    p[2] = static_cast<unsigned char>(value >> 8);
    p[3] = static_cast<unsigned char>(value);
}

}  // namespace

const uint32_t SHA256::sha256_k[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

void SHA256::init() {
    static const uint32_t initialHash[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                            0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::memcpy(hash_, initialHash, sizeof hash_);
    totalLength_ = 0;
    pendingLength_ = 0;
}

void SHA256::transform(const unsigned char* message, uint32_t blockCount) {
    for (uint32_t block = 0; block < blockCount; ++block) {
        const unsigned char* chunk = message + static_cast<std::size_t>(block) * kBlockSize;
        uint32_t words[16];
        for (std::size_t t = 0; t < 16; ++t) {
            words[t] = loadBigEndian(chunk + 4 * t);
        }
        // Round constant + message word of every round, filled in sixteen rounds ahead.
        uint32_t kw[64];
        Lanes window[4];
        for (std::size_t q = 0; q < 4; ++q) {
            std::memcpy(&window[q], words + 4 * q, sizeof(Lanes));
            Lanes k;
            std::memcpy(&k, sha256_k + 4 * q, sizeof k);
            const Lanes sum = window[q] + k;
            std::memcpy(kw + 4 * q, &sum, sizeof sum);
        }
        uint32_t v[8];
        std::memcpy(v, hash_, sizeof v);
        uint32_t bXorC = v[1] ^ v[2];
        for (std::size_t t = 0; t < 64; t += 8) {
            for (std::size_t q = t + 16; q < t + 24 && q < 64; q += 4) {
                Lanes k;
                std::memcpy(&k, sha256_k + q, sizeof k);
                const Lanes sum = extendSchedule(window) + k;
                std::memcpy(kw + q, &sum, sizeof sum);
            }
            eightRounds(v, kw + t, bXorC);
        }
        for (std::size_t i = 0; i < 8; ++i) {
            hash_[i] += v[i];
        }
    }
}

void SHA256::update(const unsigned char* message, uint32_t length) {
    const uint32_t copied = std::min(length, kBlockSize - pendingLength_);
    std::memcpy(block_ + pendingLength_, message, copied);
    if (length < kBlockSize - pendingLength_) {
        pendingLength_ += length;
        return;
    }
    const uint32_t rest = length - copied;
    const uint32_t wholeBlocks = rest / kBlockSize;
    transform(block_, 1);
    transform(message + copied, wholeBlocks);
    pendingLength_ = rest % kBlockSize;
    std::memcpy(block_, message + copied + static_cast<std::size_t>(wholeBlocks) * kBlockSize,
                pendingLength_);
    totalLength_ += (static_cast<uint64_t>(wholeBlocks) + 1) * kBlockSize;
}

void SHA256::final(unsigned char* digest) {
    const uint32_t blocks = pendingLength_ < kBlockSize - 8 ? 1 : 2;
    const uint32_t paddedLength = blocks * kBlockSize;
    std::memset(block_ + pendingLength_, 0, paddedLength - pendingLength_);
    block_[pendingLength_] = 0x80;
    const uint64_t bitLength = (totalLength_ + pendingLength_) * 8;
    storeBigEndian(static_cast<uint32_t>(bitLength >> 32), block_ + paddedLength - 8);
    storeBigEndian(static_cast<uint32_t>(bitLength), block_ + paddedLength - 4);
    transform(block_, blocks);
    for (std::size_t i = 0; i < 8; ++i) {
        storeBigEndian(hash_[i], digest + 4 * i);
    }
}

std::string sha256(std::string input) {
    SHA256 ctx;
    ctx.init();
    // update() takes 32-bit lengths; feed very long inputs in slices so none is cut short.
    constexpr std::size_t kSlice = std::size_t{1} << 30;
    const auto* bytes = reinterpret_cast<const unsigned char*>(input.data());
    for (std::size_t offset = 0; offset < input.size(); offset += kSlice) {
        ctx.update(bytes + offset, static_cast<uint32_t>(std::min(kSlice, input.size() - offset)));
    }
    unsigned char digest[SHA256::kDigestSize];
    ctx.final(digest);
    // Two lowercase hex digits a byte, as "%02x" writes them, without a formatted call per byte.
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text(2 * SHA256::kDigestSize, '0');
    for (std::size_t i = 0; i < SHA256::kDigestSize; ++i) {
        text[2 * i] = kHex[digest[i] >> 4];
        text[2 * i + 1] = kHex[digest[i] & 0x0f];
    }
    return text;
}
