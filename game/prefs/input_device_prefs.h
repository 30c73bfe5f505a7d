#pragma once

// The input-device preferences (stick, rudder and throttle names and axes,
// sensitivities, dead zone) kept in step with the engine's input-device
// service, and the stick's response curve.

#include "core/text/strings.h"

namespace GAME {

enum class INPUT_ROLE : int { STICK = 0, RUDDER = 1, THROTTLE = 2 };
constexpr int kInputRoles = 3;
constexpr int kDeviceAxes = 7;

struct DEVICE_AXIS {
    bool present = false;
    int minimum = 0;
    int maximum = 0;
};

// The settings the preferences hand to the input service.
struct INPUT_SETTINGS {
    int stickSensor = 0;
    float keyboardSensitivity = 0;
    float rudderDeadZone = 0;
    int keyboardControl = 0;
    float stickDeadZone = 0.03f;
    float throttleDeadZone = 0.03f;
};

// What the preferences need of the input-device service. The program uses
// the engine's (PeripheralsDeviceService); tests install their own.
class INPUT_DEVICE_SERVICE {
public:
    virtual ~INPUT_DEVICE_SERVICE() = default;
    virtual int DeviceCount() = 0;
    virtual CORE::STRING DeviceName(int device) = 0;
    virtual DEVICE_AXIS Axis(int device, int axis) = 0;
    // The selected device's index, -1 without one; its axes (-1 unused).
    virtual int Selected(INPUT_ROLE role) = 0;
    virtual void SelectedAxes(INPUT_ROLE role, int axes[2]) = 0;
    // 1 when the device of that name was selected with the axes.
    virtual int Select(INPUT_ROLE role, const char* name, int axis0, int axis1) = 0;
    virtual void Deselect(INPUT_ROLE role) = 0;
    virtual bool Ready(INPUT_ROLE role) = 0;
    virtual CORE::STRING NoDeviceName(INPUT_ROLE role) = 0;
    virtual void SetNoDeviceName(INPUT_ROLE role, const char* name) = 0;
    // The two values set once, at the first synchronisation.
    virtual void SetStartValues(float gain, int automaticAssignment) = 0;
    virtual void ApplySettings(const INPUT_SETTINGS& settings) = 0;
};

INPUT_DEVICE_SERVICE& PeripheralsDeviceService();
// Null restores the engine's service.
void SetInputDeviceService(INPUT_DEVICE_SERVICE* service);
INPUT_DEVICE_SERVICE& InputDeviceService();

// The English words that stand for "no device" in the preferences file.
const char* StoredNoDeviceWord(INPUT_ROLE role);

int FindInputDevice(const char* name);
int DeviceHasAxis(int device, int axis);
int DeviceNameHasAxis(const char* name, int axis);

CORE::STRING StickDeviceName();
CORE::STRING RudderDeviceName();
CORE::STRING ThrottleDeviceName();
void SetStickDeviceName(const char* name);
void SetRudderDeviceName(const char* name);
void SetThrottleDeviceName(const char* name);
void SetStickAxes(int xAxis, int yAxis);
void SetRudderAxis(int axis);
void SetThrottleAxis(int axis);

// Selects the devices the preferences name and writes the resulting selection
// back; 1 when each device is absent (its no-device name) or ready.
int SyncInputDevices();
bool InputDevicesSynchronised();
// Deselects the three devices and selects them again by their stored names.
int ReselectInputDevices();
// Before the preferences are saved: no-device texts become the English words.
void MarkMissingDevices();
// Forgets the synchronisation (start and tests).
void ResetInputDevicePrefs();

namespace JOYSTICK {
// The stick's response: x in -1..1 shaped by the stick sensitivity.
float ApplyResponseCurve(float x);
float ApplyResponseCurve(float x, float sensitivity);
}  // namespace JOYSTICK

}  // namespace GAME
