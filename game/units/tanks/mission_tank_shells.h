#pragma once

// The tank guns' shells in the running mission: each shell becomes a ground
// gun's shell of the mission with its gun record's round (charge, muzzle
// speed, sizes; without a fuse it lives as long as its gun's range takes to
// fly, at least a second), owned by the side's tank gunners. A gun whose
// record has no muzzle speed fires none. Installed while the mission has
// tanks, so the mission runtime is there.

#include "units/mission/mission_rounds.h"
#include "units/tanks/tank_guns.h"

class PROJTILE_OWNER;

namespace AI {

class MISSION_TANK_SHELLS final : public TANK_SHELL_MAKER {
public:
    MISSION_TANK_SHELLS();
    ~MISSION_TANK_SHELLS();
    void MakeShell(const TANK_GUN_RECORD& gun, const VECTOR3& start, const VECTOR3& direction,
                   const VECTOR3& ownerVelocity, int side) override;
    int Made() const { return made_; }
    // The owner of the side's tank gunners' shells (null: no side 0..4).
    PROJTILE_OWNER* Owner(int side) const;

private:
    SIDE_ROUND_OWNERS owners_;
    int made_ = 0;
};

}  // namespace AI
