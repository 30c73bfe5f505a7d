// The engine's sound device on loopback outputs (rendered into memory, no
// sound hardware): devices listed by the factory, positional sounds heard
// louder on the near side and from nearer, one buffer per sample, the
// saved "Audio" choice started at the application's start.

#include "setup/openal_sound_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/window/application_window.h"
#include "core/text/strings.h"
#include "platform/media/sound_output.h"
#include "setup/setup_choices.h"
#include "setup/setup_events.h"
#include "setup/sound_devices.h"
#include "setup/sound_listener.h"
#include "setup/sound_manager.h"
#include "vfs/exceptions.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"
#include "wave_bytes.h"

namespace {

// Rate of both the loopback output and the tone file. One period of the 441 Hz tone is 22050 / 441
// = 50 frames.
constexpr int kRate = 22050;
// A made-up non-null value with no window behind it; the same handle is given to the application
// and to Start.
WINDOW_HANDLE const kSoundWindow = reinterpret_cast<WINDOW_HANDLE>(0x1234);
const char* const kSoundFolder = "!MEM\\setup_tests\\openal";

// Takes the place of the real outputs. A test can change the listed names between two enumerations
// and read from the opened names which devices were tried, and in what order.
class LOOPBACK_OUTPUTS : public OPENAL_SOUND::OUTPUT_BACKEND {
public:
    // The last argument 0 keeps a value that the environment already has. The fixture builds this
    // object before SetUp runs, so the variable is set before an output is opened.
    LOOPBACK_OUTPUTS() { setenv("ALSOFT_DRIVERS", "null", 0); }
    void List(CORE::ARRAY<CORE::STRING>& names) override {
        for (const char* name : listed) names.Add(CORE::STRING(name));
    }
    std::shared_ptr<platform::SoundOutput> Open(const CORE::STRING& name) override {
        // Noted before the failure below, so an attempt on "Broken" is recorded too.
        opened.push_back(name.c_str());
        if (name == "Broken")
            return nullptr;
        return platform::SoundOutput::OpenLoopback(kRate);
    }
    std::vector<const char*> listed{"Loopback A", "Loopback B", "Broken"};
    std::vector<std::string> opened;
};

// A mono 16-bit wave of the 441 Hz tone.
std::string ToneWave(int frames) {
    // The sample goes through a signed 16-bit value before the unsigned one, because converting a
    // negative double straight to an unsigned type is undefined. This way -1 becomes 0xFFFF and is
    // stored as FF FF.
    std::string samples;
    for (int i = 0; i < frames; ++i)
        SETUP_TESTS::PutLE(samples,
                           static_cast<std::uint16_t>(static_cast<std::int16_t>(
                               12000.0 * std::sin(2.0 * 3.14159265358979 * 441.0 * i / kRate))),
                           2);
    return SETUP_TESTS::Riff(SETUP_TESTS::FormatChunk(SETUP_TESTS::WAVE_FORMAT{1, 1, kRate, 2, 16}) +
                             SETUP_TESTS::Chunk("data", samples));
}

void PutFile(const CORE::STRING& path, const std::string& bytes) {
    GCPTR<VFS::OSTREAM> out = VFS::OpenOutputStream(path, VFS::CREATE_PATH);
    out->Write(bytes.data(), static_cast<int>(bytes.size()));
    out->Close();
}

// Holds the sums of squares while Render is adding up, and the root mean squares once it returns.
struct LOUDNESS {
    double left = 0.0;
    double right = 0.0;
};

// The root mean square of each side over the frames rendered.
LOUDNESS Render(platform::SoundOutput& output, int frames) {
    // Two floats for each frame, left then right. The count of frames must be above zero, as the
    // sums are divided by it. Four frames of 0.5 on the left add up to 1.0, and the square root of
    // 1.0 / 4 is 0.5.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    EXPECT_TRUE(output.Render(out.data(), frames));
    LOUDNESS loudness;
    for (int i = 0; i < frames; ++i) {
        loudness.left += out[2 * i] * out[2 * i];
        loudness.right += out[2 * i + 1] * out[2 * i + 1];
    }
    loudness.left = std::sqrt(loudness.left / frames);
    loudness.right = std::sqrt(loudness.right / frames);
    return loudness;
}

class OpenAlSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Ends a manager left running before the outputs are exchanged. The backend is set before
        // the factory is registered, so the devices are listed from the loopback names.
        SOUND_MANAGER::Stop();
        OPENAL_SOUND::SetBackend(&outputs_);
        RegisterSoundFactory(&OPENAL_SOUND::Factory());
        keep_ = VFS::OpenFolder(kSoundFolder, VFS::CREATE | VFS::CREATE_PATH);
        // 22050 frames, one second of tone.
        PutFile(CORE::STRING(kSoundFolder) + "\\tone.wav", ToneWave(kRate));
        SOUND_LAYER::SetListener(SOUND_LAYER::LISTENER{});
        APPLICATION::SetApplicationWindow(kSoundWindow);
    }
    void TearDown() override {
        // Undoes SetUp in about the reverse order. The backend points to a member of this fixture,
        // so it has to be cleared before the fixture is destroyed, after the manager and the
        // factory that use it are gone.
        APPLICATION::SetApplicationWindow(nullptr);
        SOUND_MANAGER::Stop();
        UnregisterSoundFactory(&OPENAL_SOUND::Factory());
        OPENAL_SOUND::SetBackend(nullptr);
        SUBSYSTEMS_SETUP::GetChoices().soundDevice = CORE::STRING();
        SOUND_LAYER::SetListener(SOUND_LAYER::LISTENER{});
    }

    // The manager of the first loopback device.
    platform::SoundOutput& Started() {
        // Enumerating fills the device list, Start makes a manager without a device, and
        // SelectDevice opens the output. The checks are EXPECT because gtest's ASSERT needs a
        // function returning void. The caller gets a reference and no share in the output's
        // ownership.
        SOUND_MANAGER::EnumerateDevices();
        EXPECT_EQ(SOUND_MANAGER::Start(kSoundWindow), 1);
        EXPECT_EQ(SOUND_MANAGER::SelectDevice("Loopback A"), 1);
        EXPECT_NE(OPENAL_SOUND::CurrentOutput(), nullptr);
        return *OPENAL_SOUND::CurrentOutput();
    }

    static CORE::STRING Tone() { return CORE::STRING(kSoundFolder) + "\\tone.wav"; }

    LOOPBACK_OUTPUTS outputs_;
    GCPTR<VFS::ENUMERATOR> keep_;
};

