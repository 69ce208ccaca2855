/*
 * Writes a mono PCM sound file byte by byte: a 44-byte header, then the samples of a sine tone.
 */
#include "tests/engine/audio/wav_fixture.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace {

// Shifting fixes the byte order as low byte first, whatever the machine: 22050 is written as 22 56
// 00 00 in hex.
void put32(std::ofstream& out, uint32_t value) {
    const char bytes[4] = {static_cast<char>(value), static_cast<char>(value >> 8),
                           static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
    out.write(bytes, 4);
}

void put16(std::ofstream& out, uint16_t value) {
    const char bytes[2] = {static_cast<char>(value), static_cast<char>(value >> 8)};
    out.write(bytes, 2);
}

}  // namespace

std::string writeToneWav(const std::string& path, double seconds) {
    constexpr uint32_t rate = 22050;
    // The fraction is cut off: 0.05 s gives 1102 frames, which is 2204 bytes of samples.
    const auto frames = static_cast<uint32_t>(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // Counts the bytes after this field: 36 of header plus 2 per frame.
    put32(out, 36 + frames * 2);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, frames * 2);
    for (uint32_t i = 0; i < frames; ++i) {
        // Going through int16_t keeps the bit pattern of negative samples.
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))));
    }
    return path;
}
