/*
 * Turns a gun record into a working gun: its rates and range become the parameters, and fired
 * rounds go to the installed shell maker.
 */
#include "units/tanks/tank_guns.h"

#include "ai/framework/ascii_commands.h"

namespace AI {

namespace {

int tankShoot = 1;
STATICASCII_VAR<int> tankShootCommand("TankShoot", &tankShoot);
TANK_SHELL_MAKER* shellMaker = nullptr;

}  // namespace

int TankShootSetting() {
    return tankShoot;
}

void SetTankShootSetting(int value) {
    tankShoot = value;
}

void InstallTankShellMaker(TANK_SHELL_MAKER* maker) {
    shellMaker = maker;
}

// Zero or negative rates, and a range not above minRange, keep the defaults. A rate of 0.5 a
// second becomes 0.0005 a millisecond.
GUN_PARAMS TankGunParams(const TANK_GUN_RECORD& record) {
    GUN_PARAMS params = GUN_PARAMS::Default();
    if (record.ElevationRate() > 0)
        params.pitchRate = record.ElevationRate() / 1000.0f;
    if (record.TraverseRate() > 0)
        params.yawRate = record.TraverseRate() / 1000.0f;
    if (record.FireRange() > params.minRange)
        params.maxRange = record.FireRange();
    return params;
}

TANKGUN::TANKGUN(const TANK_GUN_RECORD& record) : record_(record), params_(TankGunParams(record)) {
    // SetParams gets the address of params_, which the initialiser list has filled by then.
    SetParams(&params_);
    SetMountPosition(record.PositionX(), record.PositionY(), record.PositionZ());
    SetAimAngles(record.RestYaw(), record.RestPitch());
}

void TANKGUN::CreateRound(const VECTOR3& start, const VECTOR3& direction, const VECTOR3& ownerVelocity,
                          float /*flightTime*/) {
    if (tankShoot == 0)
        return;
    ++shellsMade_;
    // A gun without an owner makes its shell for side -1.
    if (shellMaker != nullptr)
        shellMaker->MakeShell(record_, start, direction, ownerVelocity,
                              Owner() != nullptr ? Owner()->GetSide() : -1);
}

}  // namespace AI
