// The sound layer: the silent manager, device selection by name and index,
// the positional-sound cache, CD audio and the mixer (both absent here).

#include "setup/sound_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "console/output/console_output.h"
#include "console/window/application_window.h"
#include "setup/cd_audio.h"
#include "setup/mixer_volumes.h"
#include "setup/sound_devices.h"

namespace {

// A made-up handle. The fake creators ignore it, so it only has to differ from null, which blocks
// device selection.
WINDOW_HANDLE const kWindow = reinterpret_cast<WINDOW_HANDLE>(0x1234);

// Decides in its constructor whether it counts as initialized, so a device can be made to work or
// fail without any sound hardware.
class FAKE_MANAGER : public SOUND_MANAGER {
public:
    explicit FAKE_MANAGER(int works) { initialized_ = works; }
};

// Counts the managers it makes, failing ones included, which lets a test tell a reused manager
// from one made again.
class FAKE_CREATOR : public SOUND_DEVICE_CREATOR {
public:
    explicit FAKE_CREATOR(int works) : works_(works) {}
    SOUND_MANAGER* CreateManager(WINDOW_HANDLE) override {
        ++created;
        return new FAKE_MANAGER(works_);
    }
    int created = 0;

private:
    int works_;
};

// Lists pointers to its own two creators, so it must outlive the device list. The order of the Add
// calls fixes the indices: 0 for the speakers and 1 for the broken card.
class FAKE_FACTORY : public SOUND_FACTORY {
public:
    void EnumerateDevices(SOUND_DEVICE_LIST& devices) override {
        devices.Add(SOUND_DEVICE_DESC{"Speakers", &speakers});
        devices.Add(SOUND_DEVICE_DESC{"Broken card", &broken});
    }
    FAKE_CREATOR speakers{1};
    FAKE_CREATOR broken{0};
};

// The sound layer keeps its state in statics shared by the whole test program, so it is stopped
// both before and after each test.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override { SOUND_MANAGER::Stop(); }
    void TearDown() override {
        // Stop comes first because it drops the device list, which points into factory_; the
        // factory is then unregistered before the fixture destroys it.
        SOUND_MANAGER::Stop();
        UnregisterSoundFactory(&factory_);
    }

    // The factory has to be registered before the enumeration that asks it for devices. A failing
    // ASSERT here leaves only this helper, not the calling test.
    void WithDevices() {
        RegisterSoundFactory(&factory_);
        SOUND_MANAGER::EnumerateDevices();
        ASSERT_EQ(GetSoundDeviceCount(), 2);
    }

    // Gives the newest console line, or an empty text when the console has none.
    static std::string LastLine() {
        const int n = CONSOLE::GetLineCount();
        return n > 0 ? CONSOLE::GetLine(n - 1).text.c_str() : "";
    }

    FAKE_FACTORY factory_;
};

TEST_F(SoundManagerTest, WithoutDevicesOnlyNoSoundSelects) {
    SOUND_MANAGER::EnumerateDevices();
    // Start returns 0 when no device is listed, yet a working silent manager is in place
    // afterwards and is registered as a message parser.
    EXPECT_EQ(SOUND_MANAGER::Start(kWindow), 0);
    ASSERT_NE(SOUND_MANAGER::GetCurrent(), nullptr);
    EXPECT_EQ(SOUND_MANAGER::GetCurrent()->IsInitialized(), 1);
    EXPECT_EQ(SOUND_MANAGER::GetCurrentDeviceIndex(), -1);
    EXPECT_TRUE(APPLICATION::IsParserRegistered(SOUND_MANAGER::GetCurrent()));

    EXPECT_EQ(SOUND_MANAGER::SelectDevice("No Sound"), 1);
    // Names match with their case: "No Sound" selects while "no sound" is refused. A refused name
    // leaves the current manager as it was.
    for (const char* name : {"Speakers", "", "no sound"})
        EXPECT_EQ(SOUND_MANAGER::SelectDevice(name), 0) << name;
    EXPECT_EQ(SOUND_MANAGER::SelectDeviceByIndex(0), 0);
    EXPECT_EQ(SOUND_MANAGER::GetCurrentDeviceIndex(), -1);
    EXPECT_EQ(SOUND_MANAGER::GetCurrent()->IsInitialized(), 1);  // still the silent manager
}

