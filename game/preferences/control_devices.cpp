/*
 * Answers the CONTROL_DEVICES interface from the global PERIPHERALS layer, mostly by forwarding a
 * call and turning its integer result into a bool. Calibration has logic of its own: TakeEnds
 * picks the setters for a role, and TakeHighEnd inspects the axes behind them so that it can undo
 * a range of zero width. Callers get the current object from ControlDevices, which is the built-in
 * one unless SetControlDevices has installed another.
 */
#include "preferences/control_devices.h"

#include "input/device.h"
#include "input/force_feedback.h"
#include "input/peripherals.h"
#include "prefs/input_device_prefs.h"

namespace UI {
namespace {

// Declared ahead because TakeLowEnd, defined inside the class, calls it.
void TakeEnds(CONTROL_ROLE role, bool high);

class PERIPHERAL_DEVICES : public CONTROL_DEVICES {
public:
    bool LookForChanges() override { return PERIPHERALS::RefreshDevices(0, 1, 0, 0) != 0; }
    void Enumerate() override { PERIPHERALS::Reinitialize(1, 0, 0); }
    void ApplyInputSettings() override { GAME::SyncInputDevices(); }
    CORE::ARRAY<CORE::STRING> Names(CONTROL_ROLE role) override {
        switch (role) {
            case CONTROL_ROLE::STICK:
                return PERIPHERALS::GetJoystickNames();
            case CONTROL_ROLE::RUDDER:
                return PERIPHERALS::GetRudderNames();
            default:
                return PERIPHERALS::GetThrottleNames();
        }
    }
    bool HasAxis(const char* device, int axis) override { return GAME::DeviceNameHasAxis(device, axis) != 0; }
    bool CanSelect(CONTROL_ROLE role, const char* device, int axis) override {
        switch (role) {
            case CONTROL_ROLE::STICK:
                // The stick is selected as a whole, so the axis argument is not used for this
                // role.
                return PERIPHERALS::SelectJoystick(device, -1, -1) != 0;
            case CONTROL_ROLE::RUDDER:
                return PERIPHERALS::SelectRudder(device, axis) != 0;
            default:
                return PERIPHERALS::SelectThrottle(device, axis) != 0;
        }
    }
    bool HasForceFeedback() override { return PERIPHERALS::JoystickHasForceFeedback() != 0; }
    bool HandOn() override { return PERIPHERALS::IsJoystickHandsOn() != 0; }
    float StickX() override { return PERIPHERALS::g_JoystickX; }
    float StickY() override { return PERIPHERALS::g_JoystickY; }
    float RawRudder() override { return PERIPHERALS::g_Rudder; }
    float RawThrottle() override { return PERIPHERALS::g_Throttle; }
    void PlaySpring(double sx, double sy, double ox, double oy) override {
        PERIPHERALS::SetCenteringSpring(sx, sy, ox, oy);
    }
    void PlaySlowForces() override {
        static const PERIPHERALS::FORCE_POINT kPush[] = {
            {0.0, 0.0, 0.3}, {1.0, 1.0, 0.0}, {3.0, -1.0, -1.0}, {0.3, 0.0, 0.0}};
        // The 4 is the number of points in kPush; the two must change together.
        PERIPHERALS::AddForceImpulse(kPush, 4, 0);
    }
    void PlayVibrations() override {
        PERIPHERALS::StartVibration(0, 0, 0.7, 0.0, 7.0, 0.0, 0.0, 0.0, 1.0, 0.0);
    }

