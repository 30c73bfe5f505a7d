// The module's variables and life cycle, the per-frame poll with its events,
// activation and the queries.

#include "input/peripherals.h"

#include "core/runtime/events.h"
#include "input/force_feedback_internal.h"
#include "input/joy_calibration_file.h"
#include "input/peripheral_events.h"
#include "input/peripherals_state.h"
#include "platform/devices/haptics.h"
#include "platform/devices/input_devices.h"

namespace PERIPHERALS {

float g_JoystickX = 0;
float g_JoystickY = 0;
float g_Rudder = 0;
float g_Throttle = 0;
// Hundredths of a degree, -1 when centred; SendEvents turns it into whole degrees.
int g_Hat = -1;
int g_ButtonWord = 0;
int g_JoystickButtons = 0;
int g_RudderButtons = 0;
int g_ThrottleButtons = 0;
float g_MouseX = 0;
float g_MouseY = 0;
float g_MouseWheel = 0;
int g_MouseButtons = 0;
OUTPUT_RANGE g_JoystickXRange = {-1.0f, 1.0f};
OUTPUT_RANGE g_JoystickYRange = {-1.0f, 1.0f};
OUTPUT_RANGE g_RudderRange = {-1.0f, 1.0f};
OUTPUT_RANGE g_ThrottleRange = {1.0f, 0.0f};
float g_JoystickXDeadZone = 0.03f;
float g_JoystickYDeadZone = 0.03f;
float g_RudderDeadZone = 0.03f;
float g_ThrottleDeadZone = 0.03f;
float g_JoystickXGain = 1.0f;
float g_JoystickYGain = 1.0f;
float g_RudderGain = 1.0f;
float g_ThrottleGain = 1.0f;
int g_HandsOnCheck = 1;
int g_ForceFeedbackEnabled = 1;
int g_ButtonEvents = 1;
int g_AutomaticAssignment = 1;

using namespace detail;

namespace {

// The token ProbeDevices initialises with: it needs no window of its own.
int g_probeWindow = 0;

void ClearValues() {
    g_JoystickX = g_JoystickY = g_Rudder = g_Throttle = 0;
    // The hat clears to -1 because 0 is a real direction, forward.
    g_Hat = -1;
    g_ButtonWord = g_JoystickButtons = g_RudderButtons = g_ThrottleButtons = 0;
}

template <class EVENT>
void Send(EVENT event) {
    subscriber2<EVENT>::Send(event);
}

void SendEvents() {
    // Holds the values of the previous poll. The position events go out only when a value differs
    // from it.
    SENT_VALUES& sent = Sent();
    if (IsJoystickActive()) {
        if (g_JoystickX != sent.joystickX || g_JoystickY != sent.joystickY)
            Send(JOYSTICK_POSITION_EVENT{g_JoystickX, g_JoystickY});
    } else {
        // Stick at 0.4 when it stops being active: this poll sends (0, 0), and the zeroing below
        // makes the stored value 0, so the next poll sends nothing. Without the zeroing 0.4 would
        // be stored and (0, 0) could be sent again at the next poll.
        if (sent.joystickX != 0 || sent.joystickY != 0)
            Send(JOYSTICK_POSITION_EVENT{0, 0});
        g_JoystickX = g_JoystickY = 0;
    }
    if (g_Rudder != sent.rudder)
        Send(RUDDER_POSITION_EVENT{g_Rudder});
    if (g_Throttle != sent.throttle)
        Send(THROTTLE_POSITION_EVENT{g_Throttle});
    // The comparison is made in hundredths: 9000 gives 90, and a move on to 9050 sends 90 once
    // more.
    if (g_Hat != sent.hat)
        Send(POV_POSITION_EVENT{g_Hat < 0 ? -1 : static_cast<int>(g_Hat * 0.01)});
    sent.joystickX = g_JoystickX;
    sent.joystickY = g_JoystickY;
    sent.rudder = g_Rudder;
    sent.throttle = g_Throttle;
    sent.hat = g_Hat;
    // Motion is relative, so it is not compared with the last one: two reads of 3 units each are
    // two movements and both must be sent.
    if (g_MouseX != 0 || g_MouseY != 0 || g_MouseWheel != 0)
        Send(MOUSE_POSITION_EVENT{g_MouseX, g_MouseY, g_MouseWheel});
}

// Releases the devices; the lists stay as they are.
void ReleaseDevices() {
    JOYSTICK_CONTEXT& context = Joystick();
    ClearRoles();
    // Needs the device objects, so it runs before the table releases them.
    for (int i = 0; i < context.table.Count(); ++i) ReleaseForceFeedback(*context.table.At(i));
    context.table.Release();
    ReleaseMouse();
    Mouse().names.clear();
    // Closed after the devices and the mouse are released. The flag keeps a repeated Shutdown from
    // closing the service twice.
    if (context.serviceOpen)
        platform::CloseJoystickService();
    context.serviceOpen = false;
    context.window = nullptr;
    // Without a window SelectMouseByIndex refuses every call until Initialize sets one again.
    Mouse().window = nullptr;
    ClearValues();
}

const CORE::STRING& RoleName(const DEVICE* device) {
    // A static empty string lets the function return a reference even when no device holds the
    // role.
    static const CORE::STRING none;
    return device ? device->name : none;
}

// Polls all devices once and calibrates one end of the role's axis.
void CalibrateEnd(DEVICE* device, int axis, bool maximum) {
    if (!device)
        return;
    // A fresh poll makes raw the position held at this moment rather than that of the last frame.
    PollControllers();
    AXIS& target = device->axes[axis];
    (maximum ? target.maximum : target.minimum) = target.raw;
    // The new end takes effect at once but only in memory; a save of the calibration puts it on
    // disk.
    target.ComputeScale();
}

}  // namespace

namespace detail {

JOYSTICK_CONTEXT& Joystick() {
    // Built on first use, so the state can be reached whatever the order in which static objects
    // are initialised.
    static JOYSTICK_CONTEXT context;
    return context;
}

MOUSE_CONTEXT& Mouse() {
    static MOUSE_CONTEXT mouse;
    return mouse;
}

ROLE_LISTS& Lists() {
    static ROLE_LISTS lists;
    return lists;
}

SENT_VALUES& Sent() {
    static SENT_VALUES sent;
    return sent;
}

}  // namespace detail

int Initialize(WINDOW_HANDLE window, int, int rudderFilter, int throttleFilter, int skipCalibration) {
    JOYSTICK_CONTEXT& context = Joystick();
    // Stored before the window check, so even a refused call leaves these settings for
    // ProbeDevices and Reinitialize to pass on.
    context.rudderFilter = rudderFilter;
    context.throttleFilter = throttleFilter;
    context.skipCalibration = skipCalibration;
    if (!window)
        return 0;
    // Drops the devices and role lists of an earlier call, so Initialize may be repeated without a
    // Shutdown in between.
    Shutdown();
    SetDefaultNoneTexts();
    if (!platform::OpenJoystickService())
        return 0;
    context.serviceOpen = true;
    context.window = window;
    context.lastHandsOnPoll = 0;
    ClearValues();
    Sent() = SENT_VALUES();  // the first poll reports every position of the new devices
    context.table.Enumerate(Haptics());
    if (context.table.Count() > 0 && g_AutomaticAssignment)
        AssignRolesAutomatically();
    // Runs after the enumeration because ranges are matched to the devices in the table. The
    // result is ignored: a missing file does not make the start-up fail.
    if (!skipCalibration)
        LoadCalibration();
    ReleaseMouse();
    // SelectMouseByIndex needs the window, the open service and the list of names, so all three
    // are in place before the first mouse is selected. Having no mouse does not fail Initialize.
    Mouse().window = window;
    EnumerateMice();
    SelectMouseByIndex(0, 0);
    BuildRoleLists();
    Lists().initialised = true;
    return 1;
}

void Shutdown() {
    KeepNoneTexts();
    ReleaseDevices();
    ClearRoleLists();
}

void Finalize() {
    Shutdown();
    ROLE_LISTS& lists = Lists();
    lists.noJoystick.DetachToEmpty();
    lists.noRudder.DetachToEmpty();
    lists.noThrottle.DetachToEmpty();
    lists.noMouse.DetachToEmpty();
    SetDefaultNoneTexts();
    // The lists hold different element types; the common base lets one loop free their storage.
    for (CORE::ARRAY_BASE* list : {static_cast<CORE::ARRAY_BASE*>(&lists.joystickNames),
                                   static_cast<CORE::ARRAY_BASE*>(&lists.joystickDevices),
                                   static_cast<CORE::ARRAY_BASE*>(&lists.joystickForce),
                                   static_cast<CORE::ARRAY_BASE*>(&lists.rudderNames),
                                   static_cast<CORE::ARRAY_BASE*>(&lists.rudderDevices),
                                   static_cast<CORE::ARRAY_BASE*>(&lists.throttleNames),
                                   static_cast<CORE::ARRAY_BASE*>(&lists.throttleDevices),
                                   static_cast<CORE::ARRAY_BASE*>(&lists.mouseNames)})
        list->ReleaseArrayStorage();
}

void ProbeDevices() {
    const JOYSTICK_CONTEXT& context = Joystick();
    // Only the devices are released, not the role lists that Initialize has just built, so the
    // names can be shown without keeping a device open. Devices in use before the call are
    // dropped, since Initialize shuts down first.
    if (Initialize(&g_probeWindow, 1, context.rudderFilter, context.throttleFilter, context.skipCalibration))
        ReleaseDevices();
}

int Reinitialize(int, int rudderFilter, int throttleFilter) {
    JOYSTICK_CONTEXT& context = Joystick();
    context.rudderFilter = rudderFilter;
    context.throttleFilter = throttleFilter;
    // The names are copied because Initialize releases the devices that own them.
    const CORE::STRING joystick = RoleName(context.joystick);
    const CORE::STRING rudder = RoleName(context.rudder);
    const CORE::STRING throttle = RoleName(context.throttle);
    const MOUSE_CONTEXT& mouse = Mouse();
    const CORE::STRING mouseName = mouse.current >= 0 ? mouse.names[mouse.current] : CORE::STRING();
    // Read now, because Initialize selects mouse 0 as non-exclusive and overwrites the stored
    // mode.
    const int exclusive = mouse.exclusive;

    const int automatic = g_AutomaticAssignment;
    // Keeps Initialize from assigning roles that the selections below are about to set; the
    // caller's setting is put back before returning.
    g_AutomaticAssignment = 0;
    int result =
        Initialize(APPLICATION::GetMainWindow(), 1, rudderFilter, throttleFilter, context.skipCalibration);
    // An empty name means the role was unassigned and is restored as such. With &= every role is
    // still selected after an earlier one failed, which && would skip.
    result &= joystick.IsEmpty() ? SelectJoystickByIndex(-1, -1, -1) : SelectJoystick(joystick, -1, -1);
    result &= rudder.IsEmpty() ? SelectRudderByIndex(-1, -1) : SelectRudder(rudder, -1);
    result &= throttle.IsEmpty() ? SelectThrottleByIndex(-1, -1) : SelectThrottle(throttle, -1);
    result &= mouseName.IsEmpty() ? SelectMouseByIndex(-1, exclusive) : SelectMouse(mouseName, exclusive);
    g_AutomaticAssignment = automatic;
    return result;
}

int RefreshDevices(int checkFilters, int, int rudderFilter, int throttleFilter) {
    JOYSTICK_CONTEXT& context = Joystick();
    // Returns 1 because a set-up was run, whatever its outcome.
    if (checkFilters && (rudderFilter != context.rudderFilter || throttleFilter != context.throttleFilter)) {
        Reinitialize(0, rudderFilter, throttleFilter);
        return 1;
    }
    const auto found = platform::EnumerateJoysticks();
    // A longer list is a change by itself. The loop below therefore runs only when the list found
    // is no longer than the table, which keeps At(i) within range.
    bool changed = static_cast<int>(found.size()) > context.table.Count();
    for (int i = 0; !changed && i < static_cast<int>(found.size()); ++i)
        changed = !(found[i].instance == context.table.At(i)->instance);
    if (!changed)
        return 0;
    Reinitialize(0, context.rudderFilter, context.throttleFilter);
    return 1;
}

void Poll() {
    // While the application is inactive nothing is read or sent, so the last values stay as they
    // are.
    if (!APPLICATION::IsActive())
        return;
    PollControllers();
    ReadMouse();
    // Comes last, so the events carry what the two reads above have just stored.
    SendEvents();
}

void OnDeactivate() {
    const JOYSTICK_CONTEXT& context = Joystick();
    DEVICE* done[3] = {};
    int count = 0;
    for (DEVICE* device : {context.joystick, context.rudder, context.throttle}) {
        // One device can hold several roles and must be handled once. Comparing with two entries
        // is enough, as at most two devices precede the third.
        if (!device || device == done[0] || device == done[1])
            continue;
        done[count++] = device;
        if (device->haptic)
            device->haptic->Unacquire();
    }
    if (Mouse().open)
        platform::UnacquirePointer();
}

void OnActivate() {
    if (DEVICE* joystick = Joystick().joystick)
        ActivateForceFeedback(*joystick);
    if (Mouse().open)
        platform::AcquirePointer();
}

DEVICE* GetJoystickDevice() {
    return Joystick().joystick;
}
DEVICE* GetRudderDevice() {
    return Joystick().rudder;
}
DEVICE* GetThrottleDevice() {
    return Joystick().throttle;
}
int GetJoystickId() {
    return Joystick().joystick ? Joystick().joystick->index : -1;
}
int GetRudderId() {
    return Joystick().rudder ? Joystick().rudder->index : -1;
}
int GetThrottleId() {
    return Joystick().throttle ? Joystick().throttle->index : -1;
}
int IsJoystickConnected() {
    return Joystick().joystick ? Joystick().joystick->connected : 0;
}
int IsRudderConnected() {
    return Joystick().rudder ? Joystick().rudder->connected : 0;
}
int IsThrottleConnected() {
    return Joystick().throttle ? Joystick().throttle->connected : 0;
}
int JoystickHasForceFeedback() {
    return Joystick().joystick ? Joystick().joystick->forceFeedback : 0;
}
int IsThrottlePrecise() {
    return Joystick().throttle ? Joystick().throttle->precise : 0;
}
int GetJoystickXAxis() {
    return Joystick().joystickXAxis;
}
int GetJoystickYAxis() {
    return Joystick().joystickYAxis;
}
int GetRudderAxis() {
    return Joystick().rudderAxis;
}
int GetThrottleAxis() {
    return Joystick().throttleAxis;
}
int IsJoystickHandsOn() {
    return Joystick().joystick ? Joystick().joystick->handsOn : 0;
}

int IsJoystickActive() {
    const DEVICE* joystick = Joystick().joystick;
    if (!joystick)
        return 0;
    // The hands-on state counts only for a device opened for force feedback and while the check is
    // switched on. In other cases any deflection left in the values makes the stick active.
    if (joystick->haptic && g_HandsOnCheck)
        return joystick->handsOn;
    return g_JoystickX != 0 || g_JoystickY != 0 ? 1 : 0;
}

DEVICE_TABLE& GetDeviceTable() {
    return Joystick().table;
}

// Call these setters while the control is held at the end in question, since its raw value at that
// moment becomes the end of the range. With no device in the role they do nothing.
void SetJoystickXMin() {
    CalibrateEnd(Joystick().joystick, Joystick().joystickXAxis, false);
}
void SetJoystickXMax() {
    CalibrateEnd(Joystick().joystick, Joystick().joystickXAxis, true);
}
void SetJoystickYMin() {
    CalibrateEnd(Joystick().joystick, Joystick().joystickYAxis, false);
}
void SetJoystickYMax() {
    CalibrateEnd(Joystick().joystick, Joystick().joystickYAxis, true);
}
void SetRudderMin() {
    CalibrateEnd(Joystick().rudder, Joystick().rudderAxis, false);
}
void SetRudderMax() {
    CalibrateEnd(Joystick().rudder, Joystick().rudderAxis, true);
}
// The minimum is the end stored as such for the raw axis, separate from the output range, which
// for the throttle is given as 1 to 0.
void SetThrottleMin() {
    CalibrateEnd(Joystick().throttle, Joystick().throttleAxis, false);
}
void SetThrottleMax() {
    CalibrateEnd(Joystick().throttle, Joystick().throttleAxis, true);
}

}  // namespace PERIPHERALS
