/*
 * Turns a ship gun's round into a ground shell of the mission runtime. MakeRound checks the round,
 * derives direction and life, and fires it under one of five owner objects, one per side. These
 * owners log hits, and their addresses let OwnsFor tell whose round it is.
 */
#include "units/ships/mission_ship_rounds.h"

#include <cmath>

#include "base/interfaces.h"
#include "core/base/debug_log.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/weapons/projectile.h"

namespace AI {

namespace MISSION_SHIP_ROUNDS_LOCAL {

constexpr float kUnfusedLife = 10.0f;  // seconds

class SHIP_GUNNERS_OWNER final : public PROJTILE_OWNER {
public:
    explicit SHIP_GUNNERS_OWNER(int side) : side_(side) {}
    int GetSide() override { return side_; }
    void OnTargetHit(INTERFACE_OBJECT& object) override {
        DebugLogPrintf(GetDebugLog(), "Ship round of side %i hit an object of type %i\n", side_,
                       object.GetObjectType());
    }

private:
    int side_;
};

}  // namespace MISSION_SHIP_ROUNDS_LOCAL

using namespace MISSION_SHIP_ROUNDS_LOCAL;

// Ordered by side, since Owner and MakeRound use the side as the index.
struct MISSION_SHIP_ROUNDS::OWNERS {
    SHIP_GUNNERS_OWNER side[5] = {SHIP_GUNNERS_OWNER(0), SHIP_GUNNERS_OWNER(1), SHIP_GUNNERS_OWNER(2),
                                  SHIP_GUNNERS_OWNER(3), SHIP_GUNNERS_OWNER(4)};
};

MISSION_SHIP_ROUNDS::MISSION_SHIP_ROUNDS() : owners_(std::make_unique<OWNERS>()) {}

MISSION_SHIP_ROUNDS::~MISSION_SHIP_ROUNDS() = default;

PROJTILE_OWNER* MISSION_SHIP_ROUNDS::Owner(int side) const {
    return side >= 0 && side < 5 ? &owners_->side[side] : nullptr;
}

bool MISSION_SHIP_ROUNDS::OwnsFor(const PROJTILE_OWNER* owner, int side) const {
    return owner != nullptr && owner == Owner(side);
}

void MISSION_SHIP_ROUNDS::MakeRound(const SHIP_ROUND& round, const VECTOR3& muzzle, const VECTOR3& velocity,
                                    const VECTOR3& target, int side) {
    auto* runtime = dynamic_cast<MISSION_LOOP::GAME_MISSION_RUNTIME*>(&GAME::Use<MISSION_RUNTIME>());
    // The negated comparison also turns away a speed that is not a number, which a plain "<= 1"
    // would let through.
    if (runtime == nullptr || !(round.muzzleSpeed > 1.0f) || !std::isfinite(round.muzzleSpeed))
        return;
    const VECTOR3 d{target.x - muzzle.x, target.y - muzzle.y, target.z - muzzle.z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (!(length > 0.001f))
        return;
    SHOT_RECORD record;
    record.shooterType = round.shooterType;
    record.bodyFlags = round.flags;
    record.charge = round.charge;
    record.muzzleSpeed = round.muzzleSpeed;
    // A fuse distance of 800 at a muzzle speed of 400 gives 2 seconds.
    record.lifeSeconds = round.fuseDistance > 0.0f ? round.fuseDistance / round.muzzleSpeed : kUnfusedLife;
    record.sizeA = round.sizeA;
    record.sizeB = round.sizeB;
    // A side outside 0..4 fires as side 0, although Owner returns null for it.
    const int owner = side >= 0 && side < 5 ? side : 0;
    // The shell gets a pointer into owners_. Rounds the runtime does not accept are left out of
    // made_.
    if (runtime->FireGroundShell(&owners_->side[owner], muzzle,
                                 VECTOR3{d.x / length, d.y / length, d.z / length}, velocity, record))
        ++made_;
}

}  // namespace AI