TEST_F(SoundManagerTest, PositionalSoundsAreCachedByCanonicalPath) {
    SOUND_MANAGER::Start(kWindow);
    // The first two paths differ only in case and in the kind of slash, so they must share one
    // cache entry; three requests therefore leave two cached sounds.
    GCPTR<SOUND_3D> first = SOUND_MANAGER::GetSound3D("Sounds/Engine.WAV");
    GCPTR<SOUND_3D> again = SOUND_MANAGER::GetSound3D("sounds\\engine.wav");
    GCPTR<SOUND_3D> other = SOUND_MANAGER::GetSound3D("sounds\\gun.wav");
    EXPECT_EQ(first.Get(), again.Get());
    EXPECT_NE(first.Get(), other.Get());
    EXPECT_EQ(SOUND_MANAGER::GetCachedSoundCount(), 2);
    first->Play(1);  // the silent sound does nothing
    EXPECT_EQ(first->IsPlaying(), 0);

    // The cache is emptied even though the local pointers to its sounds are still in scope.
    SOUND_MANAGER::Stop();
    EXPECT_EQ(SOUND_MANAGER::GetCachedSoundCount(), 0);
    EXPECT_EQ(SOUND_MANAGER::GetCurrent(), nullptr);
    // Without a manager: a silent sound that is not cached.
    EXPECT_NE(SOUND_MANAGER::GetSound3D("sounds\\engine.wav").Get(), nullptr);
    EXPECT_EQ(SOUND_MANAGER::GetCachedSoundCount(), 0);
}

TEST_F(SoundManagerTest, SelectingDevicesByName) {
    WithDevices();
    EXPECT_EQ(SOUND_MANAGER::Start(kWindow), 1);
    EXPECT_EQ(SOUND_MANAGER::SelectDevice("Speakers"), 1);
    EXPECT_EQ(SOUND_MANAGER::GetCurrentDeviceIndex(), 0);
    EXPECT_EQ(factory_.speakers.created, 1);

    // The current device again: nothing is made again and the cache stays.
    GCPTR<SOUND_3D> sound = SOUND_MANAGER::GetSound3D("a.wav");
    // Counting managers and cached sounds together shows that selecting the current device returns
    // success without restarting anything.
    EXPECT_EQ(SOUND_MANAGER::SelectDevice("Speakers"), 1);
    EXPECT_EQ(factory_.speakers.created, 1);
    EXPECT_EQ(SOUND_MANAGER::GetCachedSoundCount(), 1);

    // "No Sound" and back: the device's manager is made again, the cache emptied.
    EXPECT_EQ(SOUND_MANAGER::SelectDevice("No Sound"), 1);
    EXPECT_EQ(SOUND_MANAGER::GetCurrentDeviceIndex(), -1);
    EXPECT_EQ(SOUND_MANAGER::GetCachedSoundCount(), 0);
    EXPECT_EQ(SOUND_MANAGER::SelectDevice("Speakers"), 1);
    EXPECT_EQ(factory_.speakers.created, 2);

    // The CD device and the mixer do not exist here: neither opens.
    EXPECT_EQ(CD_AUDIO::GetDeviceId(), -1);
    EXPECT_EQ(MIXER_VOLUMES::IsOpen(), 0);
    // Each control keeps its "not found" state, and a saved level of -1 means there is none to put
    // back.
    for (int kind = 0; kind < MIXER_VOLUMES::CONTROL_COUNT; ++kind) {
        EXPECT_EQ(MIXER_VOLUMES::GetControl(kind).found, 0);
        EXPECT_EQ(MIXER_VOLUMES::GetControl(kind).saved, -1);
    }
}

