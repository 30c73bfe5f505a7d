/*
 * Answers the view commands' questions and carries out their orders by passing each to the part of
 * the program that holds the state: the cockpit view state, the object view, the player's plane
 * and its gunners, the game definition, the film and the sounds. The methods here keep almost
 * nothing themselves; plane, view and definition are looked up again on each call, so an answer
 * holds only for the moment it is given. Where the plane, game definition or open film is absent,
 * the methods that need it return a neutral value or do nothing, so callers need no checks of
 * their own. Gunner positions go through one range-checked lookup, and film records through one
 * check that the film can be written.
 */
#include "sortie/player/program_view_commands.h"

#include <cmath>

#include "base/events/game_clock.h"
#include "base/interfaces.h"
#include "cockpit/cockpit_view.h"
#include "cockpit/film_or_live.h"
#include "cockpit/view_control.h"
#include "cockpit/view_state.h"
#include "controls/hosts/program_screen_modes.h"
#include "core/base/debug_log.h"
#include "defs/game_def.h"
#include "files/game_texts.h"
#include "film/writer/film_writer.h"
#include "mission/hosts/program_building_targets.h"
#include "mission/player/player_flight.h"
#include "mission/player/screen_modes.h"
#include "mission/records/game_log.h"
#include "mission/records/pilot_file.h"
#include "planes/core/player_plane.h"
#include "planes/weapons/gun_manager.h"
#include "planes/weapons/plane_gunners.h"
#include "sortie/player/program_object_view.h"
#include "sortie/player/program_plane_targets.h"
#include "sound/sound_sources.h"
#include "world/world_queries.h"

