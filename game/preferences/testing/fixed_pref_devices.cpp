/*
 * Replaces the devices, popups, clocks and render drivers behind the preferences pages with fixed
 * ones for as long as a FIXED_PREF_DEVICES object lives. The constructor installs them and the
 * destructor takes them out again, resetting the keys page's state at both ends. The installed
 * functions reach the object through one global pointer, so only one object may live at a time.
 */
#include "preferences/testing/fixed_pref_devices.h"

#include "preferences/controls_page.h"
#include "preferences/test_sound.h"

namespace PREFS_TESTING {
namespace {

FIXED_PREF_DEVICES* gFixed = nullptr;

const RENDER::INTERFACE_LIST* Drivers() {
    return gFixed != nullptr ? &gFixed->drivers : nullptr;
}

// Reads now on each call, so a test that advances it moves the controls page and the test sound
// together.
std::uint32_t Clock() {
    return FIXED_PREF_DEVICES::now;
}

// A short silent wave for the test sounds.
const unsigned char kWave[8] = {};

}  // namespace

// Static, so it outlasts an object; the constructor sets it back to 1000 to give each test the
// same start.
std::uint32_t FIXED_PREF_DEVICES::now = 1000;

void FIXED_PREF_DEVICES::ResetKeysState() {
    UI::KeysPopupFlags() = UI::KEYS_POPUP_FLAGS();
    UI::KeysPlacementState(UI::PREF_PLACEMENT::ARENA) = UI::KEYS_PLACEMENT_STATE();
    UI::KeysPlacementState(UI::PREF_PLACEMENT::LOBBY) = UI::KEYS_PLACEMENT_STATE();
}

FIXED_PREF_DEVICES::FIXED_PREF_DEVICES() {
    gFixed = this;
    now = 1000;
    ResetKeysState();
    GAME::SOUND::CHANNEL_INTERFACE::SetBackend(&sound);
    UI::SetPrefPopups(&popups);
    UI::SetVideoRestart(&restart);
    UI::SetControlDevices(&inputs);
    UI::PREF_CONTROLS::SetClock(Clock);
    UI::TEST_SOUND::SetClock(Clock);
    for (int number : {UI::TEST_SOUND::kEffectSound, UI::TEST_SOUND::kEngineSound})
        GAME::SOUND::DefineSound(number, GAME::SOUND::DEFINITION{10.0f, 1000.0f, 1.0f / 990.0f, 0, 0, 1.0f},
                                 GAME::SOUND::WAVE{kWave, sizeof kWave});
    driver.name = "OpenGL 3.3";
    for (RENDER::DISPLAY_MODE m :
         {RENDER::DISPLAY_MODE{640, 480, 16, 0, 0}, RENDER::DISPLAY_MODE{800, 600, 32, 60, 0},
          RENDER::DISPLAY_MODE{800, 600, 8, 0, 0}, RENDER::DISPLAY_MODE{1024, 768, 24, 75, 0},
          RENDER::DISPLAY_MODE{1024, 768, 32, 100, 0}, RENDER::DISPLAY_MODE{1920, 1080, 32, 60, 0}})
        driver.modes.Add(m);
    drivers.Add(&driver);
    RENDER::SETUP_HOOKS hooks;
    hooks.getInterfaceList = Drivers;
    // The hooks in force before are kept and put back by the destructor, whereas the other
    // services are set to null there.
    keptHooks_ = RENDER::SetSetupHooks(hooks);
}

FIXED_PREF_DEVICES::~FIXED_PREF_DEVICES() {
    GAME::SOUND::CHANNEL_INTERFACE::SetBackend(nullptr);
    UI::SetPrefPopups(nullptr);
    UI::SetVideoRestart(nullptr);
    UI::SetControlDevices(nullptr);
    UI::PREF_CONTROLS::SetClock(nullptr);
    UI::TEST_SOUND::SetClock(nullptr);
    GAME::SOUND::ClearSounds();
    RENDER::SetSetupHooks(keptHooks_);
    ResetKeysState();
    gFixed = nullptr;
}

}  // namespace PREFS_TESTING
