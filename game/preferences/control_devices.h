#pragma once

// What the controls page asks of the input devices: the role lists (each
// ending with its no-device entry), the axes by number (0..5: 'x', 'y', 'r',
// 'z', 'u', 'v', the input layer's axes 0 to 5), selection checks, the
// stick's force feedback and hand sensor, the live values and the test
// effects. The program's answer goes through the input-device layer
// (PERIPHERALS) and the preferences' device service; tests install theirs.

#include "core/containers/array.h"
#include "core/text/strings.h"

namespace UI {

enum class CONTROL_ROLE { STICK, RUDDER, THROTTLE };

class CONTROL_DEVICES {
public:
    virtual ~CONTROL_DEVICES() = default;
    // True when the attached devices changed since the last look.
    virtual bool LookForChanges() = 0;
    // The devices enumerated again.
    virtual void Enumerate() = 0;
    // The preferences' input settings handed to the devices.
    virtual void ApplyInputSettings() = 0;
    virtual CORE::ARRAY<CORE::STRING> Names(CONTROL_ROLE role) = 0;
    virtual bool HasAxis(const char* device, int axis) = 0;
    // Whether the device can take the role (with the axis, -1 the default ones).
    virtual bool CanSelect(CONTROL_ROLE role, const char* device, int axis) = 0;
    virtual bool HasForceFeedback() = 0;
    virtual bool HandOn() = 0;
    virtual float StickX() = 0;
    virtual float StickY() = 0;
    virtual float RawRudder() = 0;
    virtual float RawThrottle() = 0;
    virtual void PlaySpring(double stiffnessX, double stiffnessY, double offsetX, double offsetY) = 0;
    virtual void PlaySlowForces() = 0;
    virtual void PlayVibrations() = 0;

    // Calibration: the stick's button mask, whether the role's device answers
    // its polls, the ends of its axis range taken from the present raw
    // readings, and the ranges saved to "JoyCalib.txt". The high end is
    // refused (false, nothing changed) when it equals the low one.
    virtual int ButtonMask() = 0;
    virtual bool Responds(CONTROL_ROLE role) = 0;
    virtual void TakeLowEnd(CONTROL_ROLE role) = 0;
    virtual bool TakeHighEnd(CONTROL_ROLE role) = 0;
    virtual void SaveCalibration() = 0;
};

// The installed one (null: the program's).
CONTROL_DEVICES& ControlDevices();
void SetControlDevices(CONTROL_DEVICES* devices);

// The axis letters, "'x'" .. "'v'".
const char* AxisText(int axis);
inline constexpr int kControlAxes = 6;

}  // namespace UI
