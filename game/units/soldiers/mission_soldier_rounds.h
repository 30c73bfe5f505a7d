#pragma once

// The soldiers' rounds in the running mission: the soldier type's file
// holds no round record, so each shot becomes a rifle bullet of the
// mission (`FireMissionRound`): not explosive, of kRiflePower, at the gun's
// muzzle speed, flying as far as the gun's range; owned by the side's
// soldiers. Installed by the soldiers' mission kind while it has soldiers.

#include "units/mission/mission_rounds.h"
#include "units/soldiers/soldier_unit.h"

namespace AI {

class MISSION_SOLDIER_ROUNDS final : public SOLDIER_ROUND_MAKER {
public:
    // A rifle bullet's impact power: a rifleman (no armour, 20 hit points)
    // falls to the second hit, a tank's armour stops it.
    static constexpr float kRiflePower = 12.0f;

    MISSION_SOLDIER_ROUNDS();
    ~MISSION_SOLDIER_ROUNDS();
    void MakeRound(const GUN_PARAMS& gun, const VECTOR3& start, const VECTOR3& direction,
                   const VECTOR3& ownerVelocity, int side) override;
    int Made() const { return made_; }

private:
    SIDE_ROUND_OWNERS owners_;
    int made_ = 0;
};

// The 28-byte round record of a rifle bullet at the gun's muzzle speed
// (800 m/s for a gun without one).
void RifleRound(const GUN_PARAMS& gun, std::uint8_t (&record)[28]);

}  // namespace AI
