#pragma once

// Wave files (RIFF "WAVE") held in memory: the walk over their chunks to the
// format and the samples. The walk stays inside the smaller of the RIFF size
// + 8 and the bytes really held; a chunk running past that end refuses the
// wave.

#include "core/containers/array.h"

#include <cstdint>

namespace GAME::SOUND {

// A wave file's bytes, held by whoever loaded it (the read file system).
struct WAVE {
    const unsigned char* bytes = nullptr;
    int size = 0;
};

// The "fmt " chunk's leading fields (bits is 0 in a 14-byte chunk).
struct WAVE_FORMAT {
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSecond = 0;
    std::uint32_t bytesPerSecond = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;

    bool operator==(const WAVE_FORMAT&) const = default;
};

inline constexpr std::uint16_t kWaveFormatPcm = 1;

struct WAVE_CHUNKS {
    WAVE_FORMAT format;
    const unsigned char* samples = nullptr;
    int sampleBytes = 0;
};

// 1 with the first "fmt " and the first "data" chunk found inside the wave;
// 0 for a wave that is not RIFF "WAVE", lacks either chunk, has a "fmt "
// chunk shorter than 14 bytes or a chunk running past the end.
int ReadWaveChunks(const WAVE& wave, WAVE_CHUNKS& out);

// 1 for PCM of 8 or 16 bits in one or two channels at a rate above 0 whose
// block size fits its channels and bits.
int IsPlayablePcm(const WAVE_FORMAT& format);

// A PCM wave file: "RIFF" size "WAVE", a 16-byte "fmt " chunk and the
// samples in a "data" chunk (padded to an even size).
CORE::ARRAY<unsigned char> WritePcmWave(int channels, int rate, int bits, const void* samples, int bytes);

}  // namespace GAME::SOUND
