/*
 * Keeps the stick, rudder and throttle named in the preferences record in step with the devices
 * selected in the input service. The setters change the record alone; SyncInputDevices then
 * selects what the record names, writes the outcome back and hands over the settings. Its first
 * run takes the texts for an empty role, and MarkMissingDevices turns these into fixed English
 * words before a save. The service in use, the texts and the first-run flag live in State().
 */
#include "prefs/input_device_prefs.h"

#include <cmath>
#include <cstring>

#include "files/game_texts.h"
#include "input/device.h"
#include "input/device_table.h"
#include "input/peripherals.h"
#include "prefs/game_config.h"

namespace GAME {

namespace {

constexpr int kNoDeviceTexts[kInputRoles] = {2197, 2198, 2199};
// These words go into the saved record in place of the translated texts, so a file saved in one
// language is understood in another.
constexpr const char* kNoDeviceWords[kInputRoles] = {"No joystick", "No rudder", "No throttle"};
constexpr int kNameField = 256;

// The engine's input-device module.
class PERIPHERALS_DEVICE_SERVICE final : public INPUT_DEVICE_SERVICE {
public:
    int DeviceCount() override { return PERIPHERALS::GetDeviceTable().Count(); }
    CORE::STRING DeviceName(int device) override {
        return device >= 0 && device < DeviceCount() ? PERIPHERALS::GetDeviceTable().At(device)->name
                                                     : CORE::STRING();
    }
    DEVICE_AXIS Axis(int device, int axis) override {
        // A bad device or axis gives a default DEVICE_AXIS instead of reaching into the table.
        if (device < 0 || device >= DeviceCount() || axis < 0 || axis >= PERIPHERALS::kAxisCount)
            return DEVICE_AXIS{};
        const PERIPHERALS::AXIS& a = PERIPHERALS::GetDeviceTable().At(device)->axes[axis];
        return DEVICE_AXIS{a.usable != 0, a.minimum, a.maximum};
    }
    int Selected(INPUT_ROLE role) override {
        switch (role) {
            case INPUT_ROLE::STICK:
                return PERIPHERALS::GetJoystickId();
            case INPUT_ROLE::RUDDER:
                return PERIPHERALS::GetRudderId();
            default:
                return PERIPHERALS::GetThrottleId();
        }
    }
    void SelectedAxes(INPUT_ROLE role, int axes[2]) override {
        // Both start at -1, which stays for a role without a device and, in axes[1], for rudder
        // and throttle with their single axis.
        axes[0] = axes[1] = -1;
        if (Selected(role) < 0)
            return;
        if (role == INPUT_ROLE::STICK) {
            axes[0] = PERIPHERALS::GetJoystickXAxis();
            axes[1] = PERIPHERALS::GetJoystickYAxis();
        } else {
            axes[0] =
                role == INPUT_ROLE::RUDDER ? PERIPHERALS::GetRudderAxis() : PERIPHERALS::GetThrottleAxis();
        }
    }
    // axis1 matters for the stick alone. SyncRole takes a result of 0 as a failed selection.
    int Select(INPUT_ROLE role, const char* name, int axis0, int axis1) override {
        switch (role) {
            case INPUT_ROLE::STICK:
                return PERIPHERALS::SelectJoystick(name, axis0, axis1);
            case INPUT_ROLE::RUDDER:
                return PERIPHERALS::SelectRudder(name, axis0);
            default:
                return PERIPHERALS::SelectThrottle(name, axis0);
        }
    }
    void Deselect(INPUT_ROLE role) override {
        switch (role) {
            case INPUT_ROLE::STICK:
                PERIPHERALS::SelectJoystickByIndex(-1, -1, -1);
                break;
            case INPUT_ROLE::RUDDER:
                PERIPHERALS::SelectRudderByIndex(-1, -1);
                break;
            default:
                PERIPHERALS::SelectThrottleByIndex(-1, -1);
                break;
        }
    }
    bool Ready(INPUT_ROLE role) override {
        switch (role) {
            case INPUT_ROLE::STICK:
                return PERIPHERALS::IsJoystickConnected() != 0;
            case INPUT_ROLE::RUDDER:
                return PERIPHERALS::IsRudderConnected() != 0;
            default:
                return PERIPHERALS::IsThrottleConnected() != 0;
        }
    }
    CORE::STRING NoDeviceName(INPUT_ROLE role) override { return NoDeviceCell(role); }
    void SetNoDeviceName(INPUT_ROLE role, const char* name) override { NoDeviceCell(role) = name; }
    void SetStartValues(float gain, int automaticAssignment) override {
        PERIPHERALS::g_JoystickXGain = PERIPHERALS::g_JoystickYGain = gain;
        PERIPHERALS::g_AutomaticAssignment = automaticAssignment;
    }
    void ApplySettings(const INPUT_SETTINGS& settings) override {
        PERIPHERALS::g_RudderDeadZone = settings.rudderDeadZone;
        PERIPHERALS::g_JoystickXDeadZone = PERIPHERALS::g_JoystickYDeadZone = settings.stickDeadZone;
        PERIPHERALS::g_ThrottleDeadZone = settings.throttleDeadZone;
    }

private:
    // Returns a reference, so NoDeviceName reads and SetNoDeviceName overwrites the same engine
    // text.
    static CORE::STRING& NoDeviceCell(INPUT_ROLE role) {
        switch (role) {
            case INPUT_ROLE::STICK:
                return PERIPHERALS::GetLastJoystickName();
            case INPUT_ROLE::RUDDER:
                return PERIPHERALS::GetLastRudderName();
            default:
                return PERIPHERALS::GetLastThrottleName();
        }
    }
};

struct DEVICE_PREFS_STATE {
    // Not owned; null means the engine's own service.
    INPUT_DEVICE_SERVICE* service = nullptr;
    bool synchronised = false;
    char noDevice[kInputRoles][kNameField] = {};
};

DEVICE_PREFS_STATE& State() {
    static DEVICE_PREFS_STATE state;
    return state;
}

int Index(INPUT_ROLE role) {
    return static_cast<int>(role);
}

char* NameField(INPUT_ROLE role) {
    GAME_CONFIG& config = GameConfig();
    switch (role) {
        case INPUT_ROLE::STICK:
            return config.stickName;
        case INPUT_ROLE::RUDDER:
            return config.rudderName;
        default:
            return config.throttleName;
    }
}

void StoredAxes(INPUT_ROLE role, int axes[2]) {
    GAME_CONFIG& config = GameConfig();
    axes[1] = -1;
    if (role == INPUT_ROLE::STICK) {
        axes[0] = config.stickAxes[0];
        axes[1] = config.stickAxes[1];
    } else {
        axes[0] = role == INPUT_ROLE::RUDDER ? config.rudderAxis : config.throttleAxis;
    }
}

void StoreAxes(INPUT_ROLE role, const int axes[2]) {
    GAME_CONFIG& config = GameConfig();
    if (role == INPUT_ROLE::STICK) {
        config.stickAxes[0] = axes[0];
        config.stickAxes[1] = axes[1];
    } else if (role == INPUT_ROLE::RUDDER) {
        config.rudderAxis = axes[0];
    } else {
        config.throttleAxis = axes[0];
    }
}

// The field must have 256 bytes, and name must not point into it, as it is cleared first. Longer
// names are cut to 255 characters, and null gives an empty field.
void CopyName(char* field, const char* name) {
    std::memset(field, 0, kNameField);
    std::strncpy(field, name != nullptr ? name : "", kNameField - 1);
}

CORE::STRING SelectedName(INPUT_ROLE role) {
    INPUT_DEVICE_SERVICE& service = InputDeviceService();
    const int device = service.Selected(role);
    // A role without a device answers with the no-device text, so the result can be compared with
    // the record directly.
    return device >= 0 ? service.DeviceName(device) : service.NoDeviceName(role);
}

// First synchronisation: the no-device texts of the game's language.
void TakeNoDeviceTexts() {
    DEVICE_PREFS_STATE& state = State();
    INPUT_DEVICE_SERVICE& service = InputDeviceService();
    state.synchronised = true;
    service.SetStartValues(1.0f, 0);
    for (int i = 0; i < kInputRoles; ++i) {
        const INPUT_ROLE role = static_cast<INPUT_ROLE>(i);
        const char* text = GameText(kNoDeviceTexts[i]);
        CopyName(state.noDevice[i], *text != '\0' ? text : kNoDeviceWords[i]);
        service.SetNoDeviceName(role, state.noDevice[i]);
        char* stored = NameField(role);
        // A saved record names an empty role by the English word. It is changed to the text in use
        // because SyncRole compares with noDevice; a field that already matches is just rewritten.
        if (std::strcmp(stored, state.noDevice[i]) == 0 || std::strcmp(stored, kNoDeviceWords[i]) == 0)
            CopyName(stored, state.noDevice[i]);
    }
}

// Selects the stored device when the selection differs; a device that cannot
// be selected (no longer attached) leaves the role empty. A name never
// chosen (empty) keeps the service's own choice.
void SyncRole(INPUT_ROLE role) {
    INPUT_DEVICE_SERVICE& service = InputDeviceService();
    const char* stored = NameField(role);
    int storedAxes[2];
    int currentAxes[2];
    StoredAxes(role, storedAxes);
    service.SelectedAxes(role, currentAxes);
    const bool sameAxes =
        storedAxes[0] == currentAxes[0] && (role != INPUT_ROLE::STICK || storedAxes[1] == currentAxes[1]);
    if (*stored != '\0' && (SelectedName(role) != stored || !sameAxes)) {
        // The no-device text is tested first, so Select is not asked for a device of that name.
        // When Select returns 0 the role is emptied rather than left on the earlier device.
        if (std::strcmp(stored, State().noDevice[Index(role)]) == 0 ||
            service.Select(role, stored, storedAxes[0], storedAxes[1]) == 0)
            service.Deselect(role);
    }
    // The record now follows the service: the name of a device that is gone gives way to the
    // no-device text, and an empty name to whatever the service had chosen. The axes are read
    // again because Select or Deselect may have changed them.
    CopyName(NameField(role), SelectedName(role).c_str());
    service.SelectedAxes(role, currentAxes);
    StoreAxes(role, currentAxes);
}

}  // namespace

INPUT_DEVICE_SERVICE& PeripheralsDeviceService() {
    static PERIPHERALS_DEVICE_SERVICE service;
    return service;
}

void SetInputDeviceService(INPUT_DEVICE_SERVICE* service) {
    // The service is borrowed and must outlive its use; null brings back the engine's own. The
    // synchronised flag is left as it is.
    State().service = service;
}

INPUT_DEVICE_SERVICE& InputDeviceService() {
    return State().service != nullptr ? *State().service : PeripheralsDeviceService();
}

const char* StoredNoDeviceWord(INPUT_ROLE role) {
    return kNoDeviceWords[Index(role)];
}

int FindInputDevice(const char* name) {
    INPUT_DEVICE_SERVICE& service = InputDeviceService();
    // Null matches nothing; of two devices with the same name the first is found.
    for (int i = 0; name != nullptr && i < service.DeviceCount(); ++i) {
        if (service.DeviceName(i) == name)
            return i;
    }
    return -1;
}

int DeviceHasAxis(int device, int axis) {
    INPUT_DEVICE_SERVICE& service = InputDeviceService();
    if (device < 0 || device >= service.DeviceCount() || axis < 0 || axis >= kDeviceAxes)
        return 0;
    const DEVICE_AXIS a = service.Axis(device, axis);
    // An axis not marked present still counts when it has a range: minimum 0 and maximum 1000 give
    // 1, while 0 and 0 give 0.
    return a.present || a.minimum != a.maximum ? 1 : 0;
}

int DeviceNameHasAxis(const char* name, int axis) {
    return DeviceHasAxis(FindInputDevice(name), axis);
}

CORE::STRING StickDeviceName() {
    return SelectedName(INPUT_ROLE::STICK);
}

CORE::STRING RudderDeviceName() {
    return SelectedName(INPUT_ROLE::RUDDER);
}

CORE::STRING ThrottleDeviceName() {
    return SelectedName(INPUT_ROLE::THROTTLE);
}

// Leaves the stored axes alone; the next SyncInputDevices passes name and axes to Select together,
// so set both when the device changes.
void SetStickDeviceName(const char* name) {
    CopyName(NameField(INPUT_ROLE::STICK), name);
}

void SetRudderDeviceName(const char* name) {
    CopyName(NameField(INPUT_ROLE::RUDDER), name);
}

void SetThrottleDeviceName(const char* name) {
    CopyName(NameField(INPUT_ROLE::THROTTLE), name);
}

void SetStickAxes(int xAxis, int yAxis) {
    GameConfig().stickAxes[0] = xAxis;
    GameConfig().stickAxes[1] = yAxis;
}

void SetRudderAxis(int axis) {
    GameConfig().rudderAxis = axis;
}

void SetThrottleAxis(int axis) {
    GameConfig().throttleAxis = axis;
}

int SyncInputDevices() {
    // Must come before SyncRole, which compares with the texts filled in here.
    if (!State().synchronised)
        TakeNoDeviceTexts();
    INPUT_DEVICE_SERVICE& service = InputDeviceService();
    int ready = 1;
    for (int i = 0; i < kInputRoles; ++i) {
        const INPUT_ROLE role = static_cast<INPUT_ROLE>(i);
        SyncRole(role);
        // An empty role does not count against ready; a selected device that is not connected
        // does.
        if (service.Selected(role) >= 0 && !service.Ready(role))
            ready = 0;
    }
    const GAME_CONFIG& config = GameConfig();
    INPUT_SETTINGS settings;
    settings.stickSensor = config.stickSensor;
    settings.keyboardSensitivity = config.keyboardSensitivity;
    settings.rudderDeadZone = config.rudderDeadZone;
    settings.keyboardControl = config.keyboardControl;
    service.ApplySettings(settings);
    return ready;
}

int ReselectInputDevices() {
    // With the roles emptied first, SyncRole finds a mismatch for a stored device and selects it
    // afresh, even if the record did not change. A role whose stored name is empty stays without a
    // device.
    for (int i = 0; i < kInputRoles; ++i) InputDeviceService().Deselect(static_cast<INPUT_ROLE>(i));
    return SyncInputDevices();
}

bool InputDevicesSynchronised() {
    return State().synchronised;
}

void MarkMissingDevices() {
    DEVICE_PREFS_STATE& state = State();
    // Before the first synchronisation noDevice is empty and would match a name never chosen,
    // turning it into "No joystick" or the like.
    if (!state.synchronised)
        return;
    for (int i = 0; i < kInputRoles; ++i) {
        char* stored = NameField(static_cast<INPUT_ROLE>(i));
        if (std::strcmp(stored, state.noDevice[i]) == 0)
            CopyName(stored, kNoDeviceWords[i]);
    }
}

void ResetInputDevicePrefs() {
    // Also drops a service set by SetInputDeviceService. The record keeps its names, and the next
    // SyncInputDevices takes the texts again.
    State() = DEVICE_PREFS_STATE{};
}

namespace JOYSTICK {

float ApplyResponseCurve(float x, float s) {
    const float a = std::fabs(x);
    // For x = 0.5, s = 0 gives 0.125 by the power, and the second formula gives 0.25 at s = 1,
    // 0.375 at s = 1.5 and 0.5, a straight line, at s = 2. The two formulas meet at s = 1, where
    // both are the square, and full deflection stays 1 in either.
    const float shaped = s < 1.0f ? std::pow(a, 3.0f - s) : a * ((s - 1.0f) + a * (1.0f - (s - 1.0f)));
    // The curve works on the size of x; putting the sign back here makes both directions respond
    // alike.
    return x < 0 ? -shaped : shaped;
}

float ApplyResponseCurve(float x) {
    return ApplyResponseCurve(x, GameConfig().stickSensitivity);
}

}  // namespace JOYSTICK

}  // namespace GAME
