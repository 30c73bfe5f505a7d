#include "preferences/control_devices.h"

#include "input/force_feedback.h"
#include "input/peripherals.h"
#include "prefs/input_device_prefs.h"

namespace UI {
namespace {

class PERIPHERAL_DEVICES : public CONTROL_DEVICES {
public:
    bool LookForChanges() override { return PERIPHERALS::RefreshDevices(0, 1, 0, 0) != 0; }
    void Enumerate() override { PERIPHERALS::Reinitialize(1, 0, 0); }
    void ApplyInputSettings() override { GAME::ReselectInputDevices(); }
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
        static const PERIPHERALS::FORCE_POINT kPush[] = {{0.6, 0.0, 0.4}, {-0.6, 0.0, 0.8}, {0.0, 0.0, 0.4}};
        PERIPHERALS::AddForceImpulse(kPush, 3, 1);
    }
    void PlayVibrations() override {
        PERIPHERALS::StartVibration(PERIPHERALS::VIBRATION_SINE, 1, 0.6, 0.0, 20.0, 0.0, 0.0, 0.1, 1.0, 0.2);
    }
};

PERIPHERAL_DEVICES gPeripherals;
CONTROL_DEVICES* gDevices = &gPeripherals;

}  // namespace

CONTROL_DEVICES& ControlDevices() {
    return *gDevices;
}

void SetControlDevices(CONTROL_DEVICES* devices) {
    gDevices = devices != nullptr ? devices : &gPeripherals;
}

const char* AxisText(int axis) {
    static const char* const kTexts[kControlAxes] = {"'x'", "'y'", "'r'", "'z'", "'u'", "'v'"};
    return axis >= 0 && axis < kControlAxes ? kTexts[axis] : "";
}

}  // namespace UI
