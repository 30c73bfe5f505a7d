#pragma once

// Moves the mission's moving objects to the cells of their current places
// once a frame, after its ticks: the planes that have a cell every frame; the
// parachutists (into the plane table) and the ground units, tanks, ships and
// soldiers (into the ground table), at most every 5000 ms of tick time, the
// first time at once. An object whose cell did not change stays where it is
// in its cell's list.

#include <cstdint>

class CELL_TABLE;
class MISSION_REGISTRY;

namespace MISSION_LOOP {

class MOVING_OBJECT_BINS {
public:
    static constexpr std::int32_t kGroundUnitPeriodMs = 5000;
    // The object kinds of the ground units.
    static constexpr int kTankKind = 3;
    static constexpr int kShipKind = 15;
    static constexpr int kSoldierKind = 17;

    void RebinMovingObjects(MISSION_REGISTRY& registry, CELL_TABLE& planeCells, CELL_TABLE& groundCells,
                            std::int32_t tickTime);
    // True when the ground units are due at the tick time (and notes it).
    bool GroundUnitsDue(std::int32_t tickTime);

private:
    bool groundRebinned_ = false;
    std::int32_t lastGroundRebin_ = 0;
};

}  // namespace MISSION_LOOP
