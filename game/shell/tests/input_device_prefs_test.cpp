/*
 * Checks how the preferences choose the joystick, rudder and throttle by stored name, against a
 * device service held in memory. A case writes names and axes into the preferences, calls
 * SyncInputDevices and compares both sides: what the service has selected and what was written
 * back. Where a case reaches into the service's arrays, 0 is the stick, 1 the rudder and 2 the
 * throttle. The service is passed as a plain pointer to a fixture member, so TearDown takes it
 * away again.
 */
#include "prefs/input_device_prefs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app_test_support.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "files/write_file_system.h"
#include "prefs/game_config.h"

namespace {

using namespace GAME;

// Devices by name with their axes; one selection per role.
class FAKE_DEVICE_SERVICE final : public INPUT_DEVICE_SERVICE {
public:
    struct DEVICE {
        std::string name;
        DEVICE_AXIS axes[kDeviceAxes];
    };
    int DeviceCount() override { return static_cast<int>(devices.size()); }
    CORE::STRING DeviceName(int device) override { return devices[device].name.c_str(); }
    // Neither index is checked, so DeviceHasAxis must turn down a device of 2 or an axis of -1
    // before it asks.
    DEVICE_AXIS Axis(int device, int axis) override { return devices[device].axes[axis]; }
    int Selected(INPUT_ROLE role) override { return roles[Index(role)].device; }
    void SelectedAxes(INPUT_ROLE role, int axes[2]) override {
        axes[0] = roles[Index(role)].axes[0];
        axes[1] = roles[Index(role)].axes[1];
    }
    int Select(INPUT_ROLE role, const char* name, int axis0, int axis1) override {
        // Counted before the search, so an attempt with an unlisted name counts too.
        ++selections;
        for (int i = 0; i < DeviceCount(); ++i) {
            if (devices[i].name == name) {
                // A negative first axis becomes 0. The second is 1 for the stick unless one is
                // given, and -1 for the other roles: "Pedals" as rudder with axis 2 gives {2, -1},
                // "Stick A" as stick with {-1, -1} gives {0, 1}.
                roles[Index(role)] = ROLE{i, {axis0 < 0 ? 0 : axis0, role == INPUT_ROLE::STICK ? 1 : -1}};
                if (role == INPUT_ROLE::STICK && axis1 >= 0)
                    roles[Index(role)].axes[1] = axis1;
                return 1;
            }
        }
        return 0;  // an unlisted name changes nothing
    }
    void Deselect(INPUT_ROLE role) override { roles[Index(role)] = ROLE{}; }
    bool Ready(INPUT_ROLE role) override { return ready[Index(role)]; }
    CORE::STRING NoDeviceName(INPUT_ROLE role) override { return noDevice[Index(role)].c_str(); }
    void SetNoDeviceName(INPUT_ROLE role, const char* name) override { noDevice[Index(role)] = name; }
    void SetStartValues(float gain, int automatic) override {
        startGain = gain;
        automaticAssignment = automatic;
    }
    // Every set is kept, so a case can check how often settings were applied as well as their
    // values.
    void ApplySettings(const INPUT_SETTINGS& s) override { applied.push_back(s); }

    struct ROLE {
        // -1 stands for no device and no axis; Deselect returns a role to this state.
        int device = -1;
        int axes[2] = {-1, -1};
    };
    static int Index(INPUT_ROLE role) { return static_cast<int>(role); }

    std::vector<DEVICE> devices;
    ROLE roles[kInputRoles];
    bool ready[kInputRoles] = {true, true, true};
    std::string noDevice[kInputRoles] = {"No joystick", "No rudder", "No throttle"};
    std::vector<INPUT_SETTINGS> applied;
    float startGain = 0;
    // Starts at -1 so that the 0 expected later proves SetStartValues was called.
    int automaticAssignment = -1;
    int selections = 0;
};

class InputDevicePrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        APP_TEST::ResetGameState();
        // The no-device texts are the English words unless game texts are
        // loaded; a case before this one may have left them loaded.
        FreeGameTexts();
        FAKE_DEVICE_SERVICE::DEVICE stick{"Stick A", {}};
        stick.axes[0].present = stick.axes[1].present = true;
        // Axis 3 has a range but no present flag, for the check that a range alone is enough.
        stick.axes[3].minimum = 0;
        stick.axes[3].maximum = 255;
        service.devices.push_back(stick);
        service.devices.push_back(FAKE_DEVICE_SERVICE::DEVICE{"Pedals", {}});
        service.devices[1].axes[2].present = true;
        // Only after the devices are filled in, so the preferences never see a half-made list.
        SetInputDeviceService(&service);
    }
    void TearDown() override {
        // The service is a member of this fixture; the pointer must be gone before the member is.
        SetInputDeviceService(nullptr);
        APP_TEST::ResetGameState();
    }

    FAKE_DEVICE_SERVICE service;
};

