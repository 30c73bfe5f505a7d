#pragma once

// The planes of the program's missions: what a plane asks of the world
// (PROGRAM_PLANE_WORLD: the loaded terrain's ground and surface types, the
// running mission's lists and tick clock, the game client's batched
// messages), and the planes' part of every tick (FLIGHT_TICKS: the planes in
// the world step, those whose flight ended go, then the regulation pass),
// the flight groups emptied in a tick deleted at its end, the unit-bound
// dynamic missions updated each tick and deleted at the mission's end, the
// planes' network pass (PROGRAM_PLANE_NETWORK) at each tick's end,
// with the computer planes asked for by the "mission_plane" command
// (one quoted argument: "<unit type> air" or "<unit type> ground"), made through the unit types
// and started at the mission's first tick; with a third word "player" the
// player's flight starts in the type through the running mission's
// PLAYER_FLIGHT, and a player's plane whose step ended ends its flight
// there and gets the next; with "service" (and "player") the airfield's
// answer to a service request for totals reaches it once it stands in
// the world, through the program's airfield messages, and what it then
// holds is noted; with
// "fire" a computer plane holds both triggers all its flight and the number
// of rounds it fired is noted at the mission's end; with "release" it fires its
// rockets, drops its bombs and its torpedo all its flight and what it
// released is noted at the mission's end; with "smoking" it leaks fuel
// from its fuselage from the start and trails smoke; with "gunners" its guns
// go to computer gunners, who fire at hostile planes near it; with
// "bombsight" the player's plane is seen through the bomb sight (mode 12); with "target" a computer
// plane starts in the air 150 units ahead of the runway's start, of a camp
// hostile to its own type's, and the hits planes took are noted at the
// mission's end; with "breakwing" a computer plane's left wing is shot off
// at its 50th step (plane_breakup_script.h), and every tick steps the
// broken-off parts. Each
// tick gives the loaded world its view cameras when it lacks them; at the
// mission's end the view camera's place is noted in the debug log. When the mission goes, each
// remaining plane's line is noted in the debug log and the plane deleted, and the
// active flight groups and the ring's wrecks are deleted.

#include "mission/core/mission_frame.h"
#include "planes/core/plane_world.h"
#include "planes/hosts/program_plane_hits.h"
#include "planes/weapons/plane_rounds.h"

namespace MISSION_LOOP {
class GAME_MISSION_RUNTIME;
}
namespace PLANES {
class PROGRAM_FORCE_FEEDBACK;
class PROGRAM_PLANE_STORES;
}  // namespace PLANES
namespace NET {
class GAME_BATCHES;
}  // namespace NET
namespace COCKPIT {
class PROGRAM_PLANE_NETWORK;
}

