/*
 * Fires each car gun's round as a mission round under its side's owner and counts those that
 * FireMissionRound accepts.
 */
#include "units/roadcars/mission_car_rounds.h"

#include "units/mission/mission_rounds.h"

namespace AI {

MISSION_CAR_ROUNDS::MISSION_CAR_ROUNDS() = default;

MISSION_CAR_ROUNDS::~MISSION_CAR_ROUNDS() = default;

void MISSION_CAR_ROUNDS::MakeRound(const CAR_GUN_DESCRIPTION& gun, float range, const VECTOR3& start,
                                   const VECTOR3& direction, const VECTOR3& ownerVelocity, int side) {
    // A side outside 0 to 4 takes owner 0.
    if (FireMissionRound(*owners_.Of(side >= 0 && side < 5 ? side : 0), gun.Ammunition(), range, start,
                         direction, ownerVelocity))
        ++made_;
}

}  // namespace AI
