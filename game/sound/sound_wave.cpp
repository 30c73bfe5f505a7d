/*
 * Builds PCM wave files in memory and finds the format and the samples in wave files the caller
 * holds. Numbers are read and written byte by byte, lowest byte first, so neither alignment nor
 * the host's byte order matters. ReadWaveChunks lets WalkChunks fill a scratch result and passes
 * it on only after success; its samples pointer aims into the caller's bytes, which must outlive
 * it. The walk accepts formats that are not PCM, so a caller that means to play the wave asks
 * IsPlayablePcm as well.
 */
#include "sound/sound_wave.h"

#include <algorithm>
#include <cstring>

namespace GAME::SOUND {

namespace {

std::uint32_t Read32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Read16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Needs 14 readable bytes at p. The bits field lies at offset 14, past the end of a 14-byte chunk,
// so it is read only when the chunk holds 16.
WAVE_FORMAT ReadFormat(const unsigned char* p, std::uint32_t size) {
    WAVE_FORMAT format;
    format.formatTag = Read16(p);
    format.channels = Read16(p + 2);
    format.samplesPerSecond = Read32(p + 4);
    format.bytesPerSecond = Read32(p + 8);
    format.blockAlign = Read16(p + 12);
    format.bitsPerSample = size >= 16 ? Read16(p + 14) : 0;
    return format;
}

void Put32(CORE::ARRAY<unsigned char>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.Add(static_cast<unsigned char>(value >> (8 * i)));
    }
}

void Put16(CORE::ARRAY<unsigned char>& out, std::uint32_t value) {
    out.Add(static_cast<unsigned char>(value));
    out.Add(static_cast<unsigned char>(value >> 8));
}

void PutId(CORE::ARRAY<unsigned char>& out, const char* id) {
    for (int i = 0; i < 4; ++i) {
        out.Add(static_cast<unsigned char>(id[i]));
    }
}

}  // namespace

CORE::ARRAY<unsigned char> WritePcmWave(int channels, int rate, int bits, const void* samples, int bytes) {
    const auto size = static_cast<std::uint32_t>(bytes);
    const std::uint32_t padded = size + (size & 1u);
    const auto blockAlign = static_cast<std::uint32_t>(channels * bits / 8);
    CORE::ARRAY<unsigned char> out;
    PutId(out, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk, 8 for
    // the data header, then the samples. Three sample bytes give 4 + 24 + 8 + 4 = 40, a file of 48
    // bytes.
    Put32(out, 4 + 24 + 8 + padded);
    PutId(out, "WAVE");
    PutId(out, "fmt ");
    Put32(out, 16);
    Put16(out, kWaveFormatPcm);
    Put16(out, static_cast<std::uint32_t>(channels));
    Put32(out, static_cast<std::uint32_t>(rate));
    Put32(out, static_cast<std::uint32_t>(rate) * blockAlign);
    Put16(out, blockAlign);
    Put16(out, static_cast<std::uint32_t>(bits));
    PutId(out, "data");
    // The chunk states the size without the pad byte, so a reader gets back the exact sample
    // count.
    Put32(out, size);
    const auto* bytesIn = static_cast<const unsigned char*>(samples);
    for (std::uint32_t i = 0; i < size; ++i) {
        out.Add(bytesIn[i]);
    }
    if (size & 1u) {
        out.Add(0);
    }
    return out;
}

namespace {

int WalkChunks(const WAVE& wave, WAVE_CHUNKS& out) {
    const unsigned char* bytes = wave.bytes;
    if (bytes == nullptr || wave.size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 ||
        std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        return 0;
    }
    // Summed in 64 bits: a stated size near the 32-bit limit would otherwise wrap and pass the end
    // checks.
    const std::uint64_t end =
        std::min<std::uint64_t>(std::uint64_t{Read32(bytes + 4)} + 8, std::uint64_t(wave.size));
    bool haveFormat = false;
    bool haveData = false;
    std::uint64_t position = 12;
    while (!(haveFormat && haveData)) {
        if (position + 8 > end) {
            return 0;
        }
        const unsigned char* chunk = bytes + position;
        const std::uint32_t size = Read32(chunk + 4);
        if (position + 8 + size > end) {
            return 0;
        }
        if (!haveFormat && std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 14) {
                return 0;
            }
            out.format = ReadFormat(chunk + 8, size);
            haveFormat = true;
        } else if (!haveData && std::memcmp(chunk, "data", 4) == 0) {
            out.samples = chunk + 8;
            out.sampleBytes = static_cast<int>(size);
            haveData = true;
        }
        // Chunks start at even offsets: a 3-byte chunk at 12 puts the next one at 12 + 8 + 3 + 1 =
        // 24.
        position += 8 + std::uint64_t{size} + (size & 1u);
    }
    return 1;
}

}  // namespace

int ReadWaveChunks(const WAVE& wave, WAVE_CHUNKS& out) {
    WAVE_CHUNKS found;
    const int read = WalkChunks(wave, found);
    out = read ? found : WAVE_CHUNKS{};
    return read;
}

int IsPlayablePcm(const WAVE_FORMAT& format) {
    const bool widthOk = format.bitsPerSample == 8 || format.bitsPerSample == 16;
    const bool channelsOk = format.channels == 1 || format.channels == 2;
    return format.formatTag == kWaveFormatPcm && widthOk && channelsOk && format.samplesPerSecond > 0 &&
                   format.blockAlign == format.channels * format.bitsPerSample / 8
               ? 1
               : 0;
}

}  // namespace GAME::SOUND