TEST_F(InputDevicePrefsTest, ResponseCurve) {
    // The size of the result is 0.5 to the power 2, 3 and 1 for the sensitivities 1, 0 and 2, so a
    // higher sensitivity bends the curve less. The sign is kept, and the ends 0 and 1 stay where
    // they are.
    EXPECT_FLOAT_EQ(JOYSTICK::ApplyResponseCurve(-0.5f, 1.0f), -0.25f);
    EXPECT_FLOAT_EQ(JOYSTICK::ApplyResponseCurve(-0.5f, 0.0f), -0.125f);
    EXPECT_FLOAT_EQ(JOYSTICK::ApplyResponseCurve(-0.5f, 2.0f), -0.5f);
    EXPECT_FLOAT_EQ(JOYSTICK::ApplyResponseCurve(0.5f, 1.0f), 0.25f);
    EXPECT_FLOAT_EQ(JOYSTICK::ApplyResponseCurve(1.0f, 0.3f), 1.0f);
    EXPECT_FLOAT_EQ(JOYSTICK::ApplyResponseCurve(0.0f, 0.3f), 0.0f);
    // The form with one argument takes the sensitivity from the preferences.
    GameConfig().stickSensitivity = 1.0f;
    EXPECT_FLOAT_EQ(JOYSTICK::ApplyResponseCurve(-0.5f), -0.25f);
}

TEST_F(InputDevicePrefsTest, DevicesAndAxes) {
    EXPECT_EQ(FindInputDevice("Pedals"), 1);
    EXPECT_EQ(FindInputDevice("Gone"), -1);
    EXPECT_EQ(DeviceHasAxis(0, 0), 1);
    EXPECT_EQ(DeviceHasAxis(0, 3), 1);  // a range counts as present
    EXPECT_EQ(DeviceHasAxis(0, 2), 0);
    EXPECT_EQ(DeviceHasAxis(0, 7), 0);
    EXPECT_EQ(DeviceHasAxis(0, -1), 0);
    // Only devices 0 and 1 exist; an index past the list answers 0.
    EXPECT_EQ(DeviceHasAxis(2, 0), 0);
    EXPECT_EQ(DeviceNameHasAxis("Pedals", 2), 1);
    EXPECT_EQ(DeviceNameHasAxis("Gone", 0), 0);
    EXPECT_EQ(StickDeviceName(), "No joystick");
    service.roles[0].device = 0;
    EXPECT_EQ(StickDeviceName(), "Stick A");
    // 400 characters are cut to 255, with the closing zero after them.
    const std::string longName(400, 'n');
    SetRudderDeviceName(longName.c_str());
    EXPECT_EQ(std::strlen(GameConfig().rudderName), 255u);
    SetStickAxes(3, 4);
    SetThrottleAxis(5);
    EXPECT_EQ(GameConfig().stickAxes[1], 4);
    EXPECT_EQ(GameConfig().throttleAxis, 5);
}

TEST_F(InputDevicePrefsTest, DetachedStickIsDeselectedAndTheNoDeviceNameWrittenBack) {
    // Device 1 is selected as stick, but the stored name "Old stick" is not listed. The stored
    // name wins: the role is deselected and does not stay with a device the player never chose.
    service.roles[0] = FAKE_DEVICE_SERVICE::ROLE{1, {0, 1}};  // the service chose another device
    GAME_CONFIG& config = GameConfig();
    SetStickDeviceName("Old stick");
    SetStickAxes(0, 1);
    SetRudderDeviceName("Pedals");
    SetRudderAxis(2);
    SetThrottleDeviceName("No throttle");
    config.rudderDeadZone = 0.2f;
    config.keyboardControl = 0;

    EXPECT_EQ(SyncInputDevices(), 1);
    EXPECT_TRUE(InputDevicesSynchronised());
    EXPECT_EQ(service.Selected(INPUT_ROLE::STICK), -1);
    EXPECT_STREQ(config.stickName, "No joystick");
    EXPECT_EQ(config.stickAxes[0], -1);
    EXPECT_EQ(service.Selected(INPUT_ROLE::RUDDER), 1);
    EXPECT_STREQ(config.rudderName, "Pedals");
    EXPECT_EQ(config.rudderAxis, 2);
    EXPECT_STREQ(config.throttleName, "No throttle");
    // The case sets neither the gain nor the stick's dead zone, so 1.0 here and 0.03 below are
    // defaults passed on.
    EXPECT_EQ(service.startGain, 1.0f);
    EXPECT_EQ(service.automaticAssignment, 0);
    ASSERT_EQ(service.applied.size(), 1u);
    EXPECT_EQ(service.applied[0].rudderDeadZone, 0.2f);
    EXPECT_EQ(service.applied[0].keyboardControl, 0);
    EXPECT_EQ(service.applied[0].stickDeadZone, 0.03f);

    // A name never chosen keeps the service's own choice.
    GameConfig().throttleName[0] = '\0';
    // With an empty stored name the direction turns round: device 0 and axis 3 go from the service
    // into the preferences.
    service.roles[2] = FAKE_DEVICE_SERVICE::ROLE{0, {3, -1}};
    SyncInputDevices();
    EXPECT_STREQ(config.throttleName, "Stick A");
    EXPECT_EQ(config.throttleAxis, 3);

    // In step: a further synchronisation selects nothing again.
    const int selections = service.selections;
    // The rudder stays selected but is no longer ready. The result is now 0, and the count shows
    // that no device was selected again.
    service.ready[1] = false;
    EXPECT_EQ(SyncInputDevices(), 0);
    EXPECT_EQ(service.selections, selections);

    // Only roles without a device get the no-device words: the rudder keeps "Pedals" although it
    // is not ready.
    MarkMissingDevices();
    EXPECT_STREQ(config.stickName, "No joystick");
    EXPECT_STREQ(config.rudderName, "Pedals");
}

