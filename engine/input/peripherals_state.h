#pragma once

// The module-wide state of the input devices, shared by the files of this
// module only.

#include <vector>

#include "core/containers/array.h"
#include "core/text/strings.h"
#include "input/device_table.h"
#include "input/peripherals.h"

namespace PERIPHERALS::detail {

struct JOYSTICK_CONTEXT {
    WINDOW_HANDLE window = nullptr;
    bool serviceOpen = false;
    DEVICE_TABLE table;
    DEVICE* joystick = nullptr;
    int joystickXAxis = AXIS_X;
    int joystickYAxis = AXIS_Y;
    DEVICE* rudder = nullptr;
    int rudderAxis = AXIS_R;
    DEVICE* throttle = nullptr;
    int throttleAxis = AXIS_Z;
    double handsOnPollPeriod = 0.2;
    double lastHandsOnPoll = 0;
    int highestButton = 127;
    // The filters and flag of the last Initialize.
    int rudderFilter = 0;
    int throttleFilter = 0;
    int skipCalibration = 0;
};

struct MOUSE_CONTEXT {
    WINDOW_HANDLE window = nullptr;
    bool open = false;  // a pointer is open on the platform side
    std::vector<CORE::STRING> names;
    int current = -1;
    int axes = 0;
    int buttons = 0;
    int exclusive = 0;
};

inline constexpr const char* kNoJoystickText = "No joystick";
inline constexpr const char* kNoRudderText = "No rudder";
inline constexpr const char* kNoThrottleText = "No throttle";
inline constexpr const char* kNoMouseText = "No mouse";

struct ROLE_LISTS {
    CORE::ARRAY<CORE::STRING> joystickNames;
    CORE::ARRAY<int> joystickDevices;
    CORE::ARRAY<int> joystickForce;
    CORE::ARRAY<CORE::STRING> rudderNames;
    CORE::ARRAY<int> rudderDevices;
    CORE::ARRAY<CORE::STRING> throttleNames;
    CORE::ARRAY<int> throttleDevices;
    CORE::ARRAY<CORE::STRING> mouseNames;
    // The stand-alone "none" texts (used while the lists are not built).
    CORE::STRING noJoystick = kNoJoystickText;
    CORE::STRING noRudder = kNoRudderText;
    CORE::STRING noThrottle = kNoThrottleText;
    CORE::STRING noMouse = kNoMouseText;
    bool initialised = false;
};

// The values last sent as events.
struct SENT_VALUES {
    float joystickX = 0;
    float joystickY = 0;
    float rudder = 0;
    float throttle = 0;
    int hat = -1;
};

JOYSTICK_CONTEXT& Joystick();
MOUSE_CONTEXT& Mouse();
ROLE_LISTS& Lists();
SENT_VALUES& Sent();

// Role lists (role_lists.cpp).
void BuildRoleLists();
void ClearRoleLists();
void KeepNoneTexts();
void SetDefaultNoneTexts();

// Mouse (mouse.cpp).
void EnumerateMice();
void ReleaseMouse();
void ReadMouse();

// Controllers (selection.cpp, controller_poll.cpp).
// Reads every controller (the presence check): 0, or the service's error.
int CheckPresence(DEVICE& device);
void AssignRolesAutomatically();
void ClearRoles();
void PollControllers();

}  // namespace PERIPHERALS::detail
