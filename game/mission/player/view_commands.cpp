/*
 * Carries out the player's view, gunner and sound commands by calling the host, which holds nearly
 * all the state; only the clutch flag lives here. A key command is looked up in a table, its
 * padlock switches are written to the host, and HandleViewKey then reads them back, so the
 * switches must be stored before the request is made. The request is checked for what the player
 * currently is, may be rewritten by the arena's rules, and ends in a view of the player's own
 * object or of a target. Turret requests also pass through the gunner selection, which hands
 * positions over and writes film records.
 */
#include "mission/player/view_commands.h"

#include <cmath>

namespace MISSION_LOOP {

VIEW_COMMAND_HOST::~VIEW_COMMAND_HOST() = default;

namespace {

constexpr double kPi = 3.14159265358979;
constexpr int kFullScreenKey = 200;
constexpr int kBombardierKey = 222;
constexpr int kTurretKey = 225;
constexpr int kNextTurretKey = 226;
constexpr int kPreviousTurretKey = 227;
constexpr int kFullScreenMode = 1;
constexpr int kCockpitMode = 2;
constexpr int kStationaryTrackingMode = 10;
constexpr int kBombardierMode = 12;
constexpr int kFreeMode = 16;
constexpr int kTurretMode = 18;

// clang-format off
constexpr VIEW_KEY kViewKeys[] = {
    {kFullScreenKey, 1, 0},
    {218, 2, 0, 0},
    {219, 2, 1, 1},
    {220, 2, 2, 1},
    {223, 2, 3, 0, 1, 0},
    {224, 2, 4, 0, 0, 1},
    {214, 4, 1}, {215, 3, 1}, {216, 6, 2}, {217, 5, 2},
    {201, 7, 0}, {202, 8, 0}, {203, 9, 0}, {204, 10, 0},
    {kBombardierKey, kBombardierMode, 0},
    {kTurretKey, kTurretMode, 0},
    {kNextTurretKey, 0, 0},
    {kPreviousTurretKey, 0, 0},
};
// clang-format on

void ApplySwitch(bool& value, int change) {
    // A negative change leaves the switch as it is: key 219 sets plane and leaves tank and
    // building, while 223 clears plane, sets tank and clears building.
    if (change >= 0)
        value = change != 0;
}

// Modes that need the player's object.
bool NeedsPlayer(int mode) {
    return (mode >= 2 && mode <= 6) || mode == kBombardierMode || mode == kTurretMode;
}

}  // namespace

// An aim of (0, -1, -0.5) gives 8192 (0x2000) from 8191.5 rounded, then both sign bits, so first
// is 0xE000. An angle of -pi/2 truncates to -16383 and is stored in two's complement as 0xC001.
void EncodeTurretAim(const TURRET_AIM& aim, std::uint16_t& first, std::uint16_t& second) {
    long magnitude = std::lround(std::fabs(aim.aim[2]) * 16383.0f);
    // A component slightly longer than 1 would otherwise spill into bit 14, which holds the sign
    // of aim[2].
    if (magnitude > 0x3FFF)
        magnitude = 0x3FFF;
    first = static_cast<std::uint16_t>(magnitude);
    if (aim.aim[1] < 0.0f)
        first = static_cast<std::uint16_t>(first | 0x8000);
    if (aim.aim[2] < 0.0f)
        first = static_cast<std::uint16_t>(first | 0x4000);
    const auto angle = static_cast<std::int32_t>(static_cast<double>(aim.angle) * 32767.0 / kPi);
    second = static_cast<std::uint16_t>(angle & 0xFFFF);
}

const VIEW_KEY* FindViewKey(int key) {
    for (const VIEW_KEY& k : kViewKeys) {
        if (k.key == key)
            return &k;
    }
    return nullptr;
}

bool VIEW_COMMANDS::RunViewKey(int key) {
    const VIEW_KEY* found = FindViewKey(key);
    if (found == nullptr)
        return false;
    // These two keys have mode 0 in the table only so that they are found; they must be handled
    // here, before the general path would send mode 0 as a request. They count as handled even
    // when no step is made.
    if (key == kNextTurretKey || key == kPreviousTurretKey) {
        if (host_.TurretViewActive() && host_.ScreenMode() == 1 && !host_.TurretLocked())
            StepViewTurret(key == kNextTurretKey ? 1 : -1);
        return true;
    }
    if (key == kFullScreenKey) {
        // In flight the rules would refuse mode 1 outright under this setting, so the key is
        // turned into a plain cockpit view looking ahead, with the padlocks dropped first.
        const bool onlyCockpit = host_.Rules().onlyCockpitView != 0 && host_.Player() == VIEW_PLAYER::PLANE &&
                                 host_.FlightState() != 0;
        if (!onlyCockpit) {
            HandleViewKey(found->mode, found->kind);
            return true;
        }
        PADLOCK_SWITCHES padlocks = host_.Padlocks();
        padlocks.Clear();
        host_.SetPadlocks(padlocks);
        HandleViewKey(kCockpitMode, 0);
        host_.LookStraightAhead();
        return true;
    }
    if (key == kBombardierKey) {
        // The key works as a toggle: pressed again in bombardier mode, it brings back the view
        // saved by the press that entered it.
        if (host_.ViewMode() == kBombardierMode) {
            host_.RestoreView();
            return true;
        }
        host_.SaveView();
    }
    if (key == kTurretKey && host_.TurretViewActive())
        return true;
    PADLOCK_SWITCHES padlocks = host_.Padlocks();
    ApplySwitch(padlocks.plane, found->plane);
    ApplySwitch(padlocks.tank, found->tank);
    ApplySwitch(padlocks.building, found->building);
    host_.SetPadlocks(padlocks);
    HandleViewKey(found->mode, found->kind);
    return true;
}

int VIEW_COMMANDS::StartFlightView(int recordedMode) {
    int mode = host_.Rules().onlyCockpitView != 0 ? kCockpitMode : recordedMode;
    if (mode == 0)
        mode = kFullScreenMode;
    HandleViewKey(0, 0);
    if (mode == kCockpitMode && host_.PlayerObject() != nullptr && host_.Player() == VIEW_PLAYER::PLANE)
        host_.ClearEyeAdjust();
    HandleViewKey(mode, 0);
    // Mode 0 was requested above, so a mode still at 0 means the wanted view was refused, for
    // example the cockpit without a player's object.
    if (host_.ViewMode() == 0)
        HandleViewKey(kFullScreenMode, 0);
    const int set = host_.ViewMode();
    host_.RememberViewMode(set);
    return set;
}

void VIEW_COMMANDS::HandleViewKey(int mode, int kind) {
    if (host_.ScreenMode() != 1)
        host_.LeaveGameScreenMode();
    VIEW_REQUEST request{mode, kind};
    PADLOCK_SWITCHES padlocks = host_.Padlocks();
    // Without an object the host's player kind is not asked for, and the request is handled as
    // NONE.
    const VIEW_PLAYER player = host_.PlayerObject() != nullptr ? host_.Player() : VIEW_PLAYER::NONE;
    switch (player) {
        case VIEW_PLAYER::NONE:
            if (NeedsPlayer(mode))
                return;
            break;
        case VIEW_PLAYER::PARACHUTIST:
            if (mode == kBombardierMode || mode == kTurretMode)
                return;
            // A parachutist has no cockpit view, so this request only switches the padlocks off
            // and keeps the current view.
            if (mode == kCockpitMode) {
                padlocks.Clear();
                host_.SetPadlocks(padlocks);
                return;
            }
            break;
        case VIEW_PLAYER::PLANE:
            if (!PlaneRequest(request, padlocks)) {
                host_.SetPadlocks(padlocks);
                return;
            }
            break;
    }
    host_.SetPadlocks(padlocks);
    // Taken only after the refusals above, so a refused request leaves the reset pending.
    const bool reset = host_.TakeViewReset();
    // The request's own kind is tested, not the parameter, because the rules may have turned a
    // target view into a view of the own plane.
    if (request.kind == 0)
        ViewOwnObject(request.mode, reset);
    else
        ViewTarget(request.mode, request.kind, padlocks);
}

bool VIEW_COMMANDS::PlaneRequest(VIEW_REQUEST& request, PADLOCK_SWITCHES& padlocks) {
    const int mode = request.mode;
    // Done before the request is judged, so the trigger is released even if the new view is then
    // refused.
    if (host_.TurretViewActive() && mode != kTurretMode && host_.TurretLocked())
        host_.ReleaseGunnerTrigger();
    const int state = host_.FlightState();
    const bool bombardierReady = host_.BombardierPosition() && (state == 1 || state == 2);
    if (mode == kBombardierMode && !bombardierReady)
        return false;
    if (mode == kTurretMode && !TurretReady())
        return false;
    return ApplyViewRules(request, host_.Rules(), state != 0, bombardierReady, padlocks);
}

// At least one gunner position, a valid current one, and a usable one current.
bool VIEW_COMMANDS::TurretReady() {
    const int count = host_.GunnerPositions();
    if (count < 1)
        return false;
    const int current = host_.CurrentGunner();
    // An index out of range is replaced before GunnerUsable is asked about it. With three
    // positions, current -1 and only 2 usable, 0 is taken first, then the loop hands it back and
    // takes 2.
    if (current < 0 || current >= count)
        SelectViewTurret(0);
    if (host_.GunnerUsable(host_.CurrentGunner()))
        return true;
    for (int i = 0; i < count; ++i) {
        if (host_.GunnerUsable(i)) {
            SelectViewTurret(i);
            return true;
        }
    }
    return false;
}

void VIEW_COMMANDS::ViewOwnObject(int mode, bool reset) {
    INTERFACE_OBJECT* player = host_.PlayerObject();
    INTERFACE_OBJECT* subject = host_.ObjectViewSubject();
    // While another object is being viewed, the mode applies to that object and is not remembered
    // for the next flight.
    if (host_.ObjectViewActive() && subject != nullptr && subject != player) {
        host_.SetViewMode(mode, subject, false);
        return;
    }
    if (subject != nullptr)
        host_.EndObjectView();
    if (host_.SetViewMode(mode, player, reset) == 0)
        return;
    const int now = host_.ViewMode();
    // Passing views (free camera, stationary tracking, bombardier, turret) are left out, so the
    // next flight doesn't start in one.
    if (!host_.FreeCamera() && mode != kStationaryTrackingMode && now != kBombardierMode &&
        now != kFreeMode && now != kTurretMode && host_.Player() == VIEW_PLAYER::PLANE)
        Remember(mode);
}

void VIEW_COMMANDS::ViewTarget(int mode, int kind, PADLOCK_SWITCHES& padlocks) {
    if (host_.ObjectViewSubject() != nullptr)
        host_.EndObjectView();
    INTERFACE_OBJECT* target = host_.Target(kind);
    if (target == nullptr) {
        // Only the cockpit can be shown without a target: its padlock switch is dropped and the
        // view is set with a null object. Other modes leave the view alone.
        if (mode != kCockpitMode)
            return;
        if (kind <= 2)
            padlocks.plane = false;
        else if (kind == 3)
            padlocks.tank = false;
        else
            padlocks.building = false;
        host_.SetPadlocks(padlocks);
    }
    if (host_.SetViewMode(mode, target, true) == 0)
        return;
    // Plane padlocks clear the other two switches. Tank and building clear only each other here,
    // as keys 223 and 224 have already cleared the plane switch.
    if (kind <= 2) {
        if (target != nullptr)
            host_.MarkPlaneTarget(kind);
        padlocks.tank = padlocks.building = false;
    } else if (kind == 3) {
        padlocks.building = false;
    } else {
        padlocks.tank = false;
    }
    host_.SetPadlocks(padlocks);
    if (mode == kCockpitMode)
        Remember(mode);
}

void VIEW_COMMANDS::Remember(int mode) {
    host_.RememberViewMode(mode);
}

void VIEW_COMMANDS::SelectViewTurret(int index) {
    const int current = host_.CurrentGunner();
    const bool valid = current >= 0 && current < host_.GunnerPositions();
    // The old position is handed back and its aim recorded before the new one is taken, so the
    // film holds the aim ahead of the selection. Choosing the current index again skips this part
    // but still takes and records it.
    if (index != current && valid) {
        host_.HandBackGunner(current);
        if (!host_.OtherGunnersAI())
            host_.TellGunsOwner(0);
        if (host_.Recording()) {
            std::uint16_t first = 0, second = 0;
            EncodeTurretAim(host_.TurretAim(current), first, second);
            host_.RecordTurretAim(first, second);
        }
    }
    if (index == -1)
        return;
    if (!host_.OtherGunnersAI())
        host_.TellGunsOwner(1);
    host_.SetCurrentGunner(index);
    host_.TakeGunner(index);
    if (host_.Recording())
        host_.RecordTurretSelect(index, current);
}

void VIEW_COMMANDS::StepViewTurret(int step) {
    const int count = host_.GunnerPositions();
    if (count < 1)
        return;
    const int current = host_.CurrentGunner();
    for (int n = 1; n <= count; ++n) {
        // The second modulo keeps the index positive: with 4 positions, current 0 and step -1, -1
        // becomes 3. The last n lands on the current position, so a lone usable one is found again
        // and left alone.
        const int i = ((current + step * n) % count + count) % count;
        if (host_.GunnerUsable(i)) {
            if (i != current)
                SelectViewTurret(i);
            return;
        }
    }
}

void VIEW_COMMANDS::ToggleGunnerClutch() {
    // The conditions apply in both directions: a blocking state flag also stops the clutch from
    // being switched off.
    if (!host_.GunnerClutchAllowed() || host_.Player() != VIEW_PLAYER::PLANE ||
        host_.PlayerObject() == nullptr || host_.GunnerPositions() < 1 ||
        (host_.StateFlags() & kClutchBlockingFlags) != 0)
        return;
    clutch_ = !clutch_;
    host_.LogGameText(clutch_ ? kClutchOnText : kClutchOffText);
    host_.SetGunOwnerMode(clutch_ ? 0 : 1);
}

// Unmuting at another time speed does nothing, so the sound stays muted until a later call.
// Deleted sources are not recreated here.
void MuteSounds(VIEW_COMMAND_HOST& host, int on) {
    if (on == 0) {
        host.DeleteSoundSources();
        host.SetSoundMute(true);
    } else if (host.NormalTimeSpeed()) {
        host.SetSoundMute(false);
    }
}

}  // namespace MISSION_LOOP
