#pragma once

// The player's planes of the program's missions (PLAYER_PLANES): the
// current PLAYER_PLANE of the chosen type, placed on its airfield or in the
// air with its cockpit and the view on it; its flight end's facts (hit
// damage from its condition, the last attacker from its hits, its killer's
// kind) and texts (the game texts, the camp names, the object types'
// names); the next flight's plane of the old one's type and side, the old
// one sunk, wrecked or exploded as the flight ended (its blow-up, or the
// parachutist's end, filmed), taking over the rounds and stores the old one
// let go. The end camera is kept at the old object; the player's hit report
// and the result line go to the flight messages (online to the score
// queue). The cargo it ends with is the paratroopers still aboard.

#include "mission/player/player_flight.h"

namespace MISSION_LOOP {
class GAME_MISSION_RUNTIME;
}

namespace PLANES {
struct FLIGHT_SENTENCE;
class PLAYER_PLANE;
}  // namespace PLANES

namespace SORTIE {

class PROGRAM_FLIGHT_END_TEXTS : public MISSION_LOOP::FLIGHT_END_TEXTS {
public:
    explicit PROGRAM_FLIGHT_END_TEXTS(MISSION_LOOP::GAME_MISSION_RUNTIME& mission) : mission_(mission) {}
    std::string GameText(int number) override;
    std::string SideName(int side) override;
    std::string DescribedName(int kind, const std::string& name) override;
    bool IsAirType(int kind) override;
    std::string WeaponName(int kind) override;
    // The reason's game text (the crash reasons' texts follow text 1200,
    // which names the ground for a reason without a text of its own).
    std::string CrashReasonText(int reason) override;

private:
    MISSION_LOOP::GAME_MISSION_RUNTIME& mission_;
};

class PROGRAM_PLAYER_PLANES : public MISSION_LOOP::PLAYER_PLANES {
public:
    explicit PROGRAM_PLAYER_PLANES(MISSION_LOOP::GAME_MISSION_RUNTIME& mission)
        : mission_(mission), texts_(mission) {}

    bool MakePlayerPlane(int type, int side) override;
    bool PlaceForStart(bool air) override;
    bool HasHomeAirfield() override;
    void SelectAirfield(int airfield, int kind) override;
    // Level towards the north at the point (an air start lifts it as any).
    bool PlaceInAir(const VECTOR3& point) override;
    // A plane placed on its airfield's deck has its deck start's speed
    // already; one standing on land is not thrown forward.
    void GiveStartSpeed() override {}
    bool OnDeckAirfield() override;
    bool MoveToDeck(int airfield) override;
    INTERFACE_OBJECT* PlayerObject() override;
    // Not while the player hangs under his parachute.
    bool PlayerIsPlane() override;
    void DeletePlayerObject() override;
    MISSION_LOOP::FLIGHT_END_PLAYER FlightEndPlayer() override;
    void ApplyFlightEnd(const MISSION_LOOP::FLIGHT_END_PLAYER& player) override;
    MISSION_LOOP::FLIGHT_KILLER KillerRecord(INTERFACE_OBJECT& killer) override;
    // The paratroopers aboard the player's plane (its cargo of kind 1).
    int CargoItems() override;
    int PlayerSide() override;
    void RequestAirfieldService() override;
    int KillCredit() override;
    std::int32_t NextRandom() override;
    void ReportLoss(bool store, const MISSION_LOOP::FLIGHT_KILLER& killer, int code, int score,
                    int counts) override;
    void ShowResult(const std::string& text) override;
    MISSION_LOOP::FLIGHT_END_TEXTS& Texts() override { return texts_; }
    void HideCockpit() override;
    void KeepEndCamera() override;
    bool ReplacePlayerObject(MISSION_LOOP::PLANE_DISPOSAL disposal) override;
    bool ChooseHomeAirfield() override;
    // Online, the game definition's type and its "Start" 1 as the mission's
    // air-start flag; the running mission's start-on-ship value.
    MISSION_LOOP::FLIGHT_START_FACTS StartFacts() override;
    void RequestMissionExit(const std::string& text) override;
    void RestorePlane() override;
    // The pilot file's plane set-up is not applied to planes yet.
    void ApplyPilotRecord() override {}
    void ViewPlayer() override;
    // Online, the creations the server queued for the flight that ended
    // are dropped and their numbers handed back (the session's queue
    // discarded with its packers flushed and the frame ended).
    void FlushDeletedObjects() override;

private:
    static bool Started(PLANES::PLAYER_PLANE& plane);

    MISSION_LOOP::GAME_MISSION_RUNTIME& mission_;
    PROGRAM_FLIGHT_END_TEXTS texts_;
    // The mission's first plane was made: its airfield's choice is the
    // mission's first spot request.
    bool firstRequest_ = false;
};

// The game definition's kill credit threshold in percent of damage.
int KillCreditPercent();

// An in-flight message: offline to the flight messages' receivers, online
// queued with the score changes.
void ShowFlightMessage(PLANES::FLIGHT_SENTENCE& message);

}  // namespace SORTIE
