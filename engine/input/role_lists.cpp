// The role lists: names of the devices each role may take, with their device
// indices, and the "none" entry last.

#include "input/peripherals_state.h"

namespace PERIPHERALS {

using namespace detail;

namespace {

// Builds the per-role name lists from the device table and hands them out. BuildRoleLists runs
// over the table once and adds each controller to the roles it suits, keeping the name and the
// table index at the same position of two parallel arrays, so that selection by name can get back
// to the device. The "none" texts live in two places: as the last list entry while the lists are
// marked initialised, and as stand-alone strings otherwise. KeepNoneTexts carries them from the
// first place to the second before the lists are cleared.
void DefaultIfEmpty(CORE::STRING& text, const char* fallback) {
    if (text.IsEmpty())
        text = fallback;
}

// The list's last entry when the lists are built, else the stand-alone text.
CORE::STRING& LastOr(CORE::ARRAY<CORE::STRING>& names, CORE::STRING& standAlone) {
    // The result may refer into the list itself, so a caller must not hold it across a rebuild or
    // a clear.
    return Lists().initialised && !names.IsEmpty() ? names.Last() : standAlone;
}

bool AnyUsable(const DEVICE& device, std::initializer_list<int> axes) {
    for (int axis : axes) {
        if (device.axes[axis].IsUsable())
            return true;
    }
    return false;
}

}  // namespace

namespace detail {

// Fills only the texts that are empty, so a localised text set earlier survives.
void SetDefaultNoneTexts() {
    ROLE_LISTS& lists = Lists();
    DefaultIfEmpty(lists.noJoystick, kNoJoystickText);
    DefaultIfEmpty(lists.noRudder, kNoRudderText);
    DefaultIfEmpty(lists.noThrottle, kNoThrottleText);
    DefaultIfEmpty(lists.noMouse, kNoMouseText);
}

// Has to run before ClearRoleLists: once the initialised flag is off, the GetLast functions return
// the stand-alone texts and a text edited in a list would be lost.
void KeepNoneTexts() {
    ROLE_LISTS& lists = Lists();
    if (!lists.initialised)
        return;
    lists.noJoystick = GetLastJoystickName();
    lists.noRudder = GetLastRudderName();
    lists.noThrottle = GetLastThrottleName();
    lists.noMouse = GetLastMouseName();
}

// Leaves the stand-alone "none" texts alone; BuildRoleLists needs them for the last entries.
void ClearRoleLists() {
    ROLE_LISTS& lists = Lists();
    lists.joystickNames.Clear();
    lists.joystickDevices.Clear();
    lists.joystickForce.Clear();
    lists.rudderNames.Clear();
    lists.rudderDevices.Clear();
    lists.throttleNames.Clear();
    lists.throttleDevices.Clear();
    lists.mouseNames.Clear();
    lists.initialised = false;
}

void BuildRoleLists() {
    ClearRoleLists();
    ROLE_LISTS& lists = Lists();
    const JOYSTICK_CONTEXT& context = Joystick();
    for (int i = 0; i < context.table.Count(); ++i) {
        const DEVICE& device = *context.table.At(i);
        // Every controller may be the joystick (the joystick filter stays off).
        lists.joystickNames.Add(device.name);
        lists.joystickDevices.Add(i);
        lists.joystickForce.Add(device.forceFeedback);
        const bool rudderPedals = DeviceSubtype(device.deviceType) == kSubtypeRudderPedals;
        // A filter of 0 lets every controller in. Pedals pass even without a usable R axis, so a
        // selection with the default axis can still fail for a listed device.
        if (!context.rudderFilter || device.axes[AXIS_R].IsUsable() || rudderPedals) {
            lists.rudderNames.Add(device.name);
            lists.rudderDevices.Add(i);
        }
        if (!context.throttleFilter || AnyUsable(device, {AXIS_Z, AXIS_U, AXIS_V})) {
            lists.throttleNames.Add(device.name);
            lists.throttleDevices.Add(i);
        }
    }
    // Every array of a role gets its "none" entry, with index -1 and force flag 0, to keep the
    // positions aligned.
    lists.joystickNames.Add(lists.noJoystick);
    lists.joystickDevices.Add(-1);
    lists.joystickForce.Add(0);
    lists.rudderNames.Add(lists.noRudder);
    lists.rudderDevices.Add(-1);
    lists.throttleNames.Add(lists.noThrottle);
    lists.throttleDevices.Add(-1);
    for (const CORE::STRING& name : Mouse().names) lists.mouseNames.Add(name);
    lists.mouseNames.Add(lists.noMouse);
}

}  // namespace detail

const CORE::ARRAY<CORE::STRING>& GetJoystickNames() {
    return Lists().joystickNames;
}
// Entry i belongs to entry i of GetJoystickNames; the "none" entry holds 0.
const CORE::ARRAY<int>& GetJoystickForceFlags() {
    return Lists().joystickForce;
}
const CORE::ARRAY<CORE::STRING>& GetRudderNames() {
    return Lists().rudderNames;
}
const CORE::ARRAY<CORE::STRING>& GetThrottleNames() {
    return Lists().throttleNames;
}
const CORE::ARRAY<CORE::STRING>& GetMouseNames() {
    return Lists().mouseNames;
}

CORE::STRING& GetLastJoystickName() {
    return LastOr(Lists().joystickNames, Lists().noJoystick);
}
CORE::STRING& GetLastRudderName() {
    return LastOr(Lists().rudderNames, Lists().noRudder);
}
CORE::STRING& GetLastThrottleName() {
    return LastOr(Lists().throttleNames, Lists().noThrottle);
}
CORE::STRING& GetLastMouseName() {
    return LastOr(Lists().mouseNames, Lists().noMouse);
}

}  // namespace PERIPHERALS
