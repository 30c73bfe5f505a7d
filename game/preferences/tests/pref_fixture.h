#pragma once

// The preferences tests' fixture: the built game data mounted with "T<n>"
// texts, three loopback sound devices, one render driver with a fixed mode
// list, recording popups, video restart and test sounds, and a dialog made
// like the placements' one over the five pages.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "gamedata/tests/archive_fixture.h"
#include "platform/media/sound_output.h"
#include "preferences/audio_page.h"
#include "preferences/control_devices.h"
#include "preferences/controls_page.h"
#include "preferences/keys_page.h"
#include "preferences/misc_page.h"
#include "preferences/pref_services.h"
#include "preferences/pref_tabs.h"
#include "preferences/test_sound.h"
#include "preferences/video_page.h"
#include "prefs/game_config.h"
#include "setup/render_setup.h"
#include "sound/sound_channels.h"
#include "sound/sound_sources.h"
#include "ui/testing/numbered_texts.h"

namespace PREFS_TESTS {

class LOOPBACK_DEVICES : public GAME::SOUND::DEVICE_BACKEND {
public:
    int Enumerate(CORE::ARRAY<CORE::STRING>& names) override {
        for (const char* name : {"Speakers", "Headset", "Monitor"}) names.Add(CORE::STRING(name));
        return 1;
    }
    std::unique_ptr<platform::SoundOutput> OpenDevice(const CORE::STRING& name) override {
        opened.push_back(name.c_str());
        return platform::SoundOutput::OpenLoopback(22050);
    }
    std::vector<std::string> opened;
};

class RECORDING_POPUPS : public UI::PREF_POPUPS {
public:
    void OpenAdvancedVideo() override { calls.push_back("advanced"); }
    void OpenCalibration() override { calls.push_back("calibration"); }
    void OpenKeyDefinition(int, int, bool) override { calls.push_back("key"); }
    void OpenNewScheme() override { calls.push_back("new"); }
    void OpenSaveSchemeAs() override { calls.push_back("save as"); }
    void OpenDeleteScheme(const CORE::STRING&) override { calls.push_back("delete"); }
    void OpenLayoutCheck() override { calls.push_back("check"); }
    void ShowSchemeLoadError(const CORE::STRING& scheme) override {
        calls.push_back(std::string("load error ") + scheme.c_str());
    }
    void ShowMessage(int textId) override { calls.push_back("message " + std::to_string(textId)); }
    bool AnyOpen() const override { return false; }
    bool VideoCanLeave() override {
        calls.push_back("video leave");
        return true;
    }
    bool KeysCanLeave() override {
        calls.push_back("keys leave");
        return true;
    }
    std::vector<std::string> calls;
};

class RECORDING_RESTART : public UI::VIDEO_RESTART {
public:
    void RequestRestart(const UI::VIDEO_SETTINGS& pending) override {
        requests.push_back(pending.modeText.c_str());
    }
    std::vector<std::string> requests;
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
    void ApplyInputSettings() override { ++applies; }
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
    bool CanSelect(UI::CONTROL_ROLE, const char*, int) override { return true; }
    bool HasForceFeedback() override { return forceFeedback; }
    bool HandOn() override { return false; }
    float StickX() override { return 0.0f; }
    float StickY() override { return 0.0f; }
    float RawRudder() override { return 0.0f; }
    float RawThrottle() override { return 0.0f; }
    void PlaySpring(double a, double b, double c, double d) override { springs.push_back({a, b, c, d}); }
    void PlaySlowForces() override { ++slowForces; }
    void PlayVibrations() override { ++vibrations; }

    std::vector<DEVICE> devices;
    bool forceFeedback = false;
    int enumerations = 0;
    int applies = 0;
    int slowForces = 0;
    int vibrations = 0;
    std::vector<std::vector<double>> springs;
};

// The dialog of a placement, without its frame.
class PREFS_DIALOG : public UI::DIALOG {
public:
    PREFS_DIALOG() : DIALOG("PREFS_TEST") {
        right = 799, bottom = 599;
        tabs.SelectInitialPage();
    }
    UI::PREF_CONTEXT context{UI::PREF_PLACEMENT::LOBBY};
    UI::PREF_AUDIO audio{context};
    UI::PREF_VIDEO video{context};
    UI::PREF_CONTROLS controls{context};
    UI::PREF_KEYS keys{context};
    UI::PREF_MISCELLANEOUS miscellaneous{context};
    UI::PREF_TABS tabs{audio, video, controls, keys, miscellaneous, UI::PREF_PLACEMENT::LOBBY};
};

std::vector<int>& StartedSounds();

// A combo box's item texts.
inline std::vector<std::string> Items(const UI::COMBO_BOX& box) {
    std::vector<std::string> items;
    for (int i = 0; i < box.list->Count(); ++i) items.push_back(UI::ItemText(box, i).c_str());
    return items;
}
// The controls page's clock in the tests.
extern std::uint32_t gNow;

class PREFS : public SERVICES_TESTING::ARCHIVES {
protected:
    void SetUp() override;
    void TearDown() override;

    static PREFS_DIALOG& Open() { return *new PREFS_DIALOG(); }
    static void Press(UI::TAB_::TAB_BUTTON& tab) {
        tab.SetPressed(1, 0, 0);
        tab.SetPressed(0, 0, 0);
    }
    // A slider moved by the player to a fraction of its track.
    static void Drag(UI::PREF_OPTION_CONTROLS::HORIZONTAL_SLIDER_& slider, double fraction) {
        slider.SetPosition(
            slider.minimum + static_cast<int>(fraction * (slider.maximum - slider.minimum) + 0.5), 1, 1);
    }

    LOOPBACK_DEVICES devices;
    FAKE_DEVICES inputs;
    RECORDING_POPUPS popups;
    RECORDING_RESTART restart;
    RENDER::INTERFACE_ENTRY driver;
    RENDER::INTERFACE_LIST drivers;
    RENDER::SETUP_HOOKS keptHooks;
    GAME_CONFIG keptConfig;
};

}  // namespace PREFS_TESTS