TEST_F(OpenAlSoundTest, TheFactoryListsTheDevicesAndABrokenOneLeavesTheSilentManager) {
    SOUND_MANAGER::EnumerateDevices();
    ASSERT_EQ(GetSoundDeviceCount(), 3);
    EXPECT_EQ(std::string(GetSoundDevice(1).name), "Loopback B");
    ASSERT_EQ(SOUND_MANAGER::Start(kSoundWindow), 1);
    // A device that fails to open gives 0 and index -1, yet the manager stays usable: the next
    // selection succeeds without another Start.
    EXPECT_EQ(SOUND_MANAGER::SelectDevice("Broken"), 0);
    EXPECT_EQ(SOUND_MANAGER::GetCurrentDeviceIndex(), -1);
    EXPECT_EQ(OPENAL_SOUND::CurrentOutput(), nullptr);
    EXPECT_EQ(SOUND_MANAGER::SelectDevice("Loopback B"), 1);
    EXPECT_EQ(SOUND_MANAGER::GetCurrentDeviceIndex(), 1);
    // Shows that listing opens nothing and that each selection tries its device once.
    EXPECT_EQ(outputs_.opened, (std::vector<std::string>{"Broken", "Loopback B"}));
}

// Listener at the origin, its right along +x; the sound's distances 10 to
// 5000.
TEST_F(OpenAlSoundTest, APositionalSoundIsLouderOnTheNearSideAndFromNearer) {
    platform::SoundOutput& output = Started();
    GCPTR<SOUND_3D> sound = SOUND_MANAGER::OpenSound3D(Tone());
    // With the near distance 10 the gain falls as 10 / distance: 0.5 at 20 and 0.125 at 80, hence
    // the factor of four checked at the end.
    sound->SetDistances(10.0f, 5000.0f);
    // The four places render 4 * (512 + 4096) = 18432 frames, fewer than the 22050 of the file, so
    // the tone does not run out during the measurements.
    sound->Play(1);
    ASSERT_EQ(sound->IsPlaying(), 1);

    struct CASE {
        VECTOR3 at;
        const char* where;
    };
    // Filled in the order of the cases; the checks after the loop use the indexes 0 to 3, so the
    // two must be changed together.
    std::vector<LOUDNESS> heard;
    for (const CASE& c : {CASE{{20, 0, 0}, "right, near"}, CASE{{-20, 0, 0}, "left, near"},
                          CASE{{0, 0, 20}, "ahead, near"}, CASE{{80, 0, 0}, "right, far"}}) {
        sound->SetPosition(c.at, VECTOR3{0, 0, 1});
        Render(output, 512);  // the new gains settle
        heard.push_back(Render(output, 4096));
        SCOPED_TRACE(c.where);
        // Keeps silence from passing the two EXPECT_NEAR checks below, where 0 would be near 0.
        EXPECT_GT(heard.back().left + heard.back().right, 0.001);
    }
    EXPECT_GT(heard[0].right, 3.0 * heard[0].left) << "a sound to the right";
    EXPECT_GT(heard[1].left, 3.0 * heard[1].right) << "a sound to the left";
    EXPECT_NEAR(heard[2].left, heard[2].right, 0.02 * heard[2].right) << "a sound ahead";
    // The tolerance is a share of the near loudness: for 0.2 near, the far one must be 0.05 within
    // 0.01.
    EXPECT_NEAR(heard[3].right, heard[0].right / 4.0, 0.05 * heard[0].right) << "four times as far";
}