namespace SORTIE {

namespace {

// The trigger group on the plane's guns that ReleaseGunnerTrigger lets go.
constexpr int kGunnerTriggerGroup = 2;

// Null while there is no current plane, so callers test it before use. Ask again rather than
// keeping the pointer, since the current plane can change between calls.
PLANES::PLAYER_PLANE* PlayerPlane() {
    return PLANES::PLAYER_PLANE::Current();
}

// The gun of the player's plane's gunner position, or null.
PLANES::PLNGUN* GunnerGun(int index) {
    // The plane is tested first because the count is read through it. With three positions, 0 to 2
    // pass, while -1 and 3 give null.
    PLANES::PLAYER_PLANE* plane = PlayerPlane();
    if (plane == nullptr || index < 0 || index >= plane->Gunners().Count())
        return nullptr;
    return &plane->Gunners().Gun(index);
}

// The writer only when it exists, is open and has not failed. The record methods below test this
// one result and silently write nothing otherwise.
FILM::WRITER* OpenFilm() {
    FILM::WRITER* writer = FILM::Recorder();
    return writer != nullptr && writer->IsOpen() && !writer->Failed() ? writer : nullptr;
}

}  // namespace

int PROGRAM_VIEW_COMMAND_HOST::ScreenMode() {
    return FLIGHT_KEYS::ProgramScreenModes().Mode();
}

void PROGRAM_VIEW_COMMAND_HOST::LeaveGameScreenMode() {
    FLIGHT_KEYS::ProgramScreenModes().LeaveGameScreenMode();
}

INTERFACE_OBJECT* PROGRAM_VIEW_COMMAND_HOST::PlayerObject() {
    // Use is reached only once the service is known to be installed. A null result therefore means
    // either no service or no player object.
    if (!GAME::IsInstalled<MISSION_LOOP::PLAYER_PLANES>())
        return nullptr;
    return GAME::Use<MISSION_LOOP::PLAYER_PLANES>().PlayerObject();
}

MISSION_LOOP::VIEW_PLAYER PROGRAM_VIEW_COMMAND_HOST::Player() {
    // This also covers the missing service, so the Use call below it needs no second check.
    if (PlayerObject() == nullptr)
        return MISSION_LOOP::VIEW_PLAYER::NONE;
    // Both conditions must hold for a plane; a player object that fails either one is reported as
    // the parachutist.
    return GAME::Use<MISSION_LOOP::PLAYER_PLANES>().PlayerIsPlane() && PlayerPlane() != nullptr
               ? MISSION_LOOP::VIEW_PLAYER::PLANE
               : MISSION_LOOP::VIEW_PLAYER::PARACHUTIST;
}

MISSION_LOOP::VIEW_RULES PROGRAM_VIEW_COMMAND_HOST::Rules() {
    MISSION_LOOP::VIEW_RULES rules;
    const GAME_DEF* d = CurrentGameDef();
    // Without a game definition the rules keep the values they were constructed with.
    if (d == nullptr)
        return rules;
    rules.fullScreen = d->fullScreen;
    rules.cockpit = d->cockpit;
    rules.padlockedEnemy = d->cockpitPadlockedEnemy;
    rules.padlockedTeammate = d->cockpitPadlockedTeammate;
    rules.padlockedTank = d->cockpitPadlockedTank;
    rules.padlockedBuilding = d->cockpitPadlockedBuilding;
    rules.externalParallelPlane = d->externalParallelPlane;
    rules.externalParallelGround = d->externalParallelGround;
    rules.stationaryRepeatPan = d->stationaryRepeatPan;
    rules.stationaryTracking = d->stationaryTracking;
    rules.bombardier = d->bombardier;
    rules.onlyCockpitView = d->onlyCockpitView;
    return rules;
}

bool PROGRAM_VIEW_COMMAND_HOST::OtherGunnersAI() {
    const GAME_DEF* d = CurrentGameDef();
    // A missing definition counts as yes here, and so does any value other than 0.
    // GunnerClutchAllowed is the opposite: a missing definition means no, and only exactly 1
    // allows it, so a value of 2 is yes here but no there.
    return d == nullptr || d->otherGunnersAI != 0;
}

bool PROGRAM_VIEW_COMMAND_HOST::GunnerClutchAllowed() {
    const GAME_DEF* d = CurrentGameDef();
    return d != nullptr && d->bomberGunnerClutch == 1;
}

int PROGRAM_VIEW_COMMAND_HOST::FlightState() {
    const PLANES::PLAYER_PLANE* plane = PlayerPlane();
    // 0 is returned both for no plane and for a plane whose state is 0; a caller that must tell
    // them apart asks Player first.
    return plane != nullptr ? plane->flightState : 0;
}

std::uint32_t PROGRAM_VIEW_COMMAND_HOST::StateFlags() {
    const PLANES::PLAYER_PLANE* plane = PlayerPlane();
    return plane != nullptr ? plane->stateFlags : 0;
}

// Returns a copy, so changing it has no effect until it is given to SetPadlocks. That call writes
// all three switches, so to change one, start from this copy.
MISSION_LOOP::PADLOCK_SWITCHES PROGRAM_VIEW_COMMAND_HOST::Padlocks() {
    const COCKPIT::VIEW_STATE& view = COCKPIT::View();
    MISSION_LOOP::PADLOCK_SWITCHES padlocks;
    padlocks.plane = view.padlockPlane;
    padlocks.tank = view.padlockTank;
    padlocks.building = view.padlockBuilding;
    return padlocks;
}

void PROGRAM_VIEW_COMMAND_HOST::SetPadlocks(const MISSION_LOOP::PADLOCK_SWITCHES& padlocks) {
    COCKPIT::VIEW_STATE& view = COCKPIT::View();
    view.padlockPlane = padlocks.plane;
    view.padlockTank = padlocks.tank;
    view.padlockBuilding = padlocks.building;
}

int PROGRAM_VIEW_COMMAND_HOST::ViewMode() {
    return COCKPIT::View().mode;
}

bool PROGRAM_VIEW_COMMAND_HOST::TurretViewActive() {
    return COCKPIT::View().turret;
}

bool PROGRAM_VIEW_COMMAND_HOST::FreeCamera() {
    return COCKPIT::View().freeCamera;
}

int PROGRAM_VIEW_COMMAND_HOST::SetViewMode(int mode, INTERFACE_OBJECT* object, bool force) {
    // Read before the change, which overwrites it. The log then reads the new mode back from the
    // view state instead of using the argument, so it shows the mode really in force.
    const int old = COCKPIT::View().mode;
    const int set = COCKPIT::SetViewMode(mode, object, force);
    if (set != 0)
        DebugLogPrintf(nullptr, "View mode %d from %d\n", COCKPIT::View().mode, old);
    return set;
}

void PROGRAM_VIEW_COMMAND_HOST::SaveView() {
    COCKPIT::SaveView();
}

void PROGRAM_VIEW_COMMAND_HOST::RestoreView() {
    COCKPIT::RestoreView();
}

void PROGRAM_VIEW_COMMAND_HOST::ClearEyeAdjust() {
    COCKPIT::VIEW_STATE& view = COCKPIT::View();
    view.eyeAdjust[0] = view.eyeAdjust[1] = view.eyeAdjust[2] = 0.0f;
}

void PROGRAM_VIEW_COMMAND_HOST::LookStraightAhead() {
    COCKPIT::VIEW_STATE& view = COCKPIT::View();
    view.cockpitHeading = view.cockpitPitch = 0.0f;
    // Must follow the zeroing above, so that the film gets the straight-ahead angles and not the
    // old ones.
    COCKPIT::RecordViewToFilm();
}

bool PROGRAM_VIEW_COMMAND_HOST::TakeViewReset() {
    PROGRAM_OBJECT_VIEW_HOST host;
    // Done before the view is asked, as in ObjectViewSubject, so that the view does not work with
    // a subject that has been lost.
    ForgetLostObjectViewSubject();
    return ProgramObjectView().TakeViewReset(host);
}

bool PROGRAM_VIEW_COMMAND_HOST::ObjectViewActive() {
    return ProgramObjectView().Active();
}

INTERFACE_OBJECT* PROGRAM_VIEW_COMMAND_HOST::ObjectViewSubject() {
    ForgetLostObjectViewSubject();
    return ProgramObjectView().Subject();
}

void PROGRAM_VIEW_COMMAND_HOST::EndObjectView() {
    PROGRAM_OBJECT_VIEW_HOST host;
    ProgramObjectView().End(host);
}

// A plane of the other sides (1) or of the player's (2) by the target
// rules; the tank (3) and building (4) targets.
INTERFACE_OBJECT* PROGRAM_VIEW_COMMAND_HOST::Target(int kind) {
    PLANES::PLAYER_PLANE* plane = PlayerPlane();
    if (plane != nullptr && kind == 3)
        return TankTarget(*plane, COCKPIT::View().second);
    if (plane != nullptr && kind == 4)
        return ProgramBuildingTargets().Target(plane->GetPosition(), plane->GetSideMask());
    // Every kind other than 3 and 4 ends up here, so callers should pass only 1 to 4. Without a
    // plane the result is null for all kinds.
    return plane != nullptr ? PickPlaneTarget(*plane, kind) : nullptr;
}

void PROGRAM_VIEW_COMMAND_HOST::RememberViewMode(int mode) {
    // The pilot source may be unset or may give no pilot; in both cases the mode is not
    // remembered. Only the record in memory is changed here.
    if (PILOT_FILE* pilot = pilot_ ? pilot_() : nullptr)
        pilot->viewMode = mode;
}

int PROGRAM_VIEW_COMMAND_HOST::GunnerPositions() {
    const PLANES::PLAYER_PLANE* plane = PlayerPlane();
    return plane != nullptr ? plane->Gunners().Count() : 0;
}

bool PROGRAM_VIEW_COMMAND_HOST::GunnerUsable(int index) {
    const PLANES::PLNGUN* gun = GunnerGun(index);
    // A null gun covers both no plane and an index out of range. Only the disabled bit is tested,
    // so other flags do not make a position unusable.
    return gun != nullptr && (gun->flags & PLANES::PLNGUN::kDisabled) == 0;
}

void PROGRAM_VIEW_COMMAND_HOST::ReleaseGunnerTrigger() {
    if (PLANES::PLAYER_PLANE* plane = PlayerPlane())
        plane->Guns().ReleaseTrigger(kGunnerTriggerGroup);
}

int PROGRAM_VIEW_COMMAND_HOST::CurrentGunner() {
    return COCKPIT::View().turretIndex;
}

void PROGRAM_VIEW_COMMAND_HOST::SetCurrentGunner(int index) {
    // Stored as given; the methods that work on a position check its index themselves through
    // GunnerGun.
    COCKPIT::View().turretIndex = index;
}

// The position's computer gunner comes back to its gun.
void PROGRAM_VIEW_COMMAND_HOST::HandBackGunner(int index) {
    // A gun found here also proves that there is a current plane, which is why PlayerPlane is used
    // below without a test. TakeGunner relies on the same.
    if (GunnerGun(index) == nullptr)
        return;
    PlayerPlane()->Gunners().HandBackPosition(index);
    DebugLogPrintf(nullptr, "Gunner position %d released\n", index);
}

// The player works the gun: its computer gunner stops until handed back.
void PROGRAM_VIEW_COMMAND_HOST::TakeGunner(int index) {
    if (GunnerGun(index) == nullptr)
        return;
    PlayerPlane()->Gunners().TakePosition(index);
    DebugLogPrintf(nullptr, "Gunner position %d taken\n", index);
}

// The gun's horizontal direction and elevation sine; its angle the heading
// of the horizontal direction.
MISSION_LOOP::TURRET_AIM PROGRAM_VIEW_COMMAND_HOST::TurretAim(int index) {
    // Returned as constructed when the position has no gun.
    MISSION_LOOP::TURRET_AIM aim;
    if (const PLANES::PLNGUN* gun = GunnerGun(index)) {
        aim.aim[0] = gun->sinYaw;
        aim.aim[1] = gun->cosYaw;
        aim.aim[2] = gun->sinPitch;
        // The angle is in radians from -pi to pi. A sine of 1 with a cosine of 0 gives pi/2, and 0
        // with -1 gives pi; using both parts keeps the quadrant and avoids dividing by a zero
        // cosine. The third aim value stays a sine, not an angle.
        aim.angle = std::atan2(gun->sinYaw, gun->cosYaw);
    }
    return aim;
}

void PROGRAM_VIEW_COMMAND_HOST::SetGunOwnerMode(int mode) {
    if (PLANES::PLAYER_PLANE* plane = PlayerPlane())
        plane->SetGunOwnerMode(mode);
}

bool PROGRAM_VIEW_COMMAND_HOST::Recording() {
    return OpenFilm() != nullptr;
}

void PROGRAM_VIEW_COMMAND_HOST::RecordTurretAim(std::uint16_t first, std::uint16_t second) {
    if (FILM::WRITER* writer = OpenFilm())
        writer->WriteTurretAim(first, second);
}

void PROGRAM_VIEW_COMMAND_HOST::RecordTurretSelect(int index, int previous) {
    if (FILM::WRITER* writer = OpenFilm())
        writer->WriteTargetSelect(index, previous);
}

void PROGRAM_VIEW_COMMAND_HOST::RecordClockRestart() {
    if (FILM::WRITER* writer = OpenFilm())
        writer->WriteRec46(static_cast<std::int32_t>(GAME::GAME_TIME::GetFrameTime()),
                           COCKPIT::GetWorldCalendarTime(),
                           static_cast<std::int16_t>(COCKPIT::LocalTimeMinutes()));
}

void PROGRAM_VIEW_COMMAND_HOST::LogGameText(int text) {
    const char* line = GAME::GameText(text);
    // The text is passed as an argument, not as the format, so a percent sign in it is logged as
    // it stands. A number without a text logs an empty line, because %s must not be given null.
    GAME_LOG::LogGameEvent(0, "%s", line != nullptr ? line : "");
}

void PROGRAM_VIEW_COMMAND_HOST::DeleteSoundSources() {
    GAME::SOUND::DeleteAllSources();
}

void PROGRAM_VIEW_COMMAND_HOST::SetSoundMute(bool mute) {
    GAME::SOUND::SetMute(mute ? 1 : 0);
    DebugLogPrintf(nullptr, "Sounds %s\n", mute ? "muted" : "unmuted");
}

bool PROGRAM_VIEW_COMMAND_HOST::NormalTimeSpeed() {
    // The factor is 0 at normal speed, so it is not a plain multiplier and must not be compared
    // with 1.
    return GAME::GAME_TIME::State().speedFactor == 0;
}

}  // namespace SORTIE
