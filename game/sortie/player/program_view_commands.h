#pragma once

// The view commands' host in the program (VIEW_COMMAND_HOST): the player's
// object of the running mission, the game definition's view rules, the
// program's view state and view operations, the player's plane's gunner
// positions and gun-owner mode, the film being recorded, the game's event
// log and the sound sources. A gunner position the player takes loses its
// computer gunner until it is handed back. A padlock's plane target is picked by
// the target rules (program_plane_targets.h: clouds, view cone, state and
// range) among the planes of the other sides (hostile) or the player's
// (friendly), its building target the nearest standing
// object of the nearest hostile scene (PROGRAM_BUILDING_TARGETS), its tank
// the nearest hostile computer tank within the tank padlock range.

#include <functional>
#include <utility>

#include "mission/player/view_commands.h"

struct PILOT_FILE;

namespace SORTIE {

class PROGRAM_VIEW_COMMAND_HOST : public MISSION_LOOP::VIEW_COMMAND_HOST {
public:
    using CURRENT_PILOT = std::function<PILOT_FILE*()>;
    explicit PROGRAM_VIEW_COMMAND_HOST(CURRENT_PILOT pilot) : pilot_(std::move(pilot)) {}

    int ScreenMode() override;
    void LeaveGameScreenMode() override;
    INTERFACE_OBJECT* PlayerObject() override;
    MISSION_LOOP::VIEW_PLAYER Player() override;
    MISSION_LOOP::VIEW_RULES Rules() override;
    bool OtherGunnersAI() override;
    bool GunnerClutchAllowed() override;
    int FlightState() override;
    // The plane type's record as read keeps no bomb-sight ability, so no
    // plane has a bombardier position: the bombardier's view is not taken
    // by key (the "bombsight" plane word sets it directly).
    bool BombardierPosition() override { return false; }
    std::uint32_t StateFlags() override;
    MISSION_LOOP::PADLOCK_SWITCHES Padlocks() override;
    void SetPadlocks(const MISSION_LOOP::PADLOCK_SWITCHES& padlocks) override;
    int ViewMode() override;
    bool TurretViewActive() override;
    bool FreeCamera() override;
    int SetViewMode(int mode, INTERFACE_OBJECT* object, bool force) override;
    void SaveView() override;
    void RestoreView() override;
    void LookStraightAhead() override;
    void ClearEyeAdjust() override;
    // The program's object view (program_object_view.h): its pending
    // reset, switch and subject; ending it.
    bool TakeViewReset() override;
    bool ObjectViewActive() override;
    INTERFACE_OBJECT* ObjectViewSubject() override;
    void EndObjectView() override;
    INTERFACE_OBJECT* Target(int kind) override;
    void MarkPlaneTarget(int) override {}
    void RememberViewMode(int mode) override;
    int GunnerPositions() override;
    bool GunnerUsable(int index) override;
    // Nothing in the program locks a plane's turret: the gunner positions
    // always step.
    bool TurretLocked() override { return false; }
    void ReleaseGunnerTrigger() override;
    int CurrentGunner() override;
    void SetCurrentGunner(int index) override;
    void HandBackGunner(int index) override;
    void TakeGunner(int index) override;
    // The computer units have no guns owner to tell yet.
    void TellGunsOwner(int) override {}
    MISSION_LOOP::TURRET_AIM TurretAim(int index) override;
    void SetGunOwnerMode(int mode) override;
    bool Recording() override;
    void RecordTurretAim(std::uint16_t first, std::uint16_t second) override;
    void RecordTurretSelect(int index, int previous) override;
    // The frame time, the world's calendar time and the local minutes.
    void RecordClockRestart() override;
    void LogGameText(int text) override;
    void DeleteSoundSources() override;
    void SetSoundMute(bool mute) override;
    bool NormalTimeSpeed() override;

private:
    CURRENT_PILOT pilot_;
};

}  // namespace SORTIE
