/*
 * Stands in for the game behind the view commands: the getters answer from public fields, and the
 * acts append a line to calls, write a field, or do both. Because accepted changes land in the
 * same fields, a command that sets a mode and then asks for it sees its own effect. SetPadlocks,
 * RememberViewMode, SetCurrentGunner and SetSoundMute leave no line in calls, so a test checks
 * padlocks, remembered, gunner and muted instead. Lines are appended in call order, which lets a
 * test compare a whole sequence at once.
 */
#pragma once

// Test support: the view commands' host as plain facts a test sets and a
// record of every act ("mode 7 player force 0", "take 1", "film 178 1 0").

#include <string>
#include <vector>

#include "mission/player/view_commands.h"

namespace GAME_TESTING {

struct FAKE_VIEW_COMMAND_HOST : MISSION_LOOP::VIEW_COMMAND_HOST {
    int screenMode = 1;
    INTERFACE_OBJECT* player = nullptr;
    MISSION_LOOP::VIEW_PLAYER kind = MISSION_LOOP::VIEW_PLAYER::PLANE;
    MISSION_LOOP::VIEW_RULES rules;
    bool otherGunnersAI = true;
    bool clutchAllowed = true;
    int flightState = 1;
    bool bombardier = false;
    std::uint32_t stateFlags = 0;
    MISSION_LOOP::PADLOCK_SWITCHES padlocks;
    int viewMode = 2;
    bool freeCamera = false;
    int accept = 1;   // SetViewMode's answer
    // Wins over accept: with refuse = 7 and accept = 1, mode 7 answers 0 while other modes are
    // taken. The default -1 matches no mode unless a caller passes -1.
    int refuse = -1;  // a mode SetViewMode refuses besides
    bool viewReset = false;
    bool objectView = false;
    INTERFACE_OBJECT* subject = nullptr;
    INTERFACE_OBJECT* targets[5] = {};
    std::vector<bool> usable;  // one per gunner position
    bool turretLocked = false;
    int gunner = -1;
    MISSION_LOOP::TURRET_AIM aim;
    bool recording = false;
    bool normalSpeed = true;
    bool muted = false;
    int remembered = -1;
    std::vector<std::string> calls;

    // Compares pointers at the moment of the call, the player first. Anything that is neither
    // player nor current subject is "target", whether or not it is in targets.
    std::string Name(INTERFACE_OBJECT* object) const {
        if (object == nullptr)
            return "none";
        if (object == player)
            return "player";
        return object == subject ? "subject" : "target";
    }

    int ScreenMode() override { return screenMode; }
    void LeaveGameScreenMode() override {
        screenMode = 1;
        calls.push_back("leave screen");
    }
    INTERFACE_OBJECT* PlayerObject() override { return player; }
    MISSION_LOOP::VIEW_PLAYER Player() override { return kind; }
    MISSION_LOOP::VIEW_RULES Rules() override { return rules; }
    bool OtherGunnersAI() override { return otherGunnersAI; }
    bool GunnerClutchAllowed() override { return clutchAllowed; }
    int FlightState() override { return flightState; }
    bool BombardierPosition() override { return bombardier; }
    std::uint32_t StateFlags() override { return stateFlags; }
    MISSION_LOOP::PADLOCK_SWITCHES Padlocks() override { return padlocks; }
    void SetPadlocks(const MISSION_LOOP::PADLOCK_SWITCHES& p) override { padlocks = p; }
    int ViewMode() override { return viewMode; }
    // Derived from viewMode, so an accepted SetViewMode(18) turns it on and the next other
    // accepted mode turns it off.
    bool TurretViewActive() override { return viewMode == 18; }
    bool FreeCamera() override { return freeCamera; }
    int SetViewMode(int mode, INTERFACE_OBJECT* object, bool force) override {
        // Logged before the answer is decided, so a refused attempt still shows in calls although
        // viewMode stays as it was.
        calls.push_back("mode " + std::to_string(mode) + " " + Name(object) + " force " +
                        std::to_string(force ? 1 : 0));
        if (mode == refuse)
            return 0;
        if (accept != 0)
            viewMode = mode;
        return accept;
    }
    void SaveView() override { calls.push_back("save view"); }
    void RestoreView() override { calls.push_back("restore view"); }
    void LookStraightAhead() override { calls.push_back("look ahead"); }
    void ClearEyeAdjust() override { calls.push_back("clear eye"); }
    // Reading uses the flag up: after a test sets viewReset, the first call answers true and the
    // next false.
    bool TakeViewReset() override {
        const bool was = viewReset;
        viewReset = false;
        return was;
    }
    bool ObjectViewActive() override { return objectView; }
    INTERFACE_OBJECT* ObjectViewSubject() override { return subject; }
    void EndObjectView() override {
        // With subject cleared, Name calls the former subject "target" in later lines, unless it
        // is the player.
        subject = nullptr;
        objectView = false;
        calls.push_back("end object view");
    }
    // k indexes the array directly and must be 0 to 4; an unset entry answers null.
    INTERFACE_OBJECT* Target(int k) override { return targets[k]; }
    void MarkPlaneTarget(int k) override { calls.push_back("mark " + std::to_string(k)); }
    void RememberViewMode(int mode) override { remembered = mode; }
    int GunnerPositions() override { return static_cast<int>(usable.size()); }
    bool GunnerUsable(int i) override {
        // The range test comes first, so -1, the initial value of gunner, answers false instead of
        // indexing the vector.
        return i >= 0 && i < static_cast<int>(usable.size()) && usable[static_cast<std::size_t>(i)];
    }
    bool TurretLocked() override { return turretLocked; }
    void ReleaseGunnerTrigger() override { calls.push_back("release trigger 2"); }
    int CurrentGunner() override { return gunner; }
    void SetCurrentGunner(int i) override { gunner = i; }
    // Handing back and taking leave only lines; gunner changes through SetCurrentGunner.
    void HandBackGunner(int i) override { calls.push_back("hand back " + std::to_string(i)); }
    void TakeGunner(int i) override { calls.push_back("take " + std::to_string(i)); }
    void TellGunsOwner(int value) override { calls.push_back("owner 6 " + std::to_string(value)); }
    MISSION_LOOP::TURRET_AIM TurretAim(int) override { return aim; }
    void SetGunOwnerMode(int mode) override { calls.push_back("owner mode " + std::to_string(mode)); }
    bool Recording() override { return recording; }
    void RecordTurretAim(std::uint16_t first, std::uint16_t second) override {
        calls.push_back("film 177 " + std::to_string(first) + " " + std::to_string(second));
    }
    void RecordTurretSelect(int index, int previous) override {
        calls.push_back("film 178 " + std::to_string(index) + " " + std::to_string(previous));
    }
    // Checks recording itself, unlike the two turret records above, which log a line whatever
    // recording says.
    void RecordClockRestart() override {
        if (recording)
            calls.push_back("film 46");
    }
    void LogGameText(int text) override { calls.push_back("log " + std::to_string(text)); }
    void DeleteSoundSources() override { calls.push_back("delete sounds"); }
    void SetSoundMute(bool mute) override { muted = mute; }
    bool NormalTimeSpeed() override { return normalSpeed; }
};

}  // namespace GAME_TESTING
