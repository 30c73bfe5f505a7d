/*
 * Turns a tank gun's shot into a mission round owned by the firing side, and counts the shots that
 * the mission accepted.
 */
#include "units/tanks/mission_tank_shells.h"

#include "units/mission/mission_rounds.h"
#include "units/tanks/tank_type_record.h"

namespace AI {

MISSION_TANK_SHELLS::MISSION_TANK_SHELLS() = default;

MISSION_TANK_SHELLS::~MISSION_TANK_SHELLS() = default;

PROJTILE_OWNER* MISSION_TANK_SHELLS::Owner(int side) const {
    return owners_.Of(side);
}

void MISSION_TANK_SHELLS::MakeShell(const TANK_GUN_RECORD& gun, const VECTOR3& start,
                                    const VECTOR3& direction, const VECTOR3& ownerVelocity, int side) {
    // The owner is dereferenced here, so a side outside 0..4 falls back to 0: side 7 fires as side
    // 0.
    if (FireMissionRound(*owners_.Of(side >= 0 && side < 5 ? side : 0), gun.Ammunition(), gun.FireRange(),
                         start, direction, ownerVelocity))
        ++made_;
}

}  // namespace AI