namespace SORTIE {

// The game client's batches, none without a session.
NET::GAME_BATCHES* SessionBatches();

// Also the planes' round maker: each round of a plane's guns becomes a live
// projectile of the running mission, owned by its plane's round owner (a
// plane may go while its rounds fly on: they then credit nobody).
class PROGRAM_PLANE_WORLD : public PLANES::PLANE_WORLD, public PLANES::PLANE_ROUNDS {
public:
    explicit PROGRAM_PLANE_WORLD(MISSION_LOOP::GAME_MISSION_RUNTIME& mission) : mission_(mission) {}
    float GroundHeight(float x, float y) override;
    float GroundHeightAndNormal(float x, float y, VECTOR3& normal) override;
    int SurfaceType(float x, float y) override;
    bool InClouds(const VECTOR3& point) override;
    VECTOR3 WindAt(const VECTOR3& point) override;
    std::uint32_t GameTime() override;
    bool Online() override;
    bool AreSidesHostile(int a, int b) override;
    // The world's side-relation switch: its scenes and airfields belong to sides.
    bool TerritoryOn() override;
    void RegisterPlane(PLANES::PLANE& plane) override;
    void UnregisterPlane(PLANES::PLANE& plane) override;
    void ReportDestroyed(PLANES::PLANE& plane, int code) override;
    // The world rectangle (empty until the loaded world names it).
    void WorldBounds(float& minX, float& minY, float& maxX, float& maxY) override;
    void QueueSpotRequest(PLANES::PLANE& plane, int airfield, int sizeClass) override;
    // Through the start-airfield choice's target airfield, which the online
    // network step makes the plane's home once answered.
    void RequestHomeAirfield(PLANES::PLANE& plane, int airfield, int spot) override;
    void QueueSpotRelease(int airfield, int spot, int sizeClass) override;
    void SendPlaneStart(int objectNumber, int airfield, int flag) override;
    void SendRepairNotice(int scene) override;
    // The player's plane standing at an airfield asks the AI host for service.
    bool RequestAirfieldService(PLANES::PLANE& plane) override;
    // The mission's player's controls take the start's throttle.
    void ResetPlayerControls(float throttle) override;
    // The local time of day in the clock's form.
    std::string ClockText() override;
    // A recorded plane on a floating airfield's deck, into the film
    // (plane_deck_film.cpp).
    void FilmDeckPassenger(PLANES::PLANE& plane, int airfield, bool taken) override;
    void FilmDeckPlace(PLANES::PLANE& plane, int airfield, const VECTOR3& place, const VECTOR3& forward,
                       const VECTOR3& up) override;
    void MakeRound(PLANES::PLANE& plane, const PHYS_SIMPLE_BODY& body, int shooterKind, int source) override;
    // A falling case with a copy of the preloaded model of its size, made
    // only above the lowest plane-detail settings, not in a slow frame nor
    // from the plane the view looks out of, and while the camera is within
    // calibre x 200 + 30 of it.
    void ThrowCase(PLANES::PLANE& plane, const PLANES::SPENT_CASE& spent) override;
    // In the debug log: the rounds that entered the mission, those of them
    // that its ticks have ended and how far the farthest flew from the
    // first round's muzzle, then the cases thrown and those still falling;
    // then the counts start anew.
    void NoteRounds();
    // The 3D tracers of the mission's shots near the camera, then the flat
    // streaks of the others in view (program_tracers.cpp); the counts drawn
    // go to the debug log with the rounds.
    void DrawTracers();

private:
    void NoteCases();
    void NoteTracers();
    int tracersDrawn_ = 0;
    int streaksDrawn_ = 0;
    int streakBatches_ = 0;

    MISSION_LOOP::GAME_MISSION_RUNTIME& mission_;
    PLANES::PLANE_ROUND_OWNERS roundOwners_;
    int roundsEntered_ = 0;
    int casesThrown_ = 0;
    VECTOR3 firstMuzzle_{0.0f, 0.0f, 0.0f};
};

// The program's parts the ticks replicate and report on at the mission's
// end. A part left out is not there to step or report: ticks a test makes
// alone run without them.
struct FLIGHT_TICK_PARTS {
    PROGRAM_PLANE_WORLD* world = nullptr;
    PLANES::PROGRAM_PLANE_STORES* stores = nullptr;
    PLANES::PROGRAM_PLANE_HITS* hits = nullptr;
    COCKPIT::PROGRAM_PLANE_NETWORK* network = nullptr;
    PLANES::PROGRAM_FORCE_FEEDBACK* forceFeedback = nullptr;
};

class FLIGHT_TICKS : public MISSION_LOOP::TICK_OBJECTS {
public:
    explicit FLIGHT_TICKS(FLIGHT_TICK_PARTS parts = {}) : parts_(parts) {}
    void StepTick() override;
    void EndMission() override;
    // Set back to the mission's start: the pending plane requests and the
    // manoeuvres go, and every plane in the world but the player's.
    void ResetMission() override;

private:
    FLIGHT_TICK_PARTS parts_;
};

// The debug line of a plane: name, position, flight state and debug label.
std::string PlaneLine(const PLANES::PLANE& plane);
// Set while the player's plane asked for with "runway" is made: its ground
// start gives back the parking spot it was given and starts at the runway's
// start, along the runway.
bool& PlayerRunwayStartAsked();
// "mission_plane": registered with the game's console items.

void RegisterPlaneCommands();
void UnregisterPlaneCommands();

}  // namespace SORTIE
