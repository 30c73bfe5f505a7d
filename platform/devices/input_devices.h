#pragma once

// The game-controller and pointing-device service the engine's input module
// is written against (SDL2 underneath).
//
// Game controllers sit on numbered ports, like the joystick ids of other
// systems: a device keeps its port while it stays attached, and a port is
// given again only after its device has left. The six axes of a controller
// are reported in the order X, Y, R, Z, U, V (see AxisForSlot below for the
// rule), as raw values 0..65535 (the middle of a centred stick is 32768).
// The point-of-view hat is reported in hundredths of a degree clockwise from
// forward, -1 when centred. At most 32 buttons are reported (one bit each).
//
// Pointing devices: the system mouse is the only one, listed while the
// program has a window system (the application started SDL's video
// subsystem); it reports relative motion, the wheel and five buttons.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Results of ReadJoystick (the joystick error numbers of other systems).
inline constexpr int kJoystickOk = 0;
inline constexpr int kJoystickBadPort = 165;    // nothing was ever bound to the port
inline constexpr int kJoystickUnplugged = 167;  // the port's device has left

inline constexpr int kJoystickPortCount = 16;
inline constexpr int kJoystickAxisCount = 6;
inline constexpr int kJoystickMaxButtons = 32;
inline constexpr int kJoystickAxisMaximum = 65535;

// What SDL tells of a controller's kind.
enum class JOYSTICK_KIND { UNKNOWN, GAMEPAD, WHEEL, FLIGHT_STICK, THROTTLE, ARCADE, OTHER };

// The per-instance identity of an attached controller: the product GUID's
// first twelve bytes followed by the instance number (little-endian), so two
// controllers of one model differ, and a controller plugged in again gets a
// new identity.
struct DEVICE_INSTANCE {
    std::uint8_t bytes[16] = {};
    bool operator==(const DEVICE_INSTANCE&) const = default;
};

struct JOYSTICK_DESCRIPTION {
    std::string name;  // the product name ("" when the device has none)
    JOYSTICK_KIND kind = JOYSTICK_KIND::UNKNOWN;
    DEVICE_INSTANCE instance;
    int port = kJoystickPortCount;  // kJoystickPortCount when every port is taken
    int buttonCount = 0;            // at most kJoystickMaxButtons
    int hatCount = 0;
};

// Calibration ranges as the device reports them: 0..65535 for each axis the
// device has, 0..0 for the others.
struct JOYSTICK_RANGES {
    int minimum[kJoystickAxisCount] = {};
    int maximum[kJoystickAxisCount] = {};
};

struct JOYSTICK_READING {
    int axes[kJoystickAxisCount] = {};  // raw values; 0 for missing axes
    std::uint32_t buttons = 0;          // bit i while button i is down
    int pov = -1;                       // first hat: hundredths of a degree, -1 centred
};

// The n-th axis of the device is axis n of the order X, Y, R, Z, U, V: two
// stick axes, then twist (R), then the throttle slider (Z), then the rest.
// This matches how SDL orders the axes of common sticks on Linux (X, Y,
// twist, throttle). Answers -1 past the sixth axis.
int AxisForSlot(int deviceAxis);

// Starts and stops the service (counted: every successful open needs a close).
bool OpenJoystickService();
void CloseJoystickService();

// Lists only SDL's virtual controllers, leaving out real hardware (tests).
void UseOnlyVirtualJoysticks(bool only);

// The attached controllers in the system's order, each bound to a port.
std::vector<JOYSTICK_DESCRIPTION> EnumerateJoysticks();
// False when the port holds no device.
bool GetJoystickRanges(int port, JOYSTICK_RANGES& ranges);
// Reads the device on the port now: kJoystickOk, kJoystickBadPort or
// kJoystickUnplugged (the reading is left untouched on failure).
int ReadJoystick(int port, JOYSTICK_READING& reading);

// --- pointing devices ---

inline constexpr int kPointerOk = 0;
inline constexpr int kPointerNotAcquired = 1;
inline constexpr int kPointerInputLost = 2;

struct POINTER_CAPS {
    int axes = 0;
    int buttons = 0;
};

struct POINTER_READING {
    int dx = 0;
    int dy = 0;
    int wheel = 0;              // 120 per notch, positive away from the user
    std::uint32_t buttons = 0;  // bit 0 left, 1 right, 2 middle, 3 and 4 the side buttons
};

// Names of the pointing devices (empty without a window system).
std::vector<std::string> EnumeratePointers();
// Opens pointer `index`; exclusive captures the pointer (relative mode).
bool OpenPointer(int index, bool exclusive, POINTER_CAPS& caps);
void ClosePointer();
bool AcquirePointer();
void UnacquirePointer();
// The motion since the last read and the buttons now.
int ReadPointer(POINTER_READING& reading);

}  // namespace platform
