#pragma once

// Wave files for the sound tests, byte by byte.

#include <cstdint>
#include <string>

namespace SETUP_TESTS {

inline void PutLE(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A chunk: tag, size and body, padded to an even size.
inline std::string Chunk(const char* tag, const std::string& body) {
    std::string chunk(tag, 4);
    PutLE(chunk, static_cast<std::uint32_t>(body.size()), 4);
    chunk += body;
    if (body.size() % 2 != 0)
        chunk += '\0';
    return chunk;
}

struct WAVE_FORMAT {
    int tag = 1;
    int channels = 1;
    int rate = 22050;
    int blockAlign = 2;
    int bits = 16;
};

inline std::string FormatChunk(const WAVE_FORMAT& f) {
    std::string body;
    PutLE(body, f.tag, 2);
    PutLE(body, f.channels, 2);
    PutLE(body, f.rate, 4);
    PutLE(body, f.rate * f.blockAlign, 4);
    PutLE(body, f.blockAlign, 2);
    PutLE(body, f.bits, 2);
    return Chunk("fmt ", body);
}

// "RIFF" size "WAVE" and the chunks.
inline std::string Riff(const std::string& chunks) {
    std::string wave = "RIFF";
    PutLE(wave, static_cast<std::uint32_t>(4 + chunks.size()), 4);
    return wave + "WAVE" + chunks;
}

}  // namespace SETUP_TESTS
