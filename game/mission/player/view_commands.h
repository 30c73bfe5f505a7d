#pragma once

// The player's view commands: the view keys (200 to 227) with the padlock
// switches they set, the view requests carried out under the arena's view
// rules for the player's plane, parachutist or no object (HandleViewKey),
// the gunner position shown in turret view (SelectViewTurret, with the
// film's turret records 177 and 178), the gunner clutch and the sound mute.
// The view system and the planes sit above this module: they act through
// VIEW_COMMAND_HOST, which the shell installs; tests install
// testing/fake_view_command_host.h.

#include <cstdint>

#include "mission/player/view_rules.h"

class INTERFACE_OBJECT;

namespace MISSION_LOOP {

// What the player is in the view commands' eyes.
enum class VIEW_PLAYER { NONE, PARACHUTIST, PLANE };

// A gunner position's turret direction: its aim vector and its angle (radians).
struct TURRET_AIM {
    float aim[3] = {};
    float angle = 0.0f;
};

// Film record 177's two values: bit 15 of the first when aim[1] is
// negative, bit 14 when aim[2] is, bits 0 to 13 |aim[2]| x 16383 rounded;
// the second the angle x 32767 / pi, truncated.
void EncodeTurretAim(const TURRET_AIM& aim, std::uint16_t& first, std::uint16_t& second);

struct VIEW_COMMAND_HOST {
    static constexpr const char* kInterfaceName = "VIEW_COMMAND_HOST";
    static constexpr int kInterfaceVersion = 1;
    virtual ~VIEW_COMMAND_HOST();

    // The in-flight screen mode (1: the flight view) and leaving it.
    virtual int ScreenMode() = 0;
    virtual void LeaveGameScreenMode() = 0;

    virtual INTERFACE_OBJECT* PlayerObject() = 0;
    virtual VIEW_PLAYER Player() = 0;
    // The game definition's view rules, and whether its other gunners are
    // the computer's ("OtherGunnersAI") and the gunner clutch is allowed.
    virtual VIEW_RULES Rules() = 0;
    virtual bool OtherGunnersAI() = 0;
    virtual bool GunnerClutchAllowed() = 0;
    // The player's plane: its flight state, whether it is of a bomber class
    // with a bombardier position, its state flags.
    virtual int FlightState() = 0;
    virtual bool BombardierPosition() = 0;
    virtual std::uint32_t StateFlags() = 0;

    // The view system: the padlock switches, the mode and its switches, a
    // mode change (1 when set), the saved view, the straight-ahead look.
    virtual PADLOCK_SWITCHES Padlocks() = 0;
    virtual void SetPadlocks(const PADLOCK_SWITCHES& padlocks) = 0;
    virtual int ViewMode() = 0;
    virtual bool TurretViewActive() = 0;
    virtual bool FreeCamera() = 0;
    virtual int SetViewMode(int mode, INTERFACE_OBJECT* object, bool force) = 0;
    virtual void SaveView() = 0;
    virtual void RestoreView() = 0;
    // Both look angles to 0, recorded in the film.
    virtual void LookStraightAhead() = 0;
    // The pilot's eye adjustment (right, forward, up) back to 0.
    virtual void ClearEyeAdjust() {}

    // The object view of target selection: the pending reset (taken: the
    // object view ends and the player's object is viewed), whether it is
    // active, its subject (null: none) and ending it.
    virtual bool TakeViewReset() = 0;
    virtual bool ObjectViewActive() = 0;
    virtual INTERFACE_OBJECT* ObjectViewSubject() = 0;
    virtual void EndObjectView() = 0;
    // The current target of a kind (1 hostile, 2 friendly, 3 tank, 4
    // building), picked when there is none; null when none is found. A plane
    // target viewed is marked hostile (1) or friendly (2).
    virtual INTERFACE_OBJECT* Target(int kind) = 0;
    virtual void MarkPlaneTarget(int kind) = 0;
    // The last view mode of the current pilot record (the next flight's).
    virtual void RememberViewMode(int mode) = 0;

    // The player's plane's gunner positions.
    virtual int GunnerPositions() = 0;
    virtual bool GunnerUsable(int index) = 0;
    virtual bool TurretLocked() = 0;
    // Trigger group 2 of the plane's guns released for all gunners.
    virtual void ReleaseGunnerTrigger() = 0;
    virtual int CurrentGunner() = 0;
    virtual void SetCurrentGunner(int index) = 0;
    // The position back to its gunner ("released"), or taken by the player ("taken").
    virtual void HandBackGunner(int index) = 0;
    virtual void TakeGunner(int index) = 0;
    // Event 6 to the plane's guns owner.
    virtual void TellGunsOwner(int value) = 0;
    virtual TURRET_AIM TurretAim(int index) = 0;
    virtual void SetGunOwnerMode(int mode) = 0;

    // The film being recorded (false: none) and its turret records.
    virtual bool Recording() = 0;
    virtual void RecordTurretAim(std::uint16_t first, std::uint16_t second) = 0;
    virtual void RecordTurretSelect(int index, int previous) = 0;
    // Record 46 with the restarted clock, after an offline pause.
    virtual void RecordClockRestart() = 0;

    // Text of the game text table logged in colour 0.
    virtual void LogGameText(int text) = 0;
    // The sound sources deleted, and the mute switch.
    virtual void DeleteSoundSources() = 0;
    virtual void SetSoundMute(bool mute) = 0;
    virtual bool NormalTimeSpeed() = 0;
};

// What a view key asks: the padlock switches set or cleared before the
// request, the request, and its extras.
struct VIEW_KEY {
    int key = 0;
    int mode = 0, kind = 0;
    // Each switch: 1 set, 0 cleared, -1 left.
    int plane = -1, tank = -1, building = -1;
};

// The view key of a key command id; null for other commands.
const VIEW_KEY* FindViewKey(int key);

// 0 mutes (every sound source goes), 1 unmutes at normal time speed.
void MuteSounds(VIEW_COMMAND_HOST& host, int on);

class VIEW_COMMANDS {
public:
    static constexpr int kClutchOnText = 278;
    static constexpr int kClutchOffText = 279;
    static constexpr std::uint32_t kClutchBlockingFlags = 0x01 | 0x04;

    explicit VIEW_COMMANDS(VIEW_COMMAND_HOST& host) : host_(host) {}

    // A view key command (200 to 227 but the view directions and 221);
    // false for other commands.
    bool RunViewKey(int key);
    // A view request (mode 0 to 18, target kind 0 to 4) under the rules.
    void HandleViewKey(int mode, int kind);
    // The gunner position shown in turret view; -1 releases the current one.
    void SelectViewTurret(int index);
    // The next (step 1) or previous (-1) usable gunner position, wrapping.
    void StepViewTurret(int step);
    void ToggleGunnerClutch();
    bool GunnerClutch() const { return clutch_; }
    // A flight's first view: the pilot record's last mode, the cockpit when
    // the arena allows no other, the full-screen view for mode 0 or when
    // the mode is refused; the mode set is remembered in the record and
    // answered.
    int StartFlightView(int recordedMode);

private:
    // Steps 4 to 7 for the player's plane; false when refused.
    bool PlaneRequest(VIEW_REQUEST& request, PADLOCK_SWITCHES& padlocks);
    bool TurretReady();
    void ViewOwnObject(int mode, bool reset);
    void ViewTarget(int mode, int kind, PADLOCK_SWITCHES& padlocks);
    void Remember(int mode);

    VIEW_COMMAND_HOST& host_;
    bool clutch_ = false;
};

}  // namespace MISSION_LOOP
