/*
 * Drives the real channels over a loopback device and checks volume, pan, speed, buffer sharing
 * and device choice, partly by measuring rendered frames. Further tests feed hand-built bytes to
 * the chunk walk and open devices that fail or come from the system. CHANNEL_INTERFACE is shared
 * by the whole program, so a test has to install its backend before opening and take it out again
 * before the backend object dies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "files/tests/fatal_catcher.h"
#include "platform/media/sound_output.h"
#include "sound/sound_channels.h"
#include "sound/sound_sources.h"
#include "sound/sound_wave.h"
#include "sound_loopback.h"

namespace {

using namespace GAME::SOUND;

using SERVICES_TESTING::LOOPBACK_BACKEND;

std::vector<unsigned char> Bytes(const CORE::ARRAY<unsigned char>& array) {
    return std::vector<unsigned char>(array.begin(), array.end());
}

// A constant 16-bit mono level (a steady signal whose side levels are easy to read).
std::vector<unsigned char> SteadyWave16(int rate, int frames, std::int16_t value) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(frames), value);
    return Bytes(WritePcmWave(1, rate, 16, samples.data(), frames * 2));
}

// Differs from the loopback device's 16-bit, 22,050 Hz format in width, and in rate where the
// tests pass 11,025, so it cannot be used as it is.
std::vector<unsigned char> Wave8(int rate, int frames) {
    std::vector<unsigned char> samples(static_cast<std::size_t>(frames), 200);
    return Bytes(WritePcmWave(1, rate, 8, samples.data(), frames));
}

// Borrows the vector's bytes. The vector has to stay alive and unchanged in size while the view,
// or a channel started from it, is in use.
WAVE View(const std::vector<unsigned char>& bytes) {
    return WAVE{bytes.data(), static_cast<int>(bytes.size())};
}

class SoundChannels : public testing::Test {
protected:
    void SetUp() override {
        CHANNEL_INTERFACE::SetBackend(&backend_);
        if (!CHANNEL_INTERFACE::Open("Card A", 1, LOOPBACK_BACKEND::kRate, 2, nullptr)) {
            GTEST_SKIP() << "no loopback device";
        }
    }
    // Closes while backend_ still exists, then drops the pointer to it, since the fixture and its
    // backend are destroyed right after this.
    void TearDown() override {
        CHANNEL_INTERFACE::Close();
        CHANNEL_INTERFACE::SetBackend(nullptr);
    }

    // Valid only between Open and Close; the pointer is dereferenced without a check.
    platform::SoundOutput& Output() { return *CHANNEL_INTERFACE::Output(); }

    LOOPBACK_BACKEND backend_;
};

TEST_F(SoundChannels, VolumeIsHundredthsOfDecibelsWithTheirGain) {
    struct CASE {
        float level;
        int volume;
    };
    // Levels are held to 0..1 and spread evenly over -5000..0, so 0.5 gives -2500. That is 25 dB
    // down, a gain of 10^(-2500 / 2000), about 0.056.
    const CASE cases[] = {{1.0f, 0}, {0.0f, -5000}, {1.2f, 0}, {0.5f, -2500}, {-3.0f, -5000}};
    CHANNEL& channel = CHANNEL_INTERFACE::Channel(0);
    for (const CASE& c : cases) {
        channel.SetVolume(c.level);
        EXPECT_EQ(channel.Volume(), c.volume) << c.level;
        EXPECT_NEAR(channel.LeftGain(), std::pow(10.0f, c.volume / 2000.0f), 1e-6f) << c.level;
    }
    // NaN fails every ordered comparison, so a plain clamp could let it through; silence is the
    // expected result.
    channel.SetVolume(std::nanf(""));
    EXPECT_EQ(channel.Volume(), -5000);
}

TEST_F(SoundChannels, DeviceFormatWaveUsedAsIsAndOtherWaveUploadedOnceAndShared) {
    const auto native = SteadyWave16(22050, 2205, 1000);
    CHANNEL& first = CHANNEL_INTERFACE::Channel(0);
    ASSERT_EQ(first.Start(View(native), 0, 0), 1);
    EXPECT_EQ(Output().BuffersMade(), 1);

    // Two channels start the same bytes, yet the count of buffers made rises by one, from 1 to 2:
    // the second start finds the first one's buffer.
    const auto coarse = Wave8(11025, 1102);
    CHANNEL& second = CHANNEL_INTERFACE::Channel(1);
    CHANNEL& third = CHANNEL_INTERFACE::Channel(2);
    ASSERT_EQ(second.Start(View(coarse), 1, 0), 1);
    ASSERT_EQ(third.Start(View(coarse), 1, 0), 1);
    EXPECT_EQ(Output().BuffersMade(), 2);
    EXPECT_EQ(CHANNEL_INTERFACE::BufferTableCount(), 2);
    EXPECT_EQ(second.IsStopped(), 0);

    // The third channel still plays the shared buffer, so the table keeps its entry until that one
    // stops as well. BuffersMade counts creations; BuffersAlive shows that the buffer is really
    // gone.
    second.Stop();
    EXPECT_EQ(CHANNEL_INTERFACE::BufferTableCount(), 2);
    third.Stop();
    EXPECT_EQ(CHANNEL_INTERFACE::BufferTableCount(), 1);
    EXPECT_EQ(Output().BuffersAlive(), 1);
    EXPECT_EQ(third.IsStopped(), 1);
}

TEST_F(SoundChannels, KeptBufferSurvivesItsLastPlayerAndIsReused) {
    const auto wave = Wave8(11025, 500);
    CHANNEL& channel = CHANNEL_INTERFACE::Channel(3);
    // The last argument asks to keep the buffer. The next start passes 0 and still finds it, so
    // the number made stays 1.
    ASSERT_EQ(channel.Start(View(wave), 0, 1), 1);
    channel.Stop();
    EXPECT_EQ(CHANNEL_INTERFACE::BufferTableCount(), 1);
    ASSERT_EQ(channel.Start(View(wave), 0, 0), 1);
    EXPECT_EQ(Output().BuffersMade(), 1);
    channel.Stop();
    // Closing has to empty the table whatever the kept state of its entries.
    CHANNEL_INTERFACE::Close();
    EXPECT_EQ(CHANNEL_INTERFACE::BufferTableCount(), 0);
}

TEST_F(SoundChannels, OnlyAnExactDescriptionChoosesADevice) {
    EXPECT_EQ(backend_.opened, "Card A");
    // Opens again without a Close in between, so Open must cope with a device already in use. A
    // name not on the list reaches the backend as an empty one, and "card b" shows that the match
    // minds upper and lower case.
    ASSERT_EQ(CHANNEL_INTERFACE::Open("Sound Card", 1, 22050, 2, nullptr), 1);
    EXPECT_EQ(backend_.opened, "");
    ASSERT_EQ(CHANNEL_INTERFACE::Open("card b", 1, 22050, 2, nullptr), 1);
    EXPECT_EQ(backend_.opened, "");
    ASSERT_EQ(CHANNEL_INTERFACE::Open("Card B", 1, 22050, 2, nullptr), 1);
    EXPECT_EQ(backend_.opened, "Card B");
}

TEST_F(SoundChannels, FailedEnumerationEndsTheProgram) {
    // Set after SetUp has opened the device, so only the Open inside CatchFatal meets the failure.
    backend_.failEnumeration = true;
    const auto report =
        SERVICES_TESTING::CatchFatal([] { CHANNEL_INTERFACE::Open("Card A", 1, 22050, 2, nullptr); });
    EXPECT_NE(report.message.find("Can't enumerate DS"), std::string::npos);
}

// Mean magnitude of each side over the frames after a settling stretch.
void RenderSides(platform::SoundOutput& output, double& left, double& right) {
    // Frames hold left and right in turn, hence two floats a frame. The second Render overwrites
    // the first 1,024 frames, so gain changes still settling there stay out of the sums.
    std::vector<float> frames(2 * 4096);
    output.Render(frames.data(), 1024);
    output.Render(frames.data(), 4096);
    left = right = 0.0;
    for (int i = 0; i < 4096; ++i) {
        left += std::fabs(frames[2 * static_cast<std::size_t>(i)]);
        right += std::fabs(frames[2 * static_cast<std::size_t>(i) + 1]);
    }
}

TEST_F(SoundChannels, PanTakesHundredthsOfDecibelsOffTheOppositeSide) {
    const auto wave = SteadyWave16(22050, 22050, 8000);
    const int pans[] = {0, 1500, -1500, 600, -3000};
    for (int pan : pans) {
        CHANNEL& channel = CHANNEL_INTERFACE::Channel(0);
        ASSERT_EQ(channel.Start(View(wave), 1, 0), 1);
        channel.SetVolume(1.0f);
        channel.SetPan(pan);
        double left = 0.0;
        double right = 0.0;
        RenderSides(Output(), left, right);
        ASSERT_GT(left, 0.0);
        ASSERT_GT(right, 0.0);
        // A pan of 1500 means the right side is 15 dB above the left, about 5.6 times its
        // magnitude. Taking the ratio of the sides cancels the wave's own level.
        EXPECT_NEAR(20.0 * std::log10(right / left), pan / 100.0, 0.1) << pan;
        channel.Stop();
    }
}

TEST_F(SoundChannels, VolumeAndWaveVolumeScaleTheOutput) {
    const auto wave = SteadyWave16(22050, 22050, 8000);
    CHANNEL& channel = CHANNEL_INTERFACE::Channel(0);
    ASSERT_EQ(channel.Start(View(wave), 1, 0), 1);
    channel.SetVolume(1.0f);
    double fullLeft = 0.0;
    double fullRight = 0.0;
    RenderSides(Output(), fullLeft, fullRight);
    channel.SetVolume(0.8f);  // -1000: 10 dB down
    double left = 0.0;
    double right = 0.0;
    RenderSides(Output(), left, right);
    EXPECT_NEAR(20.0 * std::log10(left / fullLeft), -10.0, 0.1);
    // The channel stays at 0.8, so left is now the reference and fullLeft is reused for the new,
    // quieter reading. Their ratio shows the wave volume alone.
    SetWaveVolume(0.5f);
    EXPECT_FLOAT_EQ(Output().ListenerGain(), 0.5f);
    RenderSides(Output(), fullLeft, fullRight);
    EXPECT_NEAR(fullLeft / left, 0.5, 0.01);
}

TEST_F(SoundChannels, UnreadableWavesGiveNoBuffer) {
    auto broken = SteadyWave16(22050, 100, 1);
    // The file is 44 header bytes and 200 of samples. After the cut 190 sample bytes remain, while
    // the chunk still claims 200.
    broken.resize(broken.size() - 10);  // the data chunk runs past the end
    std::vector<unsigned char> adpcm = SteadyWave16(22050, 100, 1);
    // Offset 20 is 12 bytes of RIFF header plus 8 of chunk header, where the format tag begins.
    // The chunk walk still succeeds on this wave; only its format is unplayable.
    adpcm[20] = 2;  // format tag
    CHANNEL& channel = CHANNEL_INTERFACE::Channel(5);
    EXPECT_EQ(channel.Start(View(broken), 0, 0), 0);
    EXPECT_EQ(channel.Start(View(adpcm), 0, 0), 0);
    EXPECT_EQ(channel.HasBuffer(), 0);
    EXPECT_EQ(CHANNEL_INTERFACE::BufferTableCount(), 0);
}

TEST_F(SoundChannels, FrequencyIsPlaybackSpeedAgainstTheDeviceRate) {
    // A one-shot of 2,205 frames lasts 0.1 s at 22,050 Hz and 0.05 s at twice that.
    const auto wave = SteadyWave16(22050, 2205, 8000);
    CHANNEL& channel = CHANNEL_INTERFACE::Channel(0);
    ASSERT_EQ(channel.Start(View(wave), 0, 0), 1);
    channel.SetFrequency(44100);
    // 1,600 frames are about 0.073 s, between the two durations, so the same render outlasts the
    // fast playback and ends inside the normal one.
    std::vector<float> frames(2 * 1600);
    Output().Render(frames.data(), 1600);
    EXPECT_EQ(channel.IsStopped(), 1);
    ASSERT_EQ(channel.Start(View(wave), 0, 0), 1);
    channel.SetFrequency(22050);
    Output().Render(frames.data(), 1600);
    EXPECT_EQ(channel.IsStopped(), 0);
}

// ---- the chunk walk ----

std::vector<unsigned char> Chunk(const char* id, std::vector<unsigned char> data, std::uint32_t size) {
    // The stated size is independent of the data, so a test can make a chunk lie about its length.
    // No pad byte is added: odd data must bring its own.
    std::vector<unsigned char> out(id, id + 4);
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<unsigned char>(size >> (8 * i)));
    }
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// riffSizeChange alters only the size written in the header, not the bytes, which lets the two
// limits of the walk disagree.
std::vector<unsigned char> Riff(const std::vector<std::vector<unsigned char>>& chunks,
                                int riffSizeChange = 0) {
    std::vector<unsigned char> body = {'W', 'A', 'V', 'E'};
    for (const auto& c : chunks) {
        body.insert(body.end(), c.begin(), c.end());
    }
    const auto size = static_cast<std::uint32_t>(static_cast<int>(body.size()) + riffSizeChange);
    std::vector<unsigned char> out = {'R', 'I', 'F', 'F'};
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<unsigned char>(size >> (8 * i)));
    }
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

const std::vector<unsigned char> kFormat16 = {1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0, 2, 0, 16, 0};

TEST(SoundWave, ChunkWalkStaysInsideTheWave) {
    const auto fmt = Chunk("fmt ", kFormat16, 16);
    const auto data = Chunk("data", {1, 2, 3, 4}, 4);
    const auto odd = Chunk("LIST", {9, 9, 9, 0}, 3);  // padded to 4
    struct CASE {
        const char* name;
        std::vector<unsigned char> bytes;
        int result;
        int sampleBytes;
    };
    // With fmt and data the body is 40 bytes, so a change of -2 puts the end at 46 while the data
    // chunk runs to 48. The huge size plus its 8-byte header would wrap to 0 in 32 bits and seem
    // to fit.
    const CASE cases[] = {
        {"plain", Riff({fmt, data}), 1, 4},
        {"odd chunk padded", Riff({odd, fmt, data}), 1, 4},
        {"first of each counts", Riff({fmt, data, Chunk("data", {5, 6}, 2)}), 1, 4},
        {"no data", Riff({fmt}), 0, 0},
        {"no fmt", Riff({data}), 0, 0},
        {"short fmt", Riff({Chunk("fmt ", {1, 0, 1, 0, 0, 0}, 6), data}), 0, 0},
        {"data past the end", Riff({fmt, Chunk("data", {1, 2}, 40)}), 0, 0},
        {"huge chunk size", Riff({fmt, Chunk("data", {1, 2}, 0xFFFFFFF8u)}), 0, 0},
        {"riff size cuts the data off", Riff({fmt, data}, -2), 0, 0},
        {"riff size beyond the bytes", Riff({fmt, data}, 1000), 1, 4},
        {"not a wave", std::vector<unsigned char>(40, 'x'), 0, 0},
        {"too short", {'R', 'I', 'F', 'F'}, 0, 0},
    };
    for (const CASE& c : cases) {
        WAVE_CHUNKS chunks;
        EXPECT_EQ(ReadWaveChunks(WAVE{c.bytes.data(), static_cast<int>(c.bytes.size())}, chunks), c.result)
            << c.name;
        // In the "no fmt" case the walk has already found 4 sample bytes when it fails, so the
        // expected 0 proves that a refused wave leaves nothing behind in the result.
        EXPECT_EQ(chunks.sampleBytes, c.sampleBytes) << c.name;
    }
}

TEST(SoundWave, WrittenWaveReadsBack) {
    // An odd count, so the file carries a pad byte; reading back 3 and not 4 shows that it is left
    // out of the samples.
    const unsigned char samples[3] = {1, 2, 3};
    const auto bytes = Bytes(WritePcmWave(1, 11025, 8, samples, 3));
    WAVE_CHUNKS chunks;
    ASSERT_EQ(ReadWaveChunks(View(bytes), chunks), 1);
    EXPECT_EQ(chunks.format, (WAVE_FORMAT{1, 1, 11025, 11025, 1, 8}));
    EXPECT_EQ(chunks.sampleBytes, 3);
    EXPECT_EQ(std::memcmp(chunks.samples, samples, 3), 0);
    EXPECT_EQ(IsPlayablePcm(chunks.format), 1);
    // One 8-bit channel needs a block of 1, so 2 is refused. The next format is consistent in
    // itself but has three channels.
    EXPECT_EQ(IsPlayablePcm(WAVE_FORMAT{1, 1, 11025, 11025, 2, 8}), 0);
    EXPECT_EQ(IsPlayablePcm(WAVE_FORMAT{1, 3, 11025, 11025, 3, 8}), 0);
}

}  // namespace

namespace {

// Listing still works through the base class, so the name is matched and passed on; only the
// opening fails.
class NO_DEVICE : public SERVICES_TESTING::LOOPBACK_BACKEND {
public:
    std::shared_ptr<platform::SoundOutput> OpenDevice(const CORE::STRING& name) override {
        opened = name.c_str();
        return nullptr;
    }
};

TEST(SoundDevice, AFailingDeviceLeavesTheGameSilent) {
    NO_DEVICE backend;
    CHANNEL_INTERFACE::SetBackend(&backend);
    GAME::SOUND::Init("Card B", "SOUNDS\\Sounds.str", 1, 22050, 2, nullptr);
    EXPECT_EQ(backend.opened, "Card B");
    EXPECT_EQ(GAME::SOUND::IsAvailable(), 0);
    GAME::SOUND::OBJECT_OWN_ORG owner;
    // With a position and a definition in place, the missing device is what is left to refuse the
    // source below.
    GAME::SOUND::DefineSound(1, GAME::SOUND::DEFINITION{1.0f, 2.0f, 1.0f, 0, 0, 1.0f}, WAVE{});
    EXPECT_EQ(GAME::SOUND::CreateSource(&owner, 0, 1, GAME::SOUND::SOURCE_STATIC, 0, nullptr), 0);
    GAME::SOUND::UpdateSources();
    GAME::SOUND::Done();
    // Done forgets sounds given through DefineSound too, not just those of the loaded table.
    EXPECT_EQ(GAME::SOUND::Definition(1), nullptr);
    CHANNEL_INTERFACE::SetBackend(nullptr);
}

TEST(SoundDevice, TheSystemDevicesOpenOnTheNullBackEnd) {
    // Never installed as the backend: its constructor sets the environment variable that keeps the
    // library off real hardware, which must happen before the devices are listed.
    SERVICES_TESTING::LOOPBACK_BACKEND tellsTheLibraryToUseNoHardware;
    std::vector<std::string> names;
    ASSERT_TRUE(platform::ListSoundDevices(names));
    if (CHANNEL_INTERFACE::Open("no such device", 1, 22050, 2, nullptr) == 0) {
        GTEST_SKIP() << "the library offers no device here";
    }
    const auto wave = SteadyWave16(22050, 100, 1000);
    EXPECT_EQ(CHANNEL_INTERFACE::Channel(0).Start(View(wave), 1, 0), 1);
    SetWaveVolume(0.25f);
    CHANNEL_INTERFACE::Close();
    EXPECT_EQ(CHANNEL_INTERFACE::IsOpen(), 0);
}

}  // namespace
