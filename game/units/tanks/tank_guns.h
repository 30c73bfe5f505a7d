#pragma once

// A tank's guns: AI::TANKGUN is one gun built from a type's 152-byte gun
// record (mount position, rest yaw and pitch, turning rates and range as its
// parameters); AI::TANKTURRETGUN sits on the turret and turns with it,
// AI::TANKHULLGUN sits on the hull. Shells are made only while the program's
// "TankShoot" setting is not 0; who makes them is the program's shell maker.

#include <cstdint>

#include "ai/guns/gun_base.h"
#include "units/tanks/tank_type_record.h"

namespace AI {

// "TankShoot": 0 stops every tank gun from making shells (its gunners still
// aim and fire). 1 until set.
int TankShootSetting();
void SetTankShootSetting(int value);

// Makes a tank gun's shell in the world; none installed: the round is only counted.
class TANK_SHELL_MAKER {
public:
    virtual void MakeShell(const TANK_GUN_RECORD& gun, const VECTOR3& start, const VECTOR3& direction,
                           const VECTOR3& ownerVelocity, int side) = 0;

protected:
    ~TANK_SHELL_MAKER() = default;
};
void InstallTankShellMaker(TANK_SHELL_MAKER* maker);

// The gun parameters a gun record gives: its turning rates (radians a
// second) per millisecond and its fire range.
GUN_PARAMS TankGunParams(const TANK_GUN_RECORD& record);

class TANKGUN : public GUNBASE {
public:
    explicit TANKGUN(const TANK_GUN_RECORD& record);

    const TANK_GUN_RECORD& Record() const { return record_; }
    // Shells this gun has made.
    int ShellsMade() const { return shellsMade_; }
    void CreateRound(const VECTOR3& start, const VECTOR3& direction, const VECTOR3& ownerVelocity,
                     float flightTime) override;

private:
    TANK_GUN_RECORD record_;
    GUN_PARAMS params_;
    int shellsMade_ = 0;
};

// A gun mounted on the turret, or the turret's own turning gun.
class TANKTURRETGUN : public TANKGUN {
public:
    using TANKGUN::TANKGUN;
};

// A gun fixed to the hull.
class TANKHULLGUN : public TANKGUN {
public:
    using TANKGUN::TANKGUN;
};

}  // namespace AI
