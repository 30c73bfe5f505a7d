// The player's plane's own flight keys: gear, flaps, trims, brakes, boost,
// dive brakes, level flight, the bail-out with its confirmation, the
// weapons' triggers and releases, the bomb bays and the joystick switch.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/interfaces.h"
#include "cockpit/view_state.h"
#include "defs/game_def.h"
#include "files/game_texts.h"
#include "input/peripherals.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/core/mission_frame.h"
#include "mission/player/player_control_input.h"
#include "mission/player/player_controls.h"
#include "pilots/level_flight.h"
#include "planes/core/player_plane.h"
#include "planes/crew/parachutist.h"
#include "planes/crew/plane_pilot.h"
#include "planes/hosts/program_force_feedback.h"
#include "planes/weapons/gun_manager.h"
#include "screen2d/keys/keyboard.h"
#include "sortie/player/player_flight_commands.h"
#include "sortie/world/program_parachutists.h"
#include "units/roadcars/drive_keys.h"

namespace SORTIE {

namespace {

constexpr int kJoystickKeyCommand = 96;
constexpr int kTrimToDeflectionsCommand = 107;
constexpr int kResetTrimsCommand = 108;
constexpr int kExtendFlapsCommand = 109;
constexpr int kRetractFlapsCommand = 110;
constexpr int kBoostCommand = 120;
constexpr int kGearCommand = 121;
constexpr int kDiveBrakesCommand = 122;
constexpr int kBrakeCommand = 123;
constexpr int kParkingBrakeCommand = 124;
constexpr int kBailOutCommand = 126;
constexpr int kLevelFlightCommand = 127;
constexpr int kFirstTrimCommand = 128;
constexpr int kLastTrimCommand = 133;
constexpr int kAllGunsCommand = 170;
constexpr int kFirstGroupCommand = 171;
constexpr int kSecondGroupCommand = 172;
constexpr int kRocketsCommand = 173;
constexpr int kBombsCommand = 174;
constexpr int kBombBaysCommand = 175;
constexpr int kGunnerModeCommand = 177;

// The brakes among the driven units' key events, and the share of the
// tick budget the flight keys hand them.
constexpr int kDriveBrakesKey = 2;
constexpr float kUnitKeyShare = 0.0002f;
// A held key's handler runs every frame with 1.
constexpr int kHeldKeyEvent = 1;
constexpr int kPressEvent = GAME::KEY_EVENT_PRESS;
constexpr int kReleaseEvent = GAME::KEY_EVENT_RELEASE;
// The plane's keys wait for 20 steps of its flight model and act only while
// it is under control (state flags 0x1 and 0x4 clear).
constexpr std::uint32_t kModelStepsBeforeKeys = 20;
constexpr std::uint32_t kNoControlFlags = 0x1 | 0x4;
constexpr std::uint32_t kCrewGoneFlag = 0x4;
// The bumps of gear and flaps are felt above this airspeed.
constexpr float kBumpSpeed = 5.0f;
constexpr int kJoystickOnText = 232;
constexpr int kJoystickOffText = 233;
constexpr std::int32_t kJoystickTextMs = 3000;
// The bomb bay's door states, open and opening.
constexpr int kDoorOpen = 0;
constexpr int kDoorOpening = 2;

bool IsWeaponCommand(int command) {
    return (command >= kAllGunsCommand && command <= kRocketsCommand) || command == kBombsCommand ||
           command == kBombBaysCommand || command == kGunnerModeCommand;
}

bool IsPlaneCommand(int command) {
    return (command >= kTrimToDeflectionsCommand && command <= kRetractFlapsCommand) ||
           (command >= kBoostCommand && command <= kLastTrimCommand && command != 125) ||
           IsWeaponCommand(command);
}

// Held keys act every frame, pressed ones once a press; the weapons' keys
// hear both the press and the release.
bool HeldCommand(int command) {
    return command == kBrakeCommand || (command >= kFirstTrimCommand && command <= kLastTrimCommand);
}

bool Controllable(const PLANES::PLAYER_PLANE& plane) {
    return plane.stepCount >= kModelStepsBeforeKeys && (plane.stateFlags & kNoControlFlags) == 0;
}

// The player's key sensitivity multiplies the trim keys' steps.
float KeySensitivity() {
    return GAME::Use<MISSION_LOOP::PLAYER_CONTROL_PLANE>().Options().sensitivity;
}

}  // namespace

bool PLAYER_FLIGHT_COMMANDS::RunPlaneKey(int command, int event) {
    if (command == kJoystickKeyCommand) {
        if (event == kPressEvent)
            ToggleJoystick();
        return true;
    }
    if (!IsPlaneCommand(command))
        return false;
    if (IsWeaponCommand(command) ? event != kPressEvent && event != kReleaseEvent
                                 : event != (HeldCommand(command) ? kHeldKeyEvent : kPressEvent))
        return true;
    if (command == kBrakeCommand) {
        RunBrakeKey();
        return true;
    }
    PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current();
    if (command == kBailOutCommand) {
        RunBailOutKey(plane);
        return true;
    }
    if (plane == nullptr || !plane->InWorld())
        return true;
    // A trigger let go always stops; everything else waits for a plane under control.
    if (event == kReleaseEvent) {
        RunWeaponKey(*plane, command, event);
        return true;
    }
    // The guns' triggers fire from the flight's first steps (a fire key held
    // from the start is not lost); the other keys wait for the flight model.
    const bool trigger = command >= kAllGunsCommand && command <= kSecondGroupCommand;
    if (!trigger && !Controllable(*plane))
        return true;
    if (IsWeaponCommand(command)) {
        if (PlayerMayFire(*plane))
            RunWeaponKey(*plane, command, event);
        return true;
    }
    RunPlaneCommand(*plane, command, event);
    return true;
}

void PLAYER_FLIGHT_COMMANDS::RunPlaneCommand(PLANES::PLAYER_PLANE& plane, int command, int) {
    MISSION_LOOP::PLAYER_CONTROL_INPUT* controls = mission_.Controls();
    MISSION_LOOP::FORCE_FEEDBACK_EFFECTS* effects =
        forceFeedback_ != nullptr && plane.trueAirspeed > kBumpSpeed ? &forceFeedback_->Effects() : nullptr;
    switch (command) {
        case kTrimToDeflectionsCommand:
            plane.AutoTrimAll();
            if (controls != nullptr)
                controls->State().deflection = {plane.aileronTrim, plane.elevatorTrim, plane.rudderTrim};
            break;
        case kResetTrimsCommand:
            plane.ResetUnheldInputs();
            if (controls != nullptr)
                controls->State().deflection = {};
            break;
        case kExtendFlapsCommand:
            if (plane.ExtendFlaps() && effects != nullptr)
                effects->FlapBumpExtend();
            break;
        case kRetractFlapsCommand:
            if (plane.RetractFlaps() && effects != nullptr)
                effects->FlapBumpRetract();
            break;
        case kBoostCommand:
            RunBoostKey(plane);
            break;
        case kGearCommand: {
            plane.ToggleGear();
            const bool moving =
                plane.gearLegMotion[0] != 0 || plane.gearLegMotion[1] != 0 || plane.gearLegMotion[2] != 0;
            if (moving && plane.flightState != 0 && effects != nullptr) {
                if (plane.gearMotion > 0)
                    effects->GearBumpDown();
                else
                    effects->GearBumpUp();
            }
            break;
        }
        case kDiveBrakesCommand:
            if (plane.diveBrakesOut != 0)
                plane.RetractDiveBrakes();
            else
                plane.ExtendDiveBrakes();
            break;
        case kParkingBrakeCommand:
            if (controls != nullptr)
                controls->State().parkingBrake = !controls->State().parkingBrake;
            break;
        case kLevelFlightCommand:
            PILOTS::TogglePlayerLevelFlight(plane);
            break;
        default:
            RunTrimKey(plane, command);
            break;
    }
}

// The held brake key, with or without a plane under control: the wheel
// brake's key rate grows by 0.001 a unit of the frame's tick budget (a plane
// not under control takes no input), the units the player drives brake, and
// the pending engine word is cleared.
void PLAYER_FLIGHT_COMMANDS::RunBrakeKey() {
    MISSION_LOOP::PLAYER_CONTROL_INPUT* controls = mission_.Controls();
    const MISSION_LOOP::MISSION_FRAME* frame = mission_.Frame();
    if (controls == nullptr || frame == nullptr)
        return;
    const float budget = static_cast<float>(frame->TickBudget());
    controls->AddKeyRate(MISSION_LOOP::kBrakeRate, 0.001f * budget);
    AI::RaiseDriveKey(kDriveBrakesKey, kUnitKeyShare * budget);
    controls->State().pendingEngine = -1;
}

// The trim keys step the flight model's trims by the frame's tick budget:
// rudder 0.00005 a unit within 0.7, ailerons and elevator 0.00004 within
// 0.25 and 0.36; a trim this close to 0 becomes 0.
void PLAYER_FLIGHT_COMMANDS::RunTrimKey(PLANES::PLAYER_PLANE& plane, int command) {
    const MISSION_LOOP::MISSION_FRAME* frame = mission_.Frame();
    if (frame == nullptr)
        return;
    const float units = KeySensitivity() * static_cast<float>(frame->TickBudget());
    const auto step = [](float trim, float delta, float limit) {
        const float next = std::clamp(trim + delta, -limit, limit);
        return std::fabs(next) < 0.00001f ? 0.0f : next;
    };
    switch (command) {
        case 128:
            plane.SetRudderTrim(step(plane.rudderTrim, -0.00005f * units, 0.7f));
            break;
        case 129:
            plane.SetRudderTrim(step(plane.rudderTrim, 0.00005f * units, 0.7f));
            break;
        case 130:
            plane.SetAileronTrim(step(plane.aileronTrim, -0.00004f * units, 0.25f));
            break;
        case 131:
            plane.SetAileronTrim(step(plane.aileronTrim, 0.00004f * units, 0.25f));
            break;
        case 132:
            plane.SetElevatorTrim(step(plane.elevatorTrim, 0.00004f * units, 0.36f));
            break;
        case 133:
            plane.SetElevatorTrim(step(plane.elevatorTrim, -0.00004f * units, 0.36f));
            break;
        default:
            break;
    }
}

// Boost on the selected engine, or on all: a boosted throttle goes back to
// full, any other to the boost; the throttle applied becomes the controls'.
void PLAYER_FLIGHT_COMMANDS::RunBoostKey(PLANES::PLAYER_PLANE& plane) {
    MISSION_LOOP::PLAYER_CONTROL_INPUT* controls = mission_.Controls();
    const int selected = controls != nullptr ? controls->State().selectedEngine : 0;
    if (selected != 0 && plane.engineCount > 1) {
        const int index = MISSION_LOOP::SelectedEngineIndex(selected, plane.engineCount);
        const float applied = plane.GetEngineThrottleAt(index) > 1.0001f
                                  ? plane.SetEngineThrottleAt(1.0f, index)
                                  : plane.SetEngineFullThrottleAt(index);
        if (controls != nullptr)
            controls->State().engineThrottle = applied;
        return;
    }
    const float applied =
        plane.throttleCommand > 1.0001f ? (plane.SetThrottle(1.0f, 0), 1.0f) : plane.SetFullThrottle(0);
    if (controls != nullptr && applied >= 0.0f)
        controls->State().throttle = applied;
    PLANES::PlayerControlValues().throttle = plane.throttleCommand;
}

// Never as a ghost. The first press on a plane that can bail out waits
// 2000 ms for the second, which bails out unless the crew is gone already;
// the player hanging under the parachute opens it.
void PLAYER_FLIGHT_COMMANDS::RunBailOutKey(PLANES::PLAYER_PLANE* plane) {
    MISSION_LOOP::MISSION_FRAME* frame = mission_.Frame();
    MISSION_LOOP::PLAYER_CONTROL_INPUT* controls = mission_.Controls();
    if (frame == nullptr || controls == nullptr || frame->End().ghost != 0)
        return;
    if (PLANES::PARACHUTER* parachutist = PlayerParachutist()) {
        parachutist->OpenParachute();
        return;
    }
    if (plane == nullptr || !plane->InWorld() || plane->stepCount < kModelStepsBeforeKeys)
        return;
    const std::int32_t now = frame->TickTime();
    if (!controls->BailOutPending(now)) {
        controls->ClearBailOutConfirmation();
        if (plane->CanBailOut())
            controls->StartBailOutConfirmation(now);
        return;
    }
    controls->ClearBailOutConfirmation();
    if ((plane->stateFlags & kCrewGoneFlag) == 0)
        plane->BailOut();
}

// The fire keys press their trigger groups (all guns: both, or the hand
// gunner's in the turret view); rockets, bombs (a torpedo when no bomb went,
// then the paratroopers), the bays and the gunners' mode while held.
void PLAYER_FLIGHT_COMMANDS::RunWeaponKey(PLANES::PLAYER_PLANE& plane, int command, int event) {
    const bool press = event == kPressEvent;
    switch (command) {
        case kAllGunsCommand:
            if (press)
                plane.Guns().PressTrigger(COCKPIT::View().turret ? 3 : 2, 1);
            else
                plane.Guns().ReleaseTrigger(2), StopGunVibrations(true, true, true);
            break;
        case kFirstGroupCommand:
            if (press)
                plane.Guns().PressTrigger(0);
            else
                plane.Guns().ReleaseTrigger(0), StopGunVibrations(false, true, true);
            break;
        case kSecondGroupCommand:
            if (press)
                plane.Guns().PressTrigger(1);
            else
                plane.Guns().ReleaseTrigger(1), StopGunVibrations(true, false, false);
            break;
        case kRocketsCommand:
            if (press)
                plane.FireRockets();
            else
                plane.StopRockets();
            break;
        case kBombsCommand:
            if (!press)
                plane.StopBombs();
            else if (!plane.DropBombs(0) && !plane.DropTorpedo())
                plane.StartDrop();
            break;
        case kBombBaysCommand:
            if (!press)
                break;
            if (plane.BombBay().state == kDoorOpen || plane.BombBay().state == kDoorOpening)
                plane.CloseBombBay();
            else
                plane.OpenBombBay();
            break;
        case kGunnerModeCommand:
            // With the clutch in, the player has the gunners; held, the key
            // hands them to the computer and its release takes them back.
            if (const GAME_DEF* definition = CurrentGameDef();
                definition != nullptr && definition->bomberGunnerClutch == 1 && viewCommands_.GunnerClutch())
                plane.SetGunOwnerMode(press ? 1 : 0);
            break;
        default:
            break;
    }
}

void PLAYER_FLIGHT_COMMANDS::StopGunVibrations(bool first, bool second, bool third) {
    if (forceFeedback_ == nullptr)
        return;
    MISSION_LOOP::FORCE_FEEDBACK_EFFECTS& effects = forceFeedback_->Effects();
    if (first)
        effects.SetGunVibration1(false);
    if (second)
        effects.SetGunVibration2(false);
    if (third)
        effects.SetGunVibration3(false);
}

// The stick and pedals off (the keys steer) and on again, said for 3 s.
void PLAYER_FLIGHT_COMMANDS::ToggleJoystick() {
    MISSION_LOOP::PLAYER_CONTROL_INPUT* controls = mission_.Controls();
    if (controls == nullptr || !PERIPHERALS::IsJoystickConnected())
        return;
    controls->ToggleJoystick();
    mission_.KeptTexts().ShowTimedMessage(
        GAME::GameText(controls->JoystickOff() ? kJoystickOffText : kJoystickOnText), kJoystickTextMs);
}

}  // namespace SORTIE
