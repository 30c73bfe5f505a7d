/*
 * Walks the chunks of a wave file held in memory, notes the first usable format and data chunks,
 * then checks the format fields. The result points into the caller's bytes, which must outlive it.
 * It is filled only after the last check, so a refusal leaves it reset.
 */
#include "setup/sound_wave_file.h"

#include <cstring>

#include "core/base/byte_order.h"

namespace SOUND_WAVE {

namespace {

constexpr int kChunkHeader = 8;
constexpr int kFormatBytes = 16;
constexpr unsigned kPcm = 1;

bool IsTag(const unsigned char* at, const char* tag) {
    return std::memcmp(at, tag, 4) == 0;
}

}  // namespace

bool ReadWaveSamples(const unsigned char* data, int size, WAVE_SAMPLES& out) {
    out = WAVE_SAMPLES{};
    if (data == nullptr || size < 12 || !IsTag(data, "RIFF") || !IsTag(data + 8, "WAVE"))
        return false;
    const unsigned riff = CORE::LoadLE32(data + 4);
    // The sum is made in 64 bits, since a RIFF size close to the 32-bit limit would wrap.
    const long long end = riff + 8LL < size ? riff + 8LL : size;
    const unsigned char* format = nullptr;
    const unsigned char* samples = nullptr;
    long long sampleBytes = 0;
    for (long long at = 12; at + kChunkHeader <= end && (format == nullptr || samples == nullptr);) {
        const unsigned length = CORE::LoadLE32(data + at + 4);
        const long long body = at + kChunkHeader;
        if (body + length > end)
            return false;
        // A format chunk under 16 bytes is passed over, and a later one may still serve.
        if (format == nullptr && IsTag(data + at, "fmt ") && length >= kFormatBytes)
            format = data + body;
        else if (samples == nullptr && IsTag(data + at, "data")) {
            samples = data + body;
            sampleBytes = length;
        }
        // Bodies of odd length carry a pad byte: length 5 moves on by 8 + 5 + 1 = 14.
        at = body + length + (length & 1);
    }
    if (format == nullptr || samples == nullptr || CORE::LoadLE16(format) != kPcm)
        return false;
    const int channels = CORE::LoadLE16(format + 2);
    const long long rate = CORE::LoadLE32(format + 4);
    const int blockAlign = CORE::LoadLE16(format + 12);
    const int bits = CORE::LoadLE16(format + 14);
    // 16-bit stereo needs a block of 2 * 16 / 8 = 4. Passing this also keeps blockAlign above 0
    // for the remainder below.
    if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16) || rate <= 0 || rate > 0x7FFFFFFF ||
        blockAlign != channels * bits / 8 || sampleBytes < blockAlign)
        return false;
    out.channels = channels;
    out.rate = static_cast<int>(rate);
    out.bits = bits;
    out.samples = samples;
    out.bytes = static_cast<int>(sampleBytes - sampleBytes % blockAlign);
    return true;
}

}  // namespace SOUND_WAVE