TEST_F(OpenAlSoundTest, TheListenerMovingChangesTheSidesAtTheSoundsNextPlace) {
    platform::SoundOutput& output = Started();
    GCPTR<SOUND_3D> sound = SOUND_MANAGER::OpenSound3D(Tone());
    sound->Play(1);
    sound->SetPosition(VECTOR3{20, 0, 0}, VECTOR3{0, 0, 1});
    SOUND_LAYER::LISTENER beyond;
    // The listener is now at x = 40, so the sound at x = 20, until now on its right, is 20 to its
    // left.
    beyond.position = VECTOR3{40, 0, 0};
    SOUND_LAYER::SetListener(beyond);
    // The same place again, on purpose: the sides are worked out when a sound is placed, so the
    // new listener counts from this call on.
    sound->SetPosition(VECTOR3{20, 0, 0}, VECTOR3{0, 0, 1});
    Render(output, 512);
    const LOUDNESS heard = Render(output, 4096);
    EXPECT_GT(heard.left, 3.0 * heard.right) << "now on the listener's left";
}

TEST_F(OpenAlSoundTest, SourcesOfOnePathShareOneBufferAndTheirSettings) {
    platform::SoundOutput& output = Started();
    GCPTR<SOUND_3D> first = SOUND_MANAGER::OpenSound3D(Tone());
    first->SetSetting(1.5f);
    first->SetVolume(0.5f);
    // Opened after the changes to the first source, yet it has the default setting 1.0: path and
    // buffer are shared, settings are not. DuplicateSound does carry setting and volume over.
    GCPTR<SOUND_3D> second = SOUND_MANAGER::OpenSound3D(Tone());
    GCPTR<SOUND_3D> copy = SOUND_MANAGER::GetCurrent()->DuplicateSound(*first);
    EXPECT_EQ(output.BuffersAlive(), 1);
    EXPECT_EQ(SOUND_MANAGER::GetCachedSoundCount(), 1);
    EXPECT_FLOAT_EQ(copy->GetSetting(), 1.5f);
    EXPECT_FLOAT_EQ(second->GetSetting(), 1.0f);

    copy->Play(0);
    // Counts the visits, as the checks inside the callback would pass unnoticed if it were never
    // called.
    int played = 0;
    OPENAL_SOUND::ForEachPlaying([&](const OPENAL_SOUND::SOURCE_VIEW& view) {
        ++played;
        EXPECT_EQ(std::string(view.sample), std::string(Tone()));
        // The copy was never given a position, so its left gain is the plain volume of 0.5.
        EXPECT_FALSE(view.placed);
        EXPECT_FLOAT_EQ(view.left, 0.5f) << "the volume copied";
    });
    EXPECT_EQ(played, 1);
    SOUND_MANAGER::Stop();
    // With the manager stopped and two sources dropped, the copy is the last holder of the sample,
    // and the output must still answer.
    first = second = GCPTR<SOUND_3D>();
    EXPECT_EQ(output.BuffersAlive(), 1) << "the copy still holds the sample";
}

