#pragma once

// Test support: the preferences pages' devices fixed and their later
// screens recorded. FIXED_PREF_DEVICES installs, while it lives, three
// loopback sound devices ("Speakers", "Headset", "Monitor" after "Sound
// Card"), one render driver "OpenGL 3.3" with 640x480x16, 800x600x32 at
// 60 Hz, 800x600x8, 1024x768x24 at 75 Hz, 1024x768x32 at 100 Hz and
// 1920x1080x32 in the render choice list, the recording popups, the fake input
// devices (none at first, no force feedback) with the controls page's
// clock and the test sound's at FIXED_PREF_DEVICES::now, and the test sounds
// 68 and 29 defined over channels that only count.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/sound_output.h"
#include "preferences/control_devices.h"
#include "preferences/keys_state.h"
#include "preferences/pref_services.h"
#include "preferences/video_settings.h"
#include "sound/sound_channels.h"
#include "sound/testing/counting_channels.h"

namespace PREFS_TESTING {

class LOOPBACK_DEVICES : public GAME::SOUND::DEVICE_BACKEND {
public:
    int Enumerate(CORE::ARRAY<CORE::STRING>& names) override {
        for (const char* name : {"Speakers", "Headset", "Monitor"}) names.Add(CORE::STRING(name));
        return 1;
    }
    std::shared_ptr<platform::SoundOutput> OpenDevice(const CORE::STRING& name) override {
        opened.push_back(name.c_str());
        return platform::SoundOutput::OpenLoopback(22050);
    }
    std::vector<std::string> opened;
};

class RECORDING_POPUPS : public UI::PREF_POPUPS {
public:
    void OpenCalibration() override { calls.push_back("calibration"); }
    // "key <command> <slot> <chord> <left> <top> <width> <height>"; the
    // default edit "default <name> <command> <chord> <left> ...".
    void OpenKeyDefinition(int command, int slot, std::uint32_t chord, const UI::KEY_CELL& cell) override {
        calls.push_back("key " + std::to_string(command) + " " + std::to_string(slot) + " " +
                        std::to_string(chord) + " " + CellText(cell));
    }
    void OpenDefaultKeyboardEdit(const CORE::STRING& name, int command, std::uint32_t chord,
                                 const UI::KEY_CELL& cell) override {
        calls.push_back(std::string("default ") + name.c_str() + " " + std::to_string(command) + " " +
                        std::to_string(chord) + " " + CellText(cell));
    }
    // The popups close at once, setting their done flags.
    void OpenNewScheme() override {
        calls.push_back("new");
        UI::KeysPopupFlags().namePopupDone = 1;
    }
    void OpenSaveSchemeAs() override {
        calls.push_back("save as");
        UI::KeysPopupFlags().namePopupDone = 1;
    }
    void OpenDeleteScheme(const CORE::STRING& scheme) override {
        calls.push_back(std::string("delete ") + scheme.c_str());
        UI::KeysPopupFlags().deleteDone = 1;
    }
    void OpenLayoutCheck() override {
        calls.push_back("check");
        UI::KeysPopupFlags().checkDone = 1;
    }
    void ShowSchemeLoadError(const CORE::STRING& scheme) override {
        calls.push_back(std::string("load error ") + scheme.c_str());
    }
    void ShowSchemeWriteError(const CORE::STRING& scheme) override {
        calls.push_back(std::string("write error ") + scheme.c_str());
    }
    static std::string CellText(const UI::KEY_CELL& c) {
        return std::to_string(c.left) + " " + std::to_string(c.top) + " " + std::to_string(c.width) + " " +
               std::to_string(c.height);
    }
    void ShowMessage(int textId) override { calls.push_back("message " + std::to_string(textId)); }
    bool AnyOpen() const override { return false; }
    bool KeysCanLeave(UI::PREF_PLACEMENT) override {
        calls.push_back("keys leave");
        return keysLeaves;
    }
    std::vector<std::string> calls;
    // The answer of the keys leave question.
    bool keysLeaves = true;
};

// Named devices with their axes, one list for every role (the no-device
// entry its own per role); force feedback on request; effects recorded.
class FAKE_DEVICES : public UI::CONTROL_DEVICES {
public:
    struct DEVICE {
        std::string name;
        std::vector<int> axes;
    };
    bool LookForChanges() override { return false; }
    void Enumerate() override { ++enumerations; }
    void ApplyInputSettings() override {
        ++applies;
        if (onApply)
            onApply();
    }
    CORE::ARRAY<CORE::STRING> Names(UI::CONTROL_ROLE role) override {
        CORE::ARRAY<CORE::STRING> names;
        for (const DEVICE& d : devices) names.Add(CORE::STRING(d.name.c_str()));
        names.Add(CORE::STRING(role == UI::CONTROL_ROLE::STICK    ? "No joystick"
                               : role == UI::CONTROL_ROLE::RUDDER ? "No rudder"
                                                                  : "No throttle"));
        return names;
    }
    bool HasAxis(const char* device, int axis) override {
        for (const DEVICE& d : devices)
            if (d.name == device)
                for (int a : d.axes)
                    if (a == axis)
                        return true;
        return false;
    }
    bool CanSelect(UI::CONTROL_ROLE, const char* device, int) override { return refused != device; }
    bool HasForceFeedback() override { return forceFeedback; }
    bool HandOn() override { return false; }
    float StickX() override { return 0.0f; }
    float StickY() override { return 0.0f; }
    float RawRudder() override { return 0.0f; }
    float RawThrottle() override { return 0.0f; }
    void PlaySpring(double a, double b, double c, double d) override { springs.push_back({a, b, c, d}); }
    void PlaySlowForces() override { ++slowForces; }
    void PlayVibrations() override { ++vibrations; }
    int ButtonMask() override { return buttons; }
    bool Responds(UI::CONTROL_ROLE role) override { return responding[static_cast<int>(role)]; }
    void TakeLowEnd(UI::CONTROL_ROLE role) override {
        calibration.push_back("low " + std::to_string(static_cast<int>(role)));
        low = reading;
    }
    bool TakeHighEnd(UI::CONTROL_ROLE role) override {
        if (reading == low)
            return false;
        calibration.push_back("high " + std::to_string(static_cast<int>(role)));
        return true;
    }
    void SaveCalibration() override { calibration.push_back("save"); }

    std::vector<DEVICE> devices;
    bool forceFeedback = false;
    int enumerations = 0;
    int applies = 0;
    int slowForces = 0;
    int vibrations = 0;
    std::vector<std::vector<double>> springs;
    // Run by every apply (the devices writing back their choice).
    std::function<void()> onApply;
    // The device CanSelect refuses.
    std::string refused;
    // Calibration: the button mask, the roles answering, the raw reading the
    // ends take (one value for every axis) and what was done, in order.
    int buttons = 0;
    bool responding[3] = {true, true, true};
    int reading = 0;
    int low = -1;
    std::vector<std::string> calibration;
};

class FIXED_PREF_DEVICES {
public:
    FIXED_PREF_DEVICES();
    ~FIXED_PREF_DEVICES();
    FIXED_PREF_DEVICES(const FIXED_PREF_DEVICES&) = delete;
    FIXED_PREF_DEVICES& operator=(const FIXED_PREF_DEVICES&) = delete;

    LOOPBACK_DEVICES sound;
    RECORDING_POPUPS popups;
    FAKE_DEVICES inputs;
    // The test sounds play on channels that only count.
    SOUND_TESTING::COUNTING_CHANNELS channels;
    static std::uint32_t now;

private:
    // The keys page's flags and placement states as at start.
    static void ResetKeysState();
};

}  // namespace PREFS_TESTING
