#include "service/sha256.h"

#include <algorithm>
#include <cstring>

namespace {

uint32_t rotr(uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}
uint32_t ch(uint32_t x, uint32_t y, uint32_t z) {
    return (x & y) ^ (~x & z);
}
uint32_t maj(uint32_t x, uint32_t y, uint32_t z) {
    return (x & y) ^ (x & z) ^ (y & z);
}
uint32_t bigSigma0(uint32_t x) {
    return rotr(x, 2) ^ rotr(x, 13) ^ rotr(x, 22);
}
uint32_t bigSigma1(uint32_t x) {
    return rotr(x, 6) ^ rotr(x, 11) ^ rotr(x, 25);
}
uint32_t smallSigma0(uint32_t x) {
    return rotr(x, 7) ^ rotr(x, 18) ^ (x >> 3);
}
uint32_t smallSigma1(uint32_t x) {
    return rotr(x, 17) ^ rotr(x, 19) ^ (x >> 10);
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
    uint32_t w[64];
    for (uint32_t block = 0; block < blockCount; ++block) {
        const unsigned char* chunk = message + static_cast<std::size_t>(block) * kBlockSize;
        for (std::size_t t = 0; t < 16; ++t) {
            w[t] = loadBigEndian(chunk + 4 * t);
        }
        for (int t = 16; t < 64; ++t) {
            w[t] = smallSigma1(w[t - 2]) + w[t - 7] + smallSigma0(w[t - 15]) + w[t - 16];
        }
        uint32_t a = hash_[0], b = hash_[1], c = hash_[2], d = hash_[3];
        uint32_t e = hash_[4], f = hash_[5], g = hash_[6], h = hash_[7];
        for (int t = 0; t < 64; ++t) {
            const uint32_t t1 = h + bigSigma1(e) + ch(e, f, g) + sha256_k[t] + w[t];
            const uint32_t t2 = bigSigma0(a) + maj(a, b, c);
            h = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        hash_[0] += a;
        hash_[1] += b;
        hash_[2] += c;
        hash_[3] += d;
        hash_[4] += e;
        hash_[5] += f;
        hash_[6] += g;
        hash_[7] += h;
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
