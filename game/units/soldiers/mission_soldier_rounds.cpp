/*
 * Turns a soldier's shot into a bullet record and fires it into the mission under the owner of the
 * shooter's side. MakeRound has RifleRound fill the record on its stack and counts the shot only
 * if FireMissionRound reports success. The destructor withdraws the object as round maker if it is
 * still the installed one, so that no dangling pointer stays behind.
 */
#include "units/soldiers/mission_soldier_rounds.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace AI {

namespace {

constexpr float kDefaultMuzzleSpeed = 800.0f;
constexpr float kBulletSizeA = 0.01f;
constexpr float kBulletSizeB = 0.1f;

// Little-endian, as the round records are stored.
void PutFloat(std::uint8_t* at, float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

}  // namespace

void RifleRound(const GUN_PARAMS& gun, std::uint8_t (&record)[28]) {
    std::memset(record, 0, sizeof record);  // shooter type 0, no flags (a plain bullet)
    const float speed = gun.inverseMuzzleSpeed > 0.0f && std::isfinite(gun.inverseMuzzleSpeed)
                            ? 1.0f / gun.inverseMuzzleSpeed
                            : kDefaultMuzzleSpeed;
    PutFloat(record + 8, MISSION_SOLDIER_ROUNDS::kRiflePower);
    // The second check catches overflow: an inverse speed of 1e-39 is positive and finite, yet its
    // reciprocal exceeds a float and becomes infinite.
    PutFloat(record + 12, std::isfinite(speed) ? speed : kDefaultMuzzleSpeed);
    PutFloat(record + 20, kBulletSizeA);
    PutFloat(record + 24, kBulletSizeB);
}

MISSION_SOLDIER_ROUNDS::MISSION_SOLDIER_ROUNDS() = default;

MISSION_SOLDIER_ROUNDS::~MISSION_SOLDIER_ROUNDS() {
    if (SoldierRoundMaker() == this)
        SetSoldierRoundMaker(nullptr);
}

void MISSION_SOLDIER_ROUNDS::MakeRound(const GUN_PARAMS& gun, const VECTOR3& start, const VECTOR3& direction,
                                       const VECTOR3& ownerVelocity, int side) {
    std::uint8_t record[28];
    RifleRound(gun, record);
    // A side outside 0..4 fires as side 0, which keeps the owner lookup in range.
    if (FireMissionRound(*owners_.Of(side >= 0 && side < 5 ? side : 0), record, gun.maxRange, start,
                         direction, ownerVelocity))
        ++made_;
}

}  // namespace AI
