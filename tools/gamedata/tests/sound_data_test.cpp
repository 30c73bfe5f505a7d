/*
 * Checks the sound data from text source to audible output. One test mounts the built archive and
 * plays two of its sounds into a loopback device, while the others feed source lines to the parser
 * and read the synthesised files back with the game's own wave and definition readers. Writer and
 * readers are thus held to one layout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "archive_fixture.h"
#include "gamedata/sound_synthesis.h"
#include "sound/sound_sources.h"
#include "sound/sound_wave.h"
#include "sound/tests/sound_loopback.h"

namespace {

using namespace GAME::SOUND;

// Routes the sound channels to a loopback backend, so that the output can be rendered into memory
// and measured. The backend is a member of the fixture and must be in place before Init is called.
class SoundData : public SERVICES_TESTING::ARCHIVES {
protected:
    void SetUp() override { CHANNEL_INTERFACE::SetBackend(&backend_); }
    void TearDown() override {
        // Sound is shut down while its backend is still set. The pointer is then cleared, because
        // backend_ is destroyed with the fixture, and the base class cleans up last.
        Done();
        CHANNEL_INTERFACE::SetBackend(nullptr);
        ARCHIVES::TearDown();
    }
    SERVICES_TESTING::LOOPBACK_BACKEND backend_;
};

TEST_F(SoundData, TheBuiltSoundTableLoadsAndItsSoundsPlay) {
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    Init("Sound Card", "SOUNDS\\Sounds.str", 1, 22050, 2, nullptr);
    // A machine without the device skips the test instead of failing it; TearDown still runs.
    if (!CHANNEL_INTERFACE::IsOpen()) {
        GTEST_SKIP() << "no loopback device";
    }
    EXPECT_EQ(backend_.opened, "");
    const DEFINITION* explosion = Definition(8);
    ASSERT_NE(explosion, nullptr);
    EXPECT_FLOAT_EQ(explosion->fullDistance, 40.0f);
    EXPECT_FLOAT_EQ(explosion->silenceDistance, 4000.0f);
    // The slope is the inverse of the fading range: 1 / (4000 - 40).
    EXPECT_FLOAT_EQ(explosion->slope, 1.0f / 3960.0f);
    EXPECT_EQ(explosion->loop, 0);
    // Numbers may have gaps, and one without a sound gives null.
    EXPECT_EQ(Definition(3), nullptr);
    // The tank guns' sounds past the table's run of small numbers.
    for (int number : {510, 525}) {
        const DEFINITION* gun = Definition(number);
        ASSERT_NE(gun, nullptr) << number;
        EXPECT_FLOAT_EQ(gun->silenceDistance, number == 510 ? 2500.0f : 1500.0f);
    }

    ResetListener();
    // The point is about 14 units from the origin, well inside the 40 within which sound 8 is at
    // full level.
    ASSERT_EQ(CreateStaticSource(VECTOR3{10.0f, 10.0f, 0.0f}, 8), 1);
    ASSERT_EQ(CreateCameraSource(6), 1);  // an 11,025 Hz 8-bit loop
    UpdateSources();
    // The two sources play different sounds, 8 and 6, and so need a buffer entry apiece.
    EXPECT_EQ(CHANNEL_INTERFACE::BufferTableCount(), 2);
    // Two channels of 2048 frames, interleaved.
    std::vector<float> frames(2 * 2048);
    CHANNEL_INTERFACE::Output()->Render(frames.data(), 2048);
    double energy = 0.0;
    for (float f : frames) {
        energy += std::fabs(f);
    }
    // Silence would sum to exactly 0. The samples are summed as absolute values, since positive
    // and negative ones would otherwise cancel.
    EXPECT_GT(energy, 1.0);
}

TEST(SoundSynthesis, SourceLinesAreChecked) {
    // The accepted text also holds a comment, a blank line and a line ending in CR LF, none of
    // which may disturb the two sounds.
    const char* good =
        "# note\n3 Bang noise 0.5 0 0 22050 16 10 100 0 1 0.5\r\n\n4 Hum engine 1 50 0 11025 8 1 50 1 0 1\n";
    std::vector<GAMEDATA::SOUND_SOURCE> sounds;
    std::string error;
    ASSERT_TRUE(GAMEDATA::ParseSoundSource(good, &sounds, &error)) << error;
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[1].name, "Hum");
    // Most entries alter the valid "3 Bang" line in one place, so that a refusal has a single
    // cause. In the last entry both lines are good by themselves and clash over number 3.
    const char* bad[] = {
        "3 Bang noise 0.5 0 0 22050 16 10 100 0 1\n",                                // a field short
        "3 Bang noise 0.5 0 0 22050 16 10 100 0 1 0.5 x\n",                          // one too many
        "3 Bang hiss 0.5 0 0 22050 16 10 100 0 1 0.5\n",                             // unknown kind
        "3 ..\\x noise 0.5 0 0 22050 16 10 100 0 1 0.5\n",                           // not a plain name
        "3 Bang noise 0.5 0 0 22050 12 10 100 0 1 0.5\n",                            // 12 bits
        "3 Bang noise 50 0 0 22050 16 10 100 0 1 0.5\n",                             // too long
        "3 Bang noise 0.5 0 0 22050 16 100 100 0 1 0.5\n",                           // d1 not beyond d0
        "3 Bang noise 0.5 0 0 22050 16 10 100 0 1 1.5\n",                            // level above 1
        "3 A noise 1 0 0 22050 16 1 9 0 0 1\n3 B noise 1 0 0 22050 16 1 9 0 0 1\n",  // repeated
    };
    for (const char* text : bad) {
        std::vector<GAMEDATA::SOUND_SOURCE> s;
        // A message left from the case before would satisfy the check for "line".
        error.clear();
        EXPECT_FALSE(GAMEDATA::ParseSoundSource(text, &s, &error)) << text;
        EXPECT_NE(error.find("line"), std::string::npos);
    }
}

TEST(SoundSynthesis, FilesReadBackAsWavesAndDefinitions) {
    std::vector<GAMEDATA::PACKED_FILE> files;
    std::string error;
    ASSERT_TRUE(GAMEDATA::SynthesiseSoundFiles("SOUNDS", "7 Hum engine 0.5 100 0 11025 8 2 50 1 1 0.25\n",
                                               &files, &error))
        << error;
    // One sound gives its wave and its definition, and the table comes last.
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].path, "SOUNDS\\Hum.wav");
    EXPECT_EQ(files[2].path, "SOUNDS\\Sounds.str");

    const std::string& wave = files[0].bytes;
    WAVE_CHUNKS chunks;
    ASSERT_EQ(
        ReadWaveChunks(
            WAVE{reinterpret_cast<const unsigned char*>(wave.data()), static_cast<int>(wave.size())}, chunks),
        1);
    // PCM, mono, 11025 samples and as many bytes a second, one byte a frame, 8 bits.
    EXPECT_EQ(chunks.format, (WAVE_FORMAT{1, 1, 11025, 11025, 1, 8}));
    // A period is 110.25 samples, so 50 of them make 5512.5, rounded up to 5513.
    EXPECT_EQ(chunks.sampleBytes, 5513) << "a loop ends on a period: 50 of 100 Hz at 11,025 Hz";

    const std::string& definitionBytes = files[1].bytes;
    // Fixed fields fill the first 24 bytes, and the wave's path follows with its terminator: 24 +
    // 14 + 1 = 39.
    ASSERT_EQ(definitionBytes.size(), 24u + std::string("SOUNDS\\Hum.wav").size() + 1);
    DEFINITION definition;
    const char* waveName = nullptr;
    const auto* bytes = reinterpret_cast<const unsigned char*>(definitionBytes.data());
    ASSERT_EQ(ReadDefinition(bytes, static_cast<int>(definitionBytes.size()), definition, waveName), 1);
    EXPECT_STREQ(waveName, "SOUNDS\\Hum.wav");
    // Full level ends at 2 and silence begins at 50, hence 1 / 48.
    EXPECT_FLOAT_EQ(definition.slope, 1.0f / 48.0f);
    EXPECT_EQ(definition.loop, 1);
    EXPECT_EQ(definition.keep, 1);
    EXPECT_FLOAT_EQ(definition.level, 0.25f);
    EXPECT_EQ(ReadDefinition(bytes, static_cast<int>(definitionBytes.size()) - 1, definition, waveName), 0)
        << "a name without its terminator";
    // Cut to the fixed fields, the record has no name at all.
    EXPECT_EQ(ReadDefinition(bytes, 24, definition, waveName), 0);
    std::string notANumber = definitionBytes;
    // The level is the last fixed field, bytes 20 to 23. The explicit length is needed because the
    // replacement begins with zero bytes, which would end a plain C string.
    notANumber.replace(20, 4, std::string("\x00\x00\xC0\x7F", 4));  // a NaN level
    EXPECT_EQ(ReadDefinition(reinterpret_cast<const unsigned char*>(notANumber.data()),
                             static_cast<int>(notANumber.size()), definition, waveName),
              0);
}

}  // namespace