TEST_F(InputDevicePrefsTest, ReselectTakesTheDevicesAgainByTheirStoredNames) {
    SetStickDeviceName("Stick A");
    SetStickAxes(0, 1);
    SyncInputDevices();
    ASSERT_EQ(service.Selected(INPUT_ROLE::STICK), 0);
    const int selections = service.selections;
    EXPECT_EQ(ReselectInputDevices(), 1);
    EXPECT_EQ(service.Selected(INPUT_ROLE::STICK), 0);
    // Exactly one more, for the stick. An attempt for the rudder or throttle would be counted as
    // well, even a failing one.
    EXPECT_EQ(service.selections, selections + 1);
}

TEST_F(InputDevicePrefsTest, NoDeviceTextsStandForTheEnglishWords) {
    // The service's own none texts differ from the stored English words.
    service.noDevice[0] = "none";
    SetStickDeviceName("No joystick");
    MarkMissingDevices();  // before the first synchronisation: nothing to mark
    EXPECT_STREQ(GameConfig().stickName, "No joystick");
    // The synchronisation also gives the service the program's no-device text, replacing its own
    // "none", so both sides use the same words from then on.
    SyncInputDevices();
    // Without game texts loaded the English words are the no-device texts.
    EXPECT_EQ(service.noDevice[0], "No joystick");
    EXPECT_STREQ(GameConfig().stickName, "No joystick");
    EXPECT_EQ(service.Selected(INPUT_ROLE::STICK), -1);
    MarkMissingDevices();
    EXPECT_STREQ(GameConfig().stickName, "No joystick");
}

TEST_F(InputDevicePrefsTest, TheGameTextsNameTheMissingDevicesInMemoryOnly) {
    ASSERT_EQ(RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    FreeGameTexts();
    LoadGameTexts();
    const std::string noStick = GameText(2197);
    // If the loaded text were the English one, the checks below would pass without any
    // translation.
    ASSERT_NE(noStick, "No joystick");
    SetStickDeviceName("No joystick");  // as the preferences file holds it
    SyncInputDevices();
    EXPECT_EQ(service.noDevice[0], noStick);
    EXPECT_EQ(GameConfig().stickName, noStick);
    EXPECT_EQ(StickDeviceName(), noStick.c_str());
    // Turns the translated text in the preferences back into the English words, the form the file
    // holds.
    MarkMissingDevices();
    EXPECT_STREQ(GameConfig().stickName, "No joystick");
    EXPECT_STREQ(GameConfig().throttleName, "No throttle");
    // The texts are global; left loaded they would change the no-device names for later code.
    FreeGameTexts();
}

TEST_F(InputDevicePrefsTest, SavedPreferencesHoldTheEnglishWords) {
    // Comes first because the archive and Configs.cnf are opened by relative names.
    APP_TEST::GAME_FOLDER folder;
    ASSERT_EQ(RFILE_SYSTEM::MountAll("Data%02i.all", 20), 1);
    ASSERT_EQ(WFILE_SYSTEM::Open("Configs.cnf"), 1);
    LoadGameTexts();
    SetStickDeviceName("No joystick");
    SyncInputDevices();
    // Makes sure the translated text is in memory before Save, so the English words afterwards can
    // only come from Save.
    ASSERT_STRNE(GameConfig().stickName, "No joystick");
    GameConfig().Save();
    EXPECT_STREQ(GameConfig().stickName, "No joystick");
    FreeGameTexts();
}

}  // namespace