    int ButtonMask() override { return PERIPHERALS::g_JoystickButtons; }
    bool Responds(CONTROL_ROLE role) override {
        switch (role) {
            case CONTROL_ROLE::STICK:
                return PERIPHERALS::IsJoystickConnected() != 0;
            case CONTROL_ROLE::RUDDER:
                return PERIPHERALS::IsRudderConnected() != 0;
            default:
                return PERIPHERALS::IsThrottleConnected() != 0;
        }
    }
    void TakeLowEnd(CONTROL_ROLE role) override { TakeEnds(role, false); }
    bool TakeHighEnd(CONTROL_ROLE role) override;
    void SaveCalibration() override { PERIPHERALS::SaveCalibration(); }
};

// The role's axes take their low or high ends from the present readings.
void TakeEnds(CONTROL_ROLE role, bool high) {
    using SETTER = void (*)();
    // Rows follow the order of CONTROL_ROLE and must be kept in step with it; nullptr pads the
    // roles with one axis. RUDDER with high false picks kLow[1], calls SetRudderMin and skips the
    // empty slot.
    static const SETTER kLow[3][2] = {{PERIPHERALS::SetJoystickXMin, PERIPHERALS::SetJoystickYMin},
                                      {PERIPHERALS::SetRudderMin, nullptr},
                                      {PERIPHERALS::SetThrottleMin, nullptr}};
    static const SETTER kHigh[3][2] = {{PERIPHERALS::SetJoystickXMax, PERIPHERALS::SetJoystickYMax},
                                       {PERIPHERALS::SetRudderMax, nullptr},
                                       {PERIPHERALS::SetThrottleMax, nullptr}};
    for (SETTER set : (high ? kHigh : kLow)[static_cast<int>(role)])
        if (set != nullptr)
            set();
}

// The role's calibrated axes (the stick's two, the others' one).
int RoleAxes(CONTROL_ROLE role, PERIPHERALS::AXIS* axes[2]) {
    // The pointers handed out point into the device's own axes, so a write through them changes
    // the live calibration. Without a device the count is 0 and the array is left as the caller
    // filled it.
    PERIPHERALS::DEVICE* device = role == CONTROL_ROLE::STICK    ? PERIPHERALS::GetJoystickDevice()
                                  : role == CONTROL_ROLE::RUDDER ? PERIPHERALS::GetRudderDevice()
                                                                 : PERIPHERALS::GetThrottleDevice();
    if (device == nullptr)
        return 0;
    // The -1 for roles with one axis is dropped by the range check below, as is an axis number
    // that is not assigned. The result is therefore 0, 1 or 2 axes, packed from the front.
    const int numbers[2] = {role == CONTROL_ROLE::STICK    ? PERIPHERALS::GetJoystickXAxis()
                            : role == CONTROL_ROLE::RUDDER ? PERIPHERALS::GetRudderAxis()
                                                           : PERIPHERALS::GetThrottleAxis(),
                            role == CONTROL_ROLE::STICK ? PERIPHERALS::GetJoystickYAxis() : -1};
    int count = 0;
    for (int number : numbers)
        if (number >= 0 && number < PERIPHERALS::kAxisCount)
            axes[count++] = &device->axes[number];
    return count;
}

// Works on the role as a unit: one dead stick axis refuses both. If a stick axis has ends 100 and
// 900 and the new reading is 100, maximum equals minimum, so 900 is put back. With no axes found
// nothing counts as dead and the result is true.
bool PERIPHERAL_DEVICES::TakeHighEnd(CONTROL_ROLE role) {
    PERIPHERALS::AXIS* axes[2] = {nullptr, nullptr};
    const int count = RoleAxes(role, axes);
    int kept[2] = {0, 0};
    // The old maxima must be read before TakeEnds, which overwrites them.
    for (int i = 0; i < count; ++i) kept[i] = axes[i]->maximum;
    TakeEnds(role, true);
    bool dead = false;
    for (int i = 0; i < count; ++i) dead = dead || axes[i]->maximum == axes[i]->minimum;
    if (!dead)
        return true;
    // Both ends at one reading would leave a dead axis: the old end back.
    for (int i = 0; i < count; ++i) {
        axes[i]->maximum = kept[i];
        // The scale depends on both ends, so it is worked out again for the restored range.
        axes[i]->ComputeScale();
    }
    return false;
}

PERIPHERAL_DEVICES gPeripherals;
// Never null, since SetControlDevices swaps null for the built-in object. It does not own what it
// points to: an installed object must stay alive until another replaces it.
CONTROL_DEVICES* gDevices = &gPeripherals;

}  // namespace

CONTROL_DEVICES& ControlDevices() {
    return *gDevices;
}

void SetControlDevices(CONTROL_DEVICES* devices) {
    gDevices = devices != nullptr ? devices : &gPeripherals;
}

const char* AxisText(int axis) {
    // The index is the axis number used throughout the page. Numbers such as -1 or 6 fail the
    // range check before the table is read.
    static const char* const kTexts[kControlAxes] = {"'x'", "'y'", "'r'", "'z'", "'u'", "'v'"};
    return axis >= 0 && axis < kControlAxes ? kTexts[axis] : "";
}

}  // namespace UI
