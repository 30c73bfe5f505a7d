#pragma once

// The car guns' rounds in the running mission: each becomes a ground shell
// of the mission by the gun's round record (`FireMissionRound`), owned by
// the side's car gunners. Installed by the road cars' mission kind while it
// has cars.

#include "units/mission/mission_rounds.h"
#include "units/roadcars/road_car.h"

namespace AI {

class MISSION_CAR_ROUNDS final : public CAR_ROUND_MAKER {
public:
    MISSION_CAR_ROUNDS();
    ~MISSION_CAR_ROUNDS();
    void MakeRound(const CAR_GUN_DESCRIPTION& gun, float range, const VECTOR3& start,
                   const VECTOR3& direction, const VECTOR3& ownerVelocity, int side) override;
    int Made() const { return made_; }

private:
    SIDE_ROUND_OWNERS owners_;
    int made_ = 0;
};

}  // namespace AI
