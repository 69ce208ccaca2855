// SHA-256 of FIPS 180-4, used to sign requests to the player service. `SHA256` streams bytes
// (init, update any number of times, final once); `sha256` hashes a whole string into 64
// lowercase hexadecimal characters.
#pragma once

#include <cstdint>
#include <string>

class SHA256 {
  public:
    static constexpr unsigned int kBlockSize = 64;
    static constexpr unsigned int kDigestSize = 32;

    void init();
    void update(const unsigned char* message, uint32_t length);
    void final(unsigned char* digest);
    /// Compresses `blockCount` consecutive 64-byte blocks into the hash state.
    void transform(const unsigned char* message, uint32_t blockCount);

    static const uint32_t sha256_k[64];

  private:
    // Bytes already compressed as whole blocks; 64 bits so the padded bit count is exact.
    uint64_t totalLength_ = 0;
    uint32_t pendingLength_ = 0;
    // Two blocks: the padding spills into the second when fewer than 9 bytes are left.
    unsigned char block_[2 * kBlockSize] = {};
    uint32_t hash_[8] = {};
};

std::string sha256(std::string input);
