#pragma once

// The player's flights: the start of the mission's first flight in the plane
// the player chose (on its airfield or in the air), the end of every flight
// (EndPlayerFlight: the settled result, its text and view, the loss report,
// the cargo report, the result line) and the next flight's plane
// (CreatePlayerPlane: the old object disposed of in the way the flight
// ended, a fresh player's plane of its type and side with its airfield, set
// up from the pilot record and viewed). The planes sit above this module:
// they act through PLAYER_PLANES, which the shell installs; tests install
// testing/fake_player_planes.h.

#include <cstdint>
#include <string>
#include <vector>

#include "core/maths/vector.h"
#include "mission/player/flight_result.h"

class INTERFACE_OBJECT;
class MISSION;
struct START_SHIP;

namespace MISSION_LOOP {

struct FLIGHT_END_STATE;

// How the old player's plane goes when the next one replaces it; after a
// relocation nothing is done to it and the new plane takes over its home
// airfield and spot (so it asks for none afresh).
enum class PLANE_DISPOSAL { NONE, SINK, DEAD_WRECK, EXPLODE, CRASH_WRECK, RELOCATED };

// The rules of the plane's home airfield at the next flight's start.
struct FLIGHT_START_FACTS {
    bool online = false;
    int gameType = 3;  // the game definition's "Type" (3: an offline mission)
    // The mission's air-start flag: the game definition's "Start" is 1 (the
    // letter g, the arena's start on its airfields). Not how a plane is
    // placed: every flight of the player's starts on its airfield.
    bool airStart = false;
    // The mission's start-on-ship value (offline, "StartOnShip" of a type-3 game).
    bool startOnShip = false;
};

struct PLAYER_PLANES {
    static constexpr const char* kInterfaceName = "PLAYER_PLANES";
    static constexpr int kInterfaceVersion = 1;
    virtual ~PLAYER_PLANES();

    // Makes the player's plane of the type (a plane type index) and side
    // (-1: the type's own), which becomes the current player's plane with
    // its cockpit; false when the type does not exist.
    virtual bool MakePlayerPlane(int type, int side) = 0;
    // Places the player's plane for its start: on its airfield's spot (on
    // the deck when that airfield is a carrier's), or in the air over the
    // runway's start (air).
    virtual bool PlaceForStart(bool air) = 0;
    // The start the mission chooses: whether the plane has a home airfield;
    // the airfield of that id as its home (kind mask); in the air at a world
    // point (x, y across, z up); twice its cruise speed.
    virtual bool HasHomeAirfield() = 0;
    virtual void SelectAirfield(int airfield, int kind) = 0;
    virtual bool PlaceInAir(const VECTOR3& point) = 0;
    virtual void GiveStartSpeed() = 0;
    // Whether the player's plane stands on (or flies from) a carrier's deck
    // airfield; taken out of the world and started on that deck airfield's
    // deck, viewed in the current view mode.
    virtual bool OnDeckAirfield() = 0;
    virtual bool MoveToDeck(int airfield) = 0;
    // Null: no player's object (the plane, or the parachutist after a bail-out).
    virtual INTERFACE_OBJECT* PlayerObject() = 0;
    virtual bool PlayerIsPlane() = 0;
    // The player's object goes (the mission's end).
    virtual void DeletePlayerObject() = 0;

    // The flight's end: the player's object as the settling reads it, and
    // what the settling changed (hit list, hit strength, killer record).
    virtual FLIGHT_END_PLAYER FlightEndPlayer() = 0;
    virtual void ApplyFlightEnd(const FLIGHT_END_PLAYER& player) = 0;
    // The killer's record, its kind set (2 remote, 1 a free plane or
    // another object, 0 a plane that is not free).
    virtual FLIGHT_KILLER KillerRecord(INTERFACE_OBJECT& killer) = 0;
    // The cargo of kind 1 the plane still carries (items; 0: none) and its side.
    virtual int CargoItems() = 0;
    virtual int PlayerSide() = 0;
    virtual void RequestAirfieldService() = 0;
    virtual int KillCredit() = 0;
    virtual std::int32_t NextRandom() = 0;
    // The loss of the player's object (store: keep it for the deletion
    // record, else send it).
    virtual void ReportLoss(bool store, const FLIGHT_KILLER& killer, int code, int score, int counts) = 0;
    // The plane's hit report and the result line (offline to the flight
    // sentences' receivers, online queued with the score).
    virtual void ShowResult(const std::string& text) = 0;
    virtual FLIGHT_END_TEXTS& Texts() = 0;

