/*
 * Keeps the cell tables in step with objects that move, planes at every call and the slower kinds
 * on a shared period. The period's state lives in GroundUnitsDue, which RebinMovingObjects asks
 * once per call.
 */
#include "mission/core/moving_object_bins.h"

#include "mission/core/mission_registry.h"
#include "world/objects/interface_object.h"

namespace MISSION_LOOP {

bool MOVING_OBJECT_BINS::GroundUnitsDue(std::int32_t tickTime) {
    // The difference in unsigned arithmetic keeps the period across a wrap
    // of the tick time.
    const auto elapsed = static_cast<std::uint32_t>(tickTime) - static_cast<std::uint32_t>(lastGroundRebin_);
    // The flag is needed because a last time of 0 could also be a real one. A tick time that goes
    // back counts as due: 9000 then 8000 gives an elapsed 4294966296.
    if (groundRebinned_ && elapsed < static_cast<std::uint32_t>(kGroundUnitPeriodMs))
        return false;
    groundRebinned_ = true;
    lastGroundRebin_ = tickTime;
    return true;
}

void MOVING_OBJECT_BINS::RebinMovingObjects(MISSION_REGISTRY& registry, CELL_TABLE& planeCells,
                                            CELL_TABLE& groundCells, std::int32_t tickTime) {
    for (INTERFACE_OBJECT* plane : registry.gunOwners.Objects())
        if (plane->cellNode.table == &planeCells)
            MISSION_REGISTRY::UpdateCell(planeCells, *plane);
    // Asking also restarts the period, so another call to GroundUnitsDue in the same frame would
    // use up this turn.
    if (!GroundUnitsDue(tickTime))
        return;
    for (INTERFACE_OBJECT* parachutist : registry.parachutists.Objects())
        MISSION_REGISTRY::UpdateCell(planeCells, *parachutist);
    for (INTERFACE_OBJECT* unit : registry.units.Objects()) {
        const int kind = unit->GetObjectType();
        if (kind == kTankKind || kind == kShipKind || kind == kSoldierKind)
            MISSION_REGISTRY::UpdateCell(groundCells, *unit);
    }
}

}  // namespace MISSION_LOOP