TEST_F(OpenAlSoundTest, WhatIsNotAPlayableWaveGivesASilentSource) {
    Started();
    // The length 12 is given because the text contains zero bytes, at the first of which a plain C
    // string would end. The RIFF size of 4 covers just the word WAVE, so there is neither a format
    // nor a data chunk.
    PutFile(CORE::STRING(kSoundFolder) + "\\text.wav", std::string("RIFF\x04\0\0\0WAVE", 12));
    GCPTR<SOUND_3D> sound = SOUND_MANAGER::OpenSound3D(CORE::STRING(kSoundFolder) + "\\text.wav");
    // A file that exists but cannot be played gives a source that ignores Play, while a missing
    // file raises an exception.
    ASSERT_TRUE(sound);
    sound->Play(1);
    EXPECT_EQ(sound->IsPlaying(), 0);
    EXPECT_FLOAT_EQ(sound->GetSetting(), 0.0f);
    EXPECT_THROW(SOUND_MANAGER::OpenSound3D(CORE::STRING(kSoundFolder) + "\\missing.wav"),
                 VFS::OpeningException);
}

// The application's start: the choice read back from the "Audio" stream,
// the first device (then saved) without one, the first device again when
// the saved one is gone.
TEST_F(OpenAlSoundTest, StartAudioSelectsTheSavedChoiceElseTheFirstDevice) {
    const CORE::STRING folder = CORE::STRING(kSoundFolder) + "\\settings";
    const GCPTR<VFS::ENUMERATOR> keep = VFS::OpenFolder(folder, VFS::CREATE | VFS::CREATE_PATH);
    EXPECT_EQ(std::string(SUBSYSTEMS_SETUP::StartAudio(folder)), "Loopback A");
    EXPECT_NE(OPENAL_SOUND::CurrentOutput(), nullptr);
    // Ends the manager, so that the next StartAudio begins from nothing, as a new run of the
    // application would.
    SUBSYSTEMS_SETUP::RaiseDeinitialize();
    EXPECT_EQ(SOUND_MANAGER::GetCurrent(), nullptr);

    SUBSYSTEMS_SETUP::GetChoices().soundDevice = "Loopback B";
    EXPECT_EQ(SUBSYSTEMS_SETUP::RaiseSaveRestore(0, folder, "Audio"), 0);
    // Blanked after saving, so "Loopback B" can come from nowhere but the stream.
    SUBSYSTEMS_SETUP::GetChoices().soundDevice = "";
    EXPECT_EQ(std::string(SUBSYSTEMS_SETUP::StartAudio(folder)), "Loopback B");
    SUBSYSTEMS_SETUP::RaiseDeinitialize();

    // The stream still names "Loopback B", which is no longer listed.
    outputs_.listed = {"Loopback A"};
    EXPECT_EQ(std::string(SUBSYSTEMS_SETUP::StartAudio(folder)), "Loopback A");
    SUBSYSTEMS_SETUP::RaiseDeinitialize();

    // A saved "No Sound" is a choice of its own: it is not replaced by the first device, although
    // one is listed.
    SUBSYSTEMS_SETUP::GetChoices().soundDevice = SOUND_MANAGER::kNoSound;
    EXPECT_EQ(SUBSYSTEMS_SETUP::RaiseSaveRestore(0, folder, "Audio"), 0);
    EXPECT_EQ(std::string(SUBSYSTEMS_SETUP::StartAudio(folder)), SOUND_MANAGER::kNoSound);
    EXPECT_EQ(SOUND_MANAGER::GetCurrentDeviceIndex(), -1);
}

}  // namespace
