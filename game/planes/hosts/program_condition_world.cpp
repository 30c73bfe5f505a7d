/*
 * Turns the player's plane, the running mission's kill tally, the pilot's record, the game clock
 * and the airfields into the plain values that conditions read. Sources are looked up again on
 * each question, and a missing one gives a neutral answer (null, zero, false or no value).
 * PlayerPlane copies the plane into the member plane_ and returns its address, so the next call
 * overwrites what an earlier pointer shows.
 */
#include "planes/hosts/program_condition_world.h"

#include "base/events/game_clock.h"
#include "base/interfaces.h"
#include "mission/core/mission.h"
#include "mission/player/player_flight.h"
#include "mission/records/pilot_file.h"
#include "mission/records/pilot_records.h"
#include "planes/core/plane.h"
#include "planes/core/player_plane.h"
#include "scene/objects/scene_object.h"
#include "world/terrain_world/airfields.h"

namespace PLANES {

namespace {

// Land airfields of both scene kinds and decks.
constexpr int kAnyAirfield = 1 | 2 | 4;
// Must stay one of the bits of kAnyAirfield (1 | 2 | 4 = 7), or NearestAirfield would stop finding
// decks.
constexpr int kDecks = 4;

CONDITION_VECTOR Condition(const VECTOR3& v) {
    return {v.x, v.y, v.z};
}

VECTOR3 Vector(const CONDITION_VECTOR& v) {
    return VECTOR3{v.x, v.y, v.z};
}

// Answers by reference, so the tally used without a mission has to be static. With a mission the
// reference points at the mission's own counters: read it at once and don't keep it.
const MISSION_LOOP::PLAYER_KILLS& Kills() {
    static const MISSION_LOOP::PLAYER_KILLS none;
    MISSION* mission = MISSION::Current();
    return mission != nullptr ? mission->Kills() : none;
}

// Takes the first three columns and drops the fourth. Rows 0 to 2 hold the axes and row 3 the
// position.
CONDITION_VECTOR Row(const MATRIX4& m, int row) {
    return {m.m[row][0], m.m[row][1], m.m[row][2]};
}

}  // namespace

CONDITION_PLANE ConditionPlaneOf(const PLANE& plane) {
    CONDITION_PLANE c;
    // The flight model's roll, pitch and yaw inputs.
    c.deflection = {plane.rollInput, plane.pitchInput, plane.yawInput};
    c.flapStage = plane.GetFlapStage();
    c.topFlapStage = plane.flapStageCount;
    c.throttle = plane.GetThrottle(0);
    c.enginesRunning = plane.AreAllEnginesRunning();
    c.trueAirspeed = plane.trueAirspeed;
    c.indicatedAirspeed = plane.indicatedAirspeed;
    c.flowAngle1 = plane.angleOfAttack;
    c.flowAngle2 = plane.sideslip;
    c.altitudeAboveGround = plane.heightAboveGround;
    c.flightState = plane.flightState;
    c.stateFlags = plane.stateFlags;
    c.camp = plane.GetSide();
    // The model's matrix gives three axes and the position. Without a model just position and
    // direction are known, and right and up keep the defaults of CONDITION_PLANE.
    if (const OBJECT* model = plane.Model()) {
        const MATRIX4& m = model->localMatrix;
        c.right = Row(m, 0);
        c.forward = Row(m, 1);
        c.up = Row(m, 2);
        c.position = Row(m, 3);
    } else {
        c.position = Condition(plane.GetPosition());
        c.forward = Condition(plane.GetDirection());
    }
    const VECTOR3 v = plane.GetVelocity();
    // The sign of velocity along the nose decides, so forward must be filled before this. Velocity
    // (0, -5, 0) with forward (0, 1, 0) gives -5, which is backwards; a standing plane gives 0,
    // which is not.
    c.movingBackwards = v.x * c.forward.x + v.y * c.forward.y + v.z * c.forward.z < 0.0f;
    return c;
}

const CONDITION_PLANE* PROGRAM_CONDITION_WORLD::PlayerPlane() {
    const PLAYER_PLANE* plane = PLAYER_PLANE::Current();
    if (plane == nullptr)
        return nullptr;
    // Under the canopy after a bail-out the player has no plane (a program
    // part without the player's planes, as in tests, has only the plane).
    if (MISSION_LOOP::PLAYER_PLANES* players = GAME::Installed<MISSION_LOOP::PLAYER_PLANES>();
        players != nullptr && !players->PlayerIsPlane())
        return nullptr;
    plane_ = ConditionPlaneOf(*plane);
    return &plane_;
}

std::int32_t PROGRAM_CONDITION_WORLD::PlanesDestroyed() {
    return Kills().planes;
}

std::int32_t PROGRAM_CONDITION_WORLD::TanksDestroyed() {
    return Kills().tanks;
}

std::int32_t PROGRAM_CONDITION_WORLD::BuildingsDestroyed() {
    return Kills().buildings;
}

std::int32_t PROGRAM_CONDITION_WORLD::CarrierHits() {
    return Kills().carrierHits;
}

bool PROGRAM_CONDITION_WORLD::ShowsTrueAirspeed() {
    PILOT_RECORDS* pilots = GAME::Installed<PILOT_RECORDS>();
    const PILOT_FILE* record = pilots != nullptr ? pilots->CurrentPilotFile() : nullptr;
    // No record store, no current pilot and a kind of 0 end alike in false, the indicated
    // airspeed.
    return record != nullptr && record->airspeedKind != 0;
}

std::uint32_t PROGRAM_CONDITION_WORLD::GameTime() {
    return GAME::GAME_TIME::GetFrameTime();
}

std::optional<CONDITION_AIRFIELD> PROGRAM_CONDITION_WORLD::NearestAirfield(const CONDITION_VECTOR& at) {
    const TERRAIN_WORLD::AIRFIELD* airfield =
        TERRAIN_WORLD::FindNearestAirfield(Vector(at), kAnyAirfield, -1);
    if (airfield == nullptr)
        return std::nullopt;
    CONDITION_AIRFIELD found;
    found.reference = Condition(airfield->origin);
    for (int i = 0; i < 3; ++i) found.corners[static_cast<std::size_t>(i)] = Condition(airfield->corners[i]);
    return found;
}

std::optional<CONDITION_VECTOR> PROGRAM_CONDITION_WORLD::NearestFloatAirfield(const CONDITION_VECTOR& at,
                                                                              int camp) {
    const TERRAIN_WORLD::AIRFIELD* deck = TERRAIN_WORLD::FindNearestAirfield(Vector(at), kDecks, camp);
    if (deck == nullptr)
        return std::nullopt;
    return Condition(deck->origin);
}

}  // namespace PLANES