TEST_F(SoundManagerTest, AFailingDeviceLeavesTheSilentManager) {
    WithDevices();
    SOUND_MANAGER::Start(kWindow);
    // The creator is called and hands over a manager, but that manager is not initialized, so the
    // selection fails and the silent manager takes over with index -1.
    EXPECT_EQ(SOUND_MANAGER::SelectDevice("Broken card"), 0);
    EXPECT_EQ(factory_.broken.created, 1);
    EXPECT_EQ(SOUND_MANAGER::GetCurrentDeviceIndex(), -1);
    EXPECT_EQ(SOUND_MANAGER::GetCurrent()->IsInitialized(), 1);
    EXPECT_EQ(LastLine(), "Can not initialize Broken card");
    // With two devices the indices 0 and 1 are valid and -1 stands for no device, so 2 and -2 are
    // the nearest values outside on either side.
    EXPECT_EQ(SOUND_MANAGER::SelectDeviceByIndex(2), 0);
    EXPECT_EQ(SOUND_MANAGER::SelectDeviceByIndex(-2), 0);
}

TEST_F(SoundManagerTest, WithoutAWindowNoDeviceIsSelected) {
    WithDevices();
    SOUND_MANAGER::Stop();  // forgets the devices
    // The factory stays registered through Stop, so enumerating again lists its devices anew.
    SOUND_MANAGER::EnumerateDevices();
    // The result 1 reflects the listed devices and not an opened one: without a window the
    // selection below fails before the creator is even called.
    EXPECT_EQ(SOUND_MANAGER::Start(nullptr), 1);
    EXPECT_EQ(SOUND_MANAGER::SelectDevice("Speakers"), 0);
    EXPECT_EQ(factory_.speakers.created, 0);
}

TEST_F(SoundManagerTest, StopForgetsTheDevicesAndTheirConsoleVariables) {
    WithDevices();
    SOUND_MANAGER::Start(kWindow);
    SOUND_MANAGER::SelectDevice("Speakers");
    // Taken before Stop, as GetCurrent returns null afterwards and the parser check still needs
    // the old pointer.
    SOUND_MANAGER* manager = SOUND_MANAGER::GetCurrent();
    for (const char* name :
         {"s_volume", "volume", "cd_volume", "reverse_stereo", "sound", "doppler_shift_scale"})
        CONSOLE::RegisterVariable(name, "", CONSOLE::AUTOSTRING_WRAPPER(), 0, 0);
    // Shares the "s_" prefix with s_volume but must survive, so Stop has to remove variables by
    // their names and not by a prefix.
    CONSOLE::RegisterVariable("s_other", "", CONSOLE::AUTOSTRING_WRAPPER(), 0, 0);

    SOUND_MANAGER::Stop();
    EXPECT_EQ(GetSoundDeviceCount(), 0);
    EXPECT_EQ(SOUND_MANAGER::GetCurrent(), nullptr);
    EXPECT_FALSE(APPLICATION::IsParserRegistered(manager));
    // The pattern covers s_volume, volume and cd_volume in one search.
    EXPECT_TRUE(CONSOLE::FindVariables("*volume*").IsEmpty());
    EXPECT_EQ(CONSOLE::FindVariable("sound"), nullptr);
    EXPECT_EQ(CONSOLE::FindVariable("doppler_shift_scale"), nullptr);
    EXPECT_NE(CONSOLE::FindVariable("s_other"), nullptr);
    // Stop leaves this variable alone, so the test removes it itself to keep it out of later
    // tests.
    CONSOLE::UnregisterVariables("s_other");
}

TEST_F(SoundManagerTest, ACdNotificationIsNotTakenWhileNoCdDeviceIsOpen) {
    SOUND_MANAGER::Start(kWindow);
    // With a track in the list, an unchanged position shows that the message was ignored and not
    // merely that there was nothing to play.
    CD_AUDIO::GetTrackList()->Add(3);
    int passOn = 1;
    // The last field is -1, the same value GetDeviceId gives while no CD device is open, so
    // comparing the ids alone would wrongly accept this message.
    const WINDOW_MESSAGE done{kWindow, WINDOW_MESSAGES::MM_MCINOTIFY, WINDOW_MESSAGES::MCI_NOTIFY_SUCCESSFUL,
                              -1};
    SOUND_MANAGER::GetCurrent()->Process(passOn, done);
    // A parser clears passOn to keep a message for itself; the 1 left here lets the message go on.
    EXPECT_EQ(passOn, 1);
    EXPECT_EQ(CD_AUDIO::GetTrackPosition(), -1);
    // The track list is shared state, so the added track is taken out again.
    CD_AUDIO::GetTrackList()->Clear();
}

}  // namespace
