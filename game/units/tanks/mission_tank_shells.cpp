#include "units/tanks/mission_tank_shells.h"

#include <algorithm>
#include <cmath>

#include "base/interfaces.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/weapons/projectile.h"
#include "units/ships/ship_records.h"
#include "units/tanks/tank_type_record.h"

namespace AI {

namespace MISSION_TANK_SHELLS_LOCAL {

class TANK_GUNNERS_OWNER final : public PROJTILE_OWNER {
public:
    explicit TANK_GUNNERS_OWNER(int side) : side_(side) {}
    int GetSide() override { return side_; }

private:
    int side_;
};

}  // namespace MISSION_TANK_SHELLS_LOCAL

using namespace MISSION_TANK_SHELLS_LOCAL;

struct MISSION_TANK_SHELLS::OWNERS {
    TANK_GUNNERS_OWNER side[5] = {TANK_GUNNERS_OWNER(0), TANK_GUNNERS_OWNER(1), TANK_GUNNERS_OWNER(2),
                                  TANK_GUNNERS_OWNER(3), TANK_GUNNERS_OWNER(4)};
};

MISSION_TANK_SHELLS::MISSION_TANK_SHELLS() : owners_(std::make_unique<OWNERS>()) {}

MISSION_TANK_SHELLS::~MISSION_TANK_SHELLS() = default;

PROJTILE_OWNER* MISSION_TANK_SHELLS::Owner(int side) const {
    return side >= 0 && side < 5 ? &owners_->side[side] : nullptr;
}

void MISSION_TANK_SHELLS::MakeShell(const TANK_GUN_RECORD& gun, const VECTOR3& start,
                                    const VECTOR3& direction, const VECTOR3& ownerVelocity, int side) {
    // No mission running (a test's world): the round is only counted.
    auto* runtime = dynamic_cast<MISSION_LOOP::GAME_MISSION_RUNTIME*>(GAME::Installed<MISSION_RUNTIME>());
    // The gun's round: the same 28-byte record as a ship gun's.
    const SHIP_ROUND round = SHIP_ROUND::From(gun.Ammunition());
    if (runtime == nullptr || !(round.muzzleSpeed > 1.0f) || !std::isfinite(round.muzzleSpeed))
        return;
    const float length =
        std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    if (!(length > 0.001f) || !std::isfinite(length))
        return;
    SHOT_RECORD record;
    record.shooterType = round.shooterType;
    record.bodyFlags = round.flags;
    record.charge = round.charge;
    record.muzzleSpeed = round.muzzleSpeed;
    const float range = round.fuseDistance > 0.0f ? round.fuseDistance : gun.FireRange();
    record.lifeSeconds = std::isfinite(range) ? std::max(1.0f, range / round.muzzleSpeed) : 1.0f;
    record.sizeA = round.sizeA;
    record.sizeB = round.sizeB;
    const int owner = side >= 0 && side < 5 ? side : 0;
    if (runtime->FireGroundShell(&owners_->side[owner], start,
                                 VECTOR3{direction.x / length, direction.y / length, direction.z / length},
                                 ownerVelocity, record))
        ++made_;
}

}  // namespace AI