    // The next plane: the cockpit hidden, the end camera kept at the old
    // object; a fresh player's plane of the old plane's type and side (the
    // mission's plane after a parachutist) with its cockpit and the old
    // plane's live weapons, the old object disposed of and deleted and the
    // view moved to the new plane (false when none could be made).
    virtual void HideCockpit() = 0;
    virtual void KeepEndCamera() = 0;
    virtual bool ReplacePlayerObject(PLANE_DISPOSAL disposal) = 0;
    // Its home airfield: chosen when missing, a spot chosen when it has
    // none; true when it has one.
    virtual bool ChooseHomeAirfield() = 0;
    virtual FLIGHT_START_FACTS StartFacts() = 0;
    virtual void RequestMissionExit(const std::string& text) = 0;
    virtual void RestorePlane() = 0;
    virtual void ApplyPilotRecord() = 0;
    virtual void ViewPlayer() = 0;
    // Online: the session's pending deletions go out.
    virtual void FlushDeletedObjects() = 0;
};

class PLAYER_FLIGHT {
public:
    static constexpr int kNoAirfieldText = 69;
    static constexpr int kCargoKind = 1;

    PLAYER_FLIGHT(PLAYER_PLANES& planes, FLIGHT_END_STATE& end) : planes_(planes), end_(end) {}

    // The mission that chooses the start (null: the plane's airfield, as asked).
    void SetMission(::MISSION* mission) { mission_ = mission; }
    // The mission's first flight: the chosen plane at its start (false:
    // the type does not exist).
    bool StartPlayerFlight(int type, int side, bool air);
    // The player's plane at the mission's start for it (its creation
    // point: a free carrier, the creation place or its airfield; air: the
    // airfield's start asked in the air); true when it is in the world.
    bool PlaceAtStart(bool air);
    // A flight that starts on a ship: the player's plane, when it is not on
    // a deck airfield, goes to the first ship's deck that is free (true: moved).
    bool MoveToCarrierStart(const std::vector<START_SHIP>& ships);
    // code: the result 1..9 with or without the leave bit, or the leave bit
    // alone; killer: the object that destroyed the player, or null.
    void EndPlayerFlight(int code, INTERFACE_OBJECT* killer);
    // The four flags tell how the old object goes; the first set of on
    // water, landed, destroyed, crash-landed applies.
    void CreatePlayerPlane(int landed, int destroyed, int onWater, int crashLanded);
    // The next plane of a relocation (CreatePlayerPlane(0, 0, 0, 0)): the
    // new plane keeps the home airfield and spot the old one held.
    void RelocatePlayerPlane() { ReplacePlayerObject(PLANE_DISPOSAL::RELOCATED); }

    // What the last EndPlayerFlight settled.
    const FLIGHT_RESULT& LastResult() const { return last_; }

    static PLANE_DISPOSAL Disposal(int landed, int destroyed, int onWater, int crashLanded);
    // The code of a flight the mission's end leaves unsettled: a plane on
    // the ground (flight state 0 or 3) leaves landed (0x11); one still in
    // the air (1 or 2) leaves without a result (0x10).
    static int MissionEndCode(int flightState);
    // Whether the flight cannot start without a home airfield.
    static bool NeedsHomeAirfield(const FLIGHT_START_FACTS& facts);

private:
    void ReplacePlayerObject(PLANE_DISPOSAL disposal);

    PLAYER_PLANES& planes_;
    FLIGHT_END_STATE& end_;
    ::MISSION* mission_ = nullptr;
    FLIGHT_RESULT last_;
};

}  // namespace MISSION_LOOP
