// Role selection: joystick, rudder and throttle, by index and by name, and
// the automatic assignment of the first devices.

#include "input/force_feedback_internal.h"
#include "input/peripherals_state.h"
#include "platform/devices/input_devices.h"

namespace PERIPHERALS {

using namespace detail;

namespace {

// Gives controllers to the joystick, rudder and throttle roles and takes them away again. The
// functions that select by name turn a list entry into a table index and pass it to the ByIndex
// functions, which check presence and axes before they change the role. Each ByIndex call first
// zeroes its role's published values and the shared button words, even when it then fails. One
// device may hold several roles, so force feedback, which belongs to the joystick role, is
// released only when that role's device is involved and set up again at the end.
bool ValidAxis(int axis) {
    return axis >= 0 && axis < kAxisCount;
}

// An unplugged controller can still be selected by hand; the automatic assignment insists on
// kJoystickOk.
bool Accepted(int presence) {
    return presence == platform::kJoystickOk || presence == platform::kJoystickUnplugged;
}

DEVICE* DeviceAt(int index) {
    DEVICE_TABLE& table = Joystick().table;
    return index >= 0 && index < table.Count() ? table.At(index) : nullptr;
}

void ClearButtonWords() {
    g_Hat = -1;
    g_ButtonWord = g_JoystickButtons = g_RudderButtons = g_ThrottleButtons = 0;
}

// The last step of every selection: held buttons are reported again at the
// next poll, and force feedback is set up for the joystick.
int FinishSelection() {
    JOYSTICK_CONTEXT& context = Joystick();
    // A device that holds several roles is passed to SetUpForceFeedback once for each of them.
    for (DEVICE* device : {context.joystick, context.rudder, context.throttle}) {
        if (device)
            SetUpForceFeedback(*device);
    }
    return 1;
}

// Takes the device for the rudder or throttle role; force feedback is
// released only when the old device held the joystick's.
void TakeDevice(DEVICE*& role, DEVICE* device) {
    if (role == device)
        return;
    JOYSTICK_CONTEXT& context = Joystick();
    // Here the device also holds the joystick role and keeps it; FinishSelection then calls
    // SetUpForceFeedback on it again.
    if (role && role == context.joystick)
        ReleaseForceFeedback(*role);
    role = device;
}

// The first match wins: of two controllers with the same name only the earlier can be reached by
// name.
int IndexInList(const CORE::ARRAY<CORE::STRING>& names, const char* name) {
    for (int i = 0; i < names.Count(); ++i) {
        if (names[i] == name)
            return i;
    }
    return -1;
}

}  // namespace

namespace detail {

// The reading itself is dropped; what stays is the connected flag, refreshed on each call, also
// when the selection that asked then fails.
int CheckPresence(DEVICE& device) {
    platform::JOYSTICK_READING reading;
    const int result = platform::ReadJoystick(device.joystickNumber, reading);
    device.connected = result == platform::kJoystickOk ? 1 : 0;
    return result;
}

void ClearRoles() {
    JOYSTICK_CONTEXT& context = Joystick();
    if (context.joystick)
        ReleaseForceFeedback(*context.joystick);
    context.joystick = context.rudder = context.throttle = nullptr;
}

void AssignRolesAutomatically() {
    JOYSTICK_CONTEXT& context = Joystick();
    g_JoystickX = g_JoystickY = g_Rudder = g_Throttle = 0;
    g_Hat = -1;
    g_ButtonWord = 0;
    // Pedals go first, so that a stick with an R axis earlier in the table does not take the
    // rudder. With a stick at 0 and pedals at 1, the pedals become the rudder and the loop below
    // gives the stick the other two roles.
    for (int i = 0; i < context.table.Count() && !context.rudder; ++i) {
        DEVICE& device = *context.table.At(i);
        if (DeviceSubtype(device.deviceType) == kSubtypeRudderPedals &&
            CheckPresence(device) == platform::kJoystickOk)
            SelectRudderByIndex(i, -1);
    }
    for (int i = 0; i < context.table.Count(); ++i) {
        if (CheckPresence(*context.table.At(i)) != platform::kJoystickOk)
            continue;
        // Three separate tests let one controller fill every open role. A selection that fails
        // leaves its role empty, and the next connected controller is tried.
        if (!context.joystick)
            SelectJoystickByIndex(i, -1, -1);
        if (!context.rudder)
            SelectRudderByIndex(i, -1);
        if (!context.throttle)
            SelectThrottleByIndex(i, -1);
    }
}

}  // namespace detail

int SelectJoystickByIndex(int index, int xAxis, int yAxis) {
    JOYSTICK_CONTEXT& context = Joystick();
    g_JoystickX = g_JoystickY = 0;
    ClearButtonWords();
    if (index < 0) {
        if (!context.joystick)
            return 1;
        ReleaseForceFeedback(*context.joystick);
        context.joystick = nullptr;
        return FinishSelection();
    }
    DEVICE* device = DeviceAt(index);
    if (!device)
        return 0;
    if (xAxis == -1)
        xAxis = AXIS_X;
    if (yAxis == -1)
        yAxis = AXIS_Y;
    // ValidAxis must come before the axes are indexed. All checks are done before the context is
    // written, so a failure keeps the old device and its axes.
    if (!Accepted(CheckPresence(*device)) || !ValidAxis(xAxis) || !ValidAxis(yAxis) ||
        !device->axes[xAxis].IsUsable() || !device->axes[yAxis].IsUsable())
        return 0;
    // Stored even when the device stays the same, which is how a call changes only the axes.
    context.joystickXAxis = xAxis;
    context.joystickYAxis = yAxis;
    if (device != context.joystick) {
        if (context.joystick)
            ReleaseForceFeedback(*context.joystick);
        context.joystick = device;
    }
    return FinishSelection();
}

int SelectRudderByIndex(int index, int axis) {
    JOYSTICK_CONTEXT& context = Joystick();
    g_Rudder = 0;
    ClearButtonWords();
    // Any invalid axis, not just -1, falls back to R here; the joystick selection rejects such
    // values.
    if (!ValidAxis(axis))
        axis = AXIS_R;
    if (index < 0) {
        if (!context.rudder)
            return 1;
        TakeDevice(context.rudder, nullptr);
        return FinishSelection();
    }
    DEVICE* device = DeviceAt(index);
    if (!device || !Accepted(CheckPresence(*device)) || !device->axes[axis].IsUsable())
        return 0;
    context.rudderAxis = axis;
    TakeDevice(context.rudder, device);
    return FinishSelection();
}

int SelectThrottleByIndex(int index, int axis) {
    JOYSTICK_CONTEXT& context = Joystick();
    g_Throttle = 0;
    ClearButtonWords();
    if (!ValidAxis(axis))
        axis = AXIS_Z;
    if (index < 0) {
        if (!context.throttle)
            return 1;
        TakeDevice(context.throttle, nullptr);
        return FinishSelection();
    }
    DEVICE* device = DeviceAt(index);
    if (!device || !Accepted(CheckPresence(*device)))
        return 0;
    while (axis < kAxisCount && !device->axes[axis].IsUsable()) ++axis;
    // The search starts at the requested axis and only goes up, so the role may get a later axis
    // than the one asked for, and usable axes below the start are not considered.
    if (axis == kAxisCount)
        return 0;
    context.throttleAxis = axis;
    TakeDevice(context.throttle, device);
    return FinishSelection();
}

int SelectJoystick(const char* name, int xAxis, int yAxis) {
    const int entry = IndexInList(Lists().joystickNames, name);
    return entry < 0 ? 0 : SelectJoystickByIndex(Lists().joystickDevices[entry], xAxis, yAxis);
}

// List positions and table indices differ once a filter has left devices out: if only device 2 is
// in the rudder list, entry 0 maps to index 2.
int SelectRudder(const char* name, int axis) {
    const int entry = IndexInList(Lists().rudderNames, name);
    return entry < 0 ? 0 : SelectRudderByIndex(Lists().rudderDevices[entry], axis);
}

// The "none" entry maps to -1, which the ByIndex function takes as removal of the role.
int SelectThrottle(const char* name, int axis) {
    const int entry = IndexInList(Lists().throttleNames, name);
    return entry < 0 ? 0 : SelectThrottleByIndex(Lists().throttleDevices[entry], axis);
}

}  // namespace PERIPHERALS
