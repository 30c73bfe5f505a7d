/*
 * FireMissionRound unpacks a round record, checks the values it will divide by, and passes a
 * SHOT_RECORD with a unit-length direction to the running mission. The shooter is whatever owner
 * the caller gives; SIDE_ROUND_OWNERS keeps five that answer with a fixed side, for gunners with
 * no owner of their own.
 */
#include "units/mission/mission_rounds.h"

#include <algorithm>
#include <cmath>

#include "base/interfaces.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/weapons/projectile.h"
#include "units/ships/ship_records.h"

namespace AI {

namespace MISSION_ROUNDS_LOCAL {

class GUNNERS_OWNER final : public PROJTILE_OWNER {
public:
    explicit GUNNERS_OWNER(int side) : side_(side) {}
    int GetSide() override { return side_; }

private:
    int side_;
};

}  // namespace MISSION_ROUNDS_LOCAL

using namespace MISSION_ROUNDS_LOCAL;

struct SIDE_ROUND_OWNERS::OWNERS {
    GUNNERS_OWNER side[5] = {GUNNERS_OWNER(0), GUNNERS_OWNER(1), GUNNERS_OWNER(2), GUNNERS_OWNER(3),
                             GUNNERS_OWNER(4)};
};

SIDE_ROUND_OWNERS::SIDE_ROUND_OWNERS() : owners_(std::make_unique<OWNERS>()) {}

// Defined here, where OWNERS is complete, because a unique_ptr cannot delete a type that is still
// only declared, as it is in the header.
SIDE_ROUND_OWNERS::~SIDE_ROUND_OWNERS() = default;

PROJTILE_OWNER* SIDE_ROUND_OWNERS::Of(int side) const {
    return side >= 0 && side < 5 ? &owners_->side[side] : nullptr;
}

bool FireMissionRound(PROJTILE_OWNER& owner, const std::uint8_t* round, float range, const VECTOR3& start,
                      const VECTOR3& direction, const VECTOR3& ownerVelocity) {
    // No mission running (a test's world): the round is only counted.
    auto* runtime = dynamic_cast<MISSION_LOOP::GAME_MISSION_RUNTIME*>(GAME::Installed<MISSION_RUNTIME>());
    const SHIP_ROUND r = SHIP_ROUND::From(round);
    // The speed divides the reach below. The negated test turns away zero, negative and
    // not-a-number speeds, and isfinite an infinite one.
    if (runtime == nullptr || !(r.muzzleSpeed > 1.0f) || !std::isfinite(r.muzzleSpeed))
        return false;
    const float length =
        std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    if (!(length > 0.001f) || !std::isfinite(length))
        return false;
    SHOT_RECORD record;
    record.shooterType = r.shooterType;
    record.bodyFlags = r.flags;
    record.charge = r.charge;
    record.muzzleSpeed = r.muzzleSpeed;
    // With no fuse distance, a range of 1200 at speed 800 gives 1.5 seconds; a fuse distance of
    // 400 gives 0.5, raised to 1.
    const float reach = r.fuseDistance > 0.0f ? r.fuseDistance : range;
    record.lifeSeconds = std::isfinite(reach) ? std::max(1.0f, reach / r.muzzleSpeed) : 1.0f;
    record.sizeA = r.sizeA;
    record.sizeB = r.sizeB;
    return runtime->FireGroundShell(&owner, start,
                                    VECTOR3{direction.x / length, direction.y / length, direction.z / length},
                                    ownerVelocity, record);
}

}  // namespace AI
