#pragma once

// One game controller of the device table: its identity, the six axes with
// their calibration, capabilities and the flags the device-name table sets.

#include <memory>

#include "core/text/strings.h"
#include "platform/devices/input_devices.h"

namespace platform {
class HAPTIC_DEVICE;
}

namespace PERIPHERALS {

// Axis numbers in the order the module uses everywhere.
enum AXIS_NUMBER : int { AXIS_X = 0, AXIS_Y, AXIS_R, AXIS_Z, AXIS_U, AXIS_V };
inline constexpr int kAxisCount = 6;

struct AXIS {
    float value = 0;  // normalised: 0 at the calibrated minimum, 1 at the maximum
    int raw = 0;
    int usable = 0;
    int minimum = 0;  // calibrated range
    int maximum = 0;
    float scale = 0;  // 1 / (maximum - minimum), 0 when the two are equal

    bool IsUsable() const { return usable != 0 || maximum != minimum; }
    // In 64 bits: the difference of two ints may not fit in one.
    void ComputeScale() {
        const long long range = static_cast<long long>(maximum) - minimum;
        scale = range != 0 ? 1.0f / static_cast<float>(range) : 0.0f;
    }
};

// The device-type word: its low byte is the kind, the second byte the subtype.
inline constexpr unsigned kDeviceKindJoystick = 0x14;
inline constexpr unsigned kDeviceKindGamepad = 0x15;
inline constexpr unsigned kDeviceKindDriving = 0x12;
inline constexpr unsigned kDeviceKindFlight = 0x16;
inline constexpr unsigned kDeviceKindSupplemental = 0x1C;
inline constexpr unsigned kSubtypeRudderPedals = 13;

inline unsigned DeviceSubtype(unsigned deviceType) {
    return (deviceType >> 8) & 0xFF;
}

struct FORCE_FEEDBACK_STATE;

struct DEVICE {
    DEVICE();
    ~DEVICE();
    DEVICE(const DEVICE&) = delete;
    DEVICE& operator=(const DEVICE&) = delete;

    int index = 0;           // position in the device table
    int joystickNumber = 0;  // the joystick-service port
    CORE::STRING name;       // product name, "Noname" when the device has none
    unsigned deviceType = 0;
    platform::DEVICE_INSTANCE instance;
    std::unique_ptr<platform::HAPTIC_DEVICE> haptic;  // only while force feedback runs on it
    int precise = 0;
    int forceWheel = 0;
    AXIS axes[kAxisCount];
    int hatCount = 0;
    int forceFeedback = 0;  // the device can play force feedback
    int buttonCount = 0;
    double forceGain = 1.0;
    double xForceFactor = 1.0;
    double yForceFactor = 1.0;
    int rampEffect = 0;
    int twinAxis = 0;
    int rotated = 0;
    int handsOn = 0;
    int lastButtons = 0;
    int lastHat = -1;
    int connected = 0;
    std::unique_ptr<FORCE_FEEDBACK_STATE> force;  // while force feedback runs; see force_feedback.h

    // Recomputes the scale of all six axes.
    void ComputeScales();
};

}  // namespace PERIPHERALS
