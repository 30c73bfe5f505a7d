// The wave files the engine's sound device plays: PCM found past other
// chunks, and what is refused.

#include "setup/sound_wave_file.h"

#include <gtest/gtest.h>

#include <string>

#include "wave_bytes.h"

namespace {

using SETUP_TESTS::Chunk;
using SETUP_TESTS::FormatChunk;
using SETUP_TESTS::Riff;
using FORMAT = SETUP_TESTS::WAVE_FORMAT;

// The samples pointer in out points into bytes, so the string has to stay alive and unchanged for
// as long as out is used.
bool Read(const std::string& bytes, SOUND_WAVE::WAVE_SAMPLES& out) {
    return SOUND_WAVE::ReadWaveSamples(reinterpret_cast<const unsigned char*>(bytes.data()),
                                       static_cast<int>(bytes.size()), out);
}

TEST(SoundWaveFile, ThePcmIsFoundPastOtherChunksAndAPartialFrameIsLeftOff) {
    // The "LIST" body has 3 bytes and is padded to 4, so the reader must step over the pad byte to
    // find the format. The 10 data bytes hold two whole frames of 4 bytes, which leaves 8.
    const std::string wave = Riff(Chunk("LIST", "abc") + FormatChunk(FORMAT{1, 2, 11025, 4, 16}) +
                                  Chunk("data", std::string(10, '\x11')));
    SOUND_WAVE::WAVE_SAMPLES out;
    ASSERT_TRUE(Read(wave, out));
    EXPECT_EQ(out.channels, 2);
    EXPECT_EQ(out.rate, 11025);
    EXPECT_EQ(out.bits, 16);
    EXPECT_EQ(out.bytes, 8);
    // The data chunk comes last and its even body has no pad byte, so the samples start 10 bytes
    // before the end of the input itself; nothing is copied.
    EXPECT_EQ(out.samples, reinterpret_cast<const unsigned char*>(wave.data()) + wave.size() - 10);
}

TEST(SoundWaveFile, WhatCannotPlayIsRefused) {
    const std::string data = Chunk("data", std::string(8, '\x22'));
    const std::string good = Riff(FormatChunk(FORMAT{}) + data);
    std::string lyingRiff = good;
    // The size counts from byte 8, so 10 ends the file at byte 18, inside the header of the format
    // chunk that starts at byte 12.
    lyingRiff[4] = 10;  // the RIFF size ends the walk before the data
    std::string longChunk = good;
    // The last 8 bytes are the data body and the 4 before them its little-endian size, so this
    // index is the low byte of that size.
    longChunk[good.size() - 8 - 4] = 9;  // the data chunk says 9 bytes more than there are
    struct CASE {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not RIFF", "RIFX" + good.substr(4)},
        {"not WAVE", good.substr(0, 8) + "AVI " + good.substr(12)},
        {"no format", Riff(data)},
        {"no data", Riff(FormatChunk(FORMAT{}))},
        {"a short format", Riff(Chunk("fmt ", std::string(14, '\1')) + data)},
        {"compressed", Riff(FormatChunk(FORMAT{2, 1, 22050, 2, 16}) + data)},
        {"three channels", Riff(FormatChunk(FORMAT{1, 3, 22050, 6, 16}) + data)},
        {"24 bits", Riff(FormatChunk(FORMAT{1, 1, 22050, 3, 24}) + data)},
        {"rate 0", Riff(FormatChunk(FORMAT{1, 1, 0, 2, 16}) + data)},
        {"a block that does not fit", Riff(FormatChunk(FORMAT{1, 1, 22050, 4, 16}) + data)},
        {"no whole frame", Riff(FormatChunk(FORMAT{1, 2, 22050, 4, 16}) + Chunk("data", "ab"))},
        {"a RIFF size short of the data", lyingRiff},
        {"a chunk past the end", longChunk.substr(0, good.size() - 1)},
    };
    for (const CASE& c : cases) {
        // A fresh result for each case keeps the samples of an earlier one out of the null check.
        SOUND_WAVE::WAVE_SAMPLES out;
        EXPECT_FALSE(Read(c.bytes, out)) << c.what;
        EXPECT_EQ(out.samples, nullptr) << c.what;
    }
    SOUND_WAVE::WAVE_SAMPLES out;
    // The unaltered file must be accepted, or the refusals above could come from the base bytes
    // instead of the change each case makes.
    EXPECT_TRUE(Read(good, out));
}

}  // namespace
