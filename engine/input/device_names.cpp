/*
 * Derives a controller's type word, calibration and force traits from its product name.
 * ApplyDeviceNameTable overwrites axis ranges already stored in the device, so it has to run after
 * the reported ranges are filled in and before ComputeScales, the order DEVICE_TABLE::Enumerate
 * keeps.
 */
#include "input/device_names.h"

#include "core/text/strings.h"
#include "input/device.h"

namespace PERIPHERALS {

namespace {

// The result is a position, so 0 is a match at the very start and only a negative value means
// absent.
bool Contains(const CORE::STRING& name, const char* part) {
    return name.FindText(part) >= 0;
}

void SetRange(AXIS& axis, int minimum, int maximum) {
    axis.minimum = minimum;
    axis.maximum = maximum;
}

// An axis the device lacks keeps equal ends, so its scale stays 0 instead of gaining a made-up
// range.
void SetMaximumIfUsable(AXIS& axis, int maximum) {
    if (axis.IsUsable())
        axis.maximum = maximum;
}

}  // namespace

unsigned DeviceTypeFor(platform::JOYSTICK_KIND kind, const CORE::STRING& name) {
    CORE::STRING lower = name;
    lower.MakeLower();
    // Tested before the kind, so the name wins over whatever was reported; the word is 0x1C | (13
    // << 8) = 0xD1C.
    if (Contains(lower, "rudder") || Contains(lower, "pedal"))
        return kDeviceKindSupplemental | (kSubtypeRudderPedals << 8);
    switch (kind) {
        case platform::JOYSTICK_KIND::GAMEPAD:
        case platform::JOYSTICK_KIND::ARCADE:
            return kDeviceKindGamepad;
        case platform::JOYSTICK_KIND::WHEEL:
            return kDeviceKindDriving;
        case platform::JOYSTICK_KIND::FLIGHT_STICK:
        case platform::JOYSTICK_KIND::THROTTLE:
            return kDeviceKindFlight;
        default:
            return kDeviceKindJoystick;
    }
}

void ApplyDeviceNameTable(DEVICE& device) {
    const CORE::STRING& name = device.name;
    AXIS* axes = device.axes;
    // Cleared first so that a repeated call does not keep flags from an earlier match.
    device.precise = device.forceWheel = device.rampEffect = device.twinAxis = device.rotated = 0;

    // The name tests are separate, not a chain: a name that matches several gets them all, and a
    // later one overrides the values it sets.
    if (Contains(name, "Winder")) {
        device.precise = device.rampEffect = device.twinAxis = 1;
        if (Contains(name, "2"))
            device.rotated = 1;
        // Only the maximum is replaced; the minimum stays as reported.
        axes[AXIS_X].maximum = 65408;
        axes[AXIS_Y].maximum = 65408;
        SetRange(axes[AXIS_R], 1024, 64512);
        SetMaximumIfUsable(axes[AXIS_Z], 65024);
        SetMaximumIfUsable(axes[AXIS_U], 65024);
    }
    device.forceGain = 1.0;
    device.xForceFactor = 1.0;
    device.yForceFactor = 1.0;
    if (Contains(name, "WingMan")) {
        device.xForceFactor = 1.0;
        device.yForceFactor = -1.0;
        if (Contains(name, "3D")) {
            device.rampEffect = device.precise = 1;
            SetRange(axes[AXIS_X], 22848, 52096);
            SetRange(axes[AXIS_Y], 21056, 52288);
            SetRange(axes[AXIS_R], 17640, 46848);
            SetRange(axes[AXIS_Z], 10752, 45312);
        } else {
            device.forceGain = 0.3;
            axes[AXIS_X].maximum = 65436;
            axes[AXIS_Y].maximum = 65436;
            SetMaximumIfUsable(axes[AXIS_Z], 65436);
            SetMaximumIfUsable(axes[AXIS_U], 65436);
        }
    }
    if (Contains(name, "ForceFX")) {
        device.forceWheel = 1;
        axes[AXIS_X].maximum = 65280;
        axes[AXIS_Y].maximum = 65280;
    }
    if (Contains(name, "Thrustmaster Flight Control System")) {
        SetRange(axes[AXIS_X], 0, 58982);
        SetRange(axes[AXIS_Y], 0, 46162);
    }
}

}  // namespace PERIPHERALS
