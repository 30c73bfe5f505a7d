// The single plane's dive on a ship.

#include "pilots/tasks/ship_dive.h"

#include "ai/framework/ship_finder.h"
#include "base/interfaces.h"
#include "pilots/maneuver.h"
#include "pilots/pilot_numerics.h"
#include "pilots/pilot_plane.h"
#include "pilots/tasks/fly_to.h"

namespace PILOTS {

// Flies one plane's dive on a ship by filling in the steps that differ from the general ground
// attack. Choose fixes the aim point and starting height, ShipDiveBand turns a height into the
// shape of the dive, and BeginDive asks the pilot for the manoeuvre. The ship is looked up
// separately in Choose and BeginDive, so the two may find different ones.
DIVE_BAND ShipDiveBand(float height) {
    if (height < 500.0f)
        return {-20.0f * kDegree, 1000.0f, 0.0f};
    // Each upper limit is exclusive: a height of exactly 900 skips this band and gets -45 degrees,
    // a pull-out of 500 and a turn of 60 degrees.
    if (height < 900.0f)
        return {-30.0f * kDegree, 400.0f, 45.0f * kDegree};
    if (height < 1400.0f)
        return {-45.0f * kDegree, 500.0f, 60.0f * kDegree};
    if (height < 2000.0f)
        return {-60.0f * kDegree, 600.0f, 75.0f * kDegree};
    return {-70.0f * kDegree, 700.0f, 90.0f * kDegree};
}

AI::UNITI* NearestEnemyShip(TASK_PLANE& plane) {
    AI::UNITI& unit = plane.Unit();
    return GAME::Use<AI::SHIP_FINDER>().FindNearestShipUnit(unit.GetPosition(), unit.GetEnemyMask(), &unit);
}

bool PT_DIVEBOMB_SHIP::Choose(TASK_PLANE& plane) {
    useBombs = plane.Facts().bombs > 0;
    AI::UNITI* ship = NearestEnemyShip(plane);
    if (ship == nullptr)
        return false;  // nothing to dive on
    const VECTOR3 at = ship->GetPosition();
    const PILOT_PLANE& pilot = plane.Pilot();
    // Units keep height in z, the pilot's frame in the second component, so the ship's y moves to
    // third place: a ship at x 5000, y 8000 over ground height 0 becomes (5000, 0, 8000).
    target = VECTOR3{at.x, pilot.GroundHeightAt(at.x, at.y), at.y};
    pullOut = 1000.0f;
    height = static_cast<float>(pilot.State().position[1]);
    return true;
}

bool PT_DIVEBOMB_SHIP::BeginDive(TASK_PLANE& plane) {
    MNVR_PARAMS dive;
    dive.flags = MNVR_PARAMS::kHGiven | MNVR_PARAMS::kReleaseBombs | MNVR_PARAMS::kDiveOption;
    if (AI::UNITI* ship = NearestEnemyShip(plane)) {
        dive.flags |= MNVR_PARAMS::kTargetGun;
        dive.target = ship;
    }
    dive.H = pullOut;
    return RequestManeuver(plane.Pilot(), "dive2tgt", dive) == 0;
}

int PT_DIVEBOMB_SHIP_FACTORY::Refuse(AI::UNITI* unit, void* param) {
    TASK_PLANE_REF plane(unit);
    if (plane.get() == nullptr || plane.get()->Facts().bombs <= 0 ||
        plane.get()->Pilot().State().flightState != 1)
        return 2;
    // The strategy's order names no ship (the task finds its own at start).
    const auto* target = static_cast<AI::UNITI*>(param);
    // A null target passes because PS_DIVEBOMB_SHIP orders its members without naming one.
    return target == nullptr || target->GetSide() == -1 || unit->IsEnemyOf(*target) ? 0 : 2;
}

AI::TASKI* PT_DIVEBOMB_SHIP_FACTORY::CreateTask(AI::UNITI* unit, void* param) {
    if (Refuse(unit, param) != 0)
        return nullptr;
    return new PT_DIVEBOMB_SHIP(*this);
}

}  // namespace PILOTS
