#pragma once

// The input-device module: finds the game controllers and the mouse, gives
// three roles to controllers (joystick, rudder, throttle) and one to a
// pointing device (mouse), reads them once per frame and publishes the
// results as the variables below, as events (peripheral_events.h) and
// through the queries. One instance; all state is module-wide and lives on
// the window thread.
//
// Life: Initialize (enumerates, assigns roles automatically, loads the
// calibration file, builds the role lists) -> Poll every frame -> Shutdown.
// Device choices are kept by name; the last entry of each role list is the
// "none" entry ("No joystick", "No rudder", "No throttle", "No mouse").

#include "console/window/application_window.h"
#include "core/containers/array.h"
#include "core/text/strings.h"

namespace PERIPHERALS {

struct DEVICE;
class DEVICE_TABLE;

// --- published variables (read and written directly) ---

// Output of an axis: the value at the calibrated minimum and at the maximum.
struct OUTPUT_RANGE {
    float atMinimum;
    float atMaximum;
};

extern float g_JoystickX;  // mapped values of the last poll
extern float g_JoystickY;
extern float g_Rudder;
extern float g_Throttle;
extern int g_Hat;              // hundredths of a degree, -1 centred
extern int g_ButtonWord;       // bit (global button number mod 32) while that button is down
extern int g_JoystickButtons;  // raw button words of the last read of each role's device
extern int g_RudderButtons;
extern int g_ThrottleButtons;
extern float g_MouseX;  // mouse motion of the last read
extern float g_MouseY;
extern float g_MouseWheel;
extern int g_MouseButtons;             // bit i while mouse button i is down (0 left, 1 right, 2 middle)
extern OUTPUT_RANGE g_JoystickXRange;  // (-1, 1)
extern OUTPUT_RANGE g_JoystickYRange;  // (-1, 1)
extern OUTPUT_RANGE g_RudderRange;     // (-1, 1)
extern OUTPUT_RANGE g_ThrottleRange;   // (1, 0): full throttle at the calibrated minimum
extern float g_JoystickXDeadZone;      // each 0.03
extern float g_JoystickYDeadZone;
extern float g_RudderDeadZone;
extern float g_ThrottleDeadZone;
extern float g_JoystickXGain;  // each 1.0
extern float g_JoystickYGain;
extern float g_RudderGain;
extern float g_ThrottleGain;
extern int g_HandsOnCheck;          // 1: a force-feedback stick counts only while held
extern int g_ForceFeedbackEnabled;  // 1: force feedback is sent
extern int g_ButtonEvents;          // 1: JOY_BUTTON_EVENT is sent
extern int g_AutomaticAssignment;   // 1: Initialize gives the roles to the first devices

// --- life cycle ---

// The window is the application's main window (console/application_window.h);
// the module never draws on it. Returns 1 on success, 0 without a window or when the device service cannot
// start. Callers pass (main window, 1, 0, 0, 0); the second argument is not
// used. The filters leave out of the rudder list controllers without an R
// axis (rudder pedals excepted) and out of the throttle list controllers
// without Z, U or V.
int Initialize(WINDOW_HANDLE window, int unused, int rudderFilter, int throttleFilter, int skipCalibration);
// Keeps the texts of the four "none" entries, releases every device and
// clears the lists; Initialize may be called again.
void Shutdown();
// Shutdown, then forgets the "none" texts (the defaults come back).
void Finalize();
// Fills the lists without taking the devices (for setup pages).
void ProbeDevices();
// Initialize again with the application's window (APPLICATION::GetMainWindow),
// then selects the devices
// chosen before by name; 1 when every selection succeeded.
int Reinitialize(int unused, int rudderFilter, int throttleFilter);
// Re-initialises and returns 1 when the attached controllers changed (or,
// with checkFilters, a filter changed); 0 otherwise.
int RefreshDevices(int checkFilters, int unused, int rudderFilter, int throttleFilter);

// --- per frame and activation ---

// Does nothing while the application is not active (APPLICATION::IsActive).
void Poll();
// Called on WM_ACTIVATE by the module's window-message parser.
void OnActivate();
void OnDeactivate();

// --- lists and names ---

const CORE::ARRAY<CORE::STRING>& GetJoystickNames();
const CORE::ARRAY<int>& GetJoystickForceFlags();
const CORE::ARRAY<CORE::STRING>& GetRudderNames();
const CORE::ARRAY<CORE::STRING>& GetThrottleNames();
const CORE::ARRAY<CORE::STRING>& GetMouseNames();
// The list's "none" entry (modifiable, e.g. for a localised text), or the
// stand-alone "none" text while the lists are not built.
CORE::STRING& GetLastJoystickName();
CORE::STRING& GetLastRudderName();
CORE::STRING& GetLastThrottleName();
CORE::STRING& GetLastMouseName();

// --- selection (1 on success, 0 on failure) ---

// A negative device removes the role. Axis -1: X and Y for the joystick, R
// for the rudder, the first usable of Z, U, V for the throttle.
int SelectJoystickByIndex(int device, int xAxis, int yAxis);
int SelectRudderByIndex(int device, int axis);
int SelectThrottleByIndex(int device, int axis);
// By the name in the role's list (exact comparison; the "none" entry removes
// the role); an unlisted name returns 0 and changes nothing.
int SelectJoystick(const char* name, int xAxis, int yAxis);
int SelectRudder(const char* name, int axis);
int SelectThrottle(const char* name, int axis);
// A negative number (or the "none" name) selects no mouse.
int SelectMouseByIndex(int number, int exclusive);
int SelectMouse(const char* name, int exclusive);

// --- queries ---

DEVICE* GetJoystickDevice();
DEVICE* GetRudderDevice();
DEVICE* GetThrottleDevice();
int GetJoystickId();  // the device's index, -1 without one
int GetRudderId();
int GetThrottleId();
int IsJoystickConnected();
int IsRudderConnected();
int IsThrottleConnected();
int JoystickHasForceFeedback();
int IsThrottlePrecise();
int GetMouseIndex();
int GetJoystickXAxis();
int GetJoystickYAxis();
int GetRudderAxis();
int GetThrottleAxis();
int IsJoystickHandsOn();
int IsJoystickActive();
// The enumerated controllers.
DEVICE_TABLE& GetDeviceTable();

// --- calibration by hand ---

// With a device in the role: polls once, then takes the role axis's raw
// value as its calibrated minimum (or maximum).
void SetJoystickXMin();
void SetJoystickXMax();
void SetJoystickYMin();
void SetJoystickYMax();
void SetRudderMin();
void SetRudderMax();
void SetThrottleMin();
void SetThrottleMax();
// Writes the calibrated ranges to "JoyCalib.txt" in the calibration folder
// (the file's reader and writer: joy_calibration_file.h); 1 on success.
int SaveCalibration();

}  // namespace PERIPHERALS
