#pragma once

// The mission's ships as targets of its shots: a shot's segment is tested
// against each ship's hull, the box of its sections (the length, the
// widest beam, from the keel at the draught below the waterline to the
// deck), in the ship's own frame. A shot that struck takes the ship's hit
// path with its impact power against the ship's velocity; a blast reaches
// a ship within its radius at the hull's point nearest to it, with the
// blast's damage at that distance, and its shooter hears of the hit. A
// ship's own guns' rounds pass through the ships of their side. The
// session's ship copies are struck too: the player's hits on them go to
// their owners (see SHIP::Hit). Each hit goes to the debug log with the
// struck box's damage.

#include <vector>

#include "core/maths/vector.h"
#include "mission/weapons/unit_targets.h"

namespace AI {

class SHIP;
class SHIP_MISSION_KIND;
class SHIP_SECTIONS_DESC;

// Where the segment (ship space) first meets the hull's box, as the part
// t of the way along it (0: it starts inside); false when it misses.
bool HullSegmentEntry(const SHIP_SECTIONS_DESC& hull, const VECTOR3& from, const VECTOR3& to, float& t);
// The point of the hull's box nearest to a ship-space point.
VECTOR3 NearestHullPoint(const SHIP_SECTIONS_DESC& hull, const VECTOR3& point);

class SHIP_TARGETS final : public MISSION_LOOP::UNIT_TARGETS {
public:
    explicit SHIP_TARGETS(SHIP_MISSION_KIND& ships) : ships_(ships) {}

    INTERFACE_OBJECT* SegmentHit(PROJTILE& shot, const VECTOR3& from, const VECTOR3& to,
                                 VECTOR3& point) override;
    void ShotHit(INTERFACE_OBJECT& unit, PROJTILE& shot, const VECTOR3& point) override;
    void Blast(BLAST_SOURCE& source, INTERFACE_OBJECT* directHit) override;

private:
    struct BODY {
        SHIP* ship;
        INTERFACE_OBJECT* object;
    };
    // The mission's floating ships with their hull objects, then the
    // session's floating copies as their game objects (out cleared first).
    void Bodies(std::vector<BODY>& out) const;
    SHIP* ShipOf(const INTERFACE_OBJECT& object) const;

    SHIP_MISSION_KIND& ships_;
    // Kept between the shots' segment tests, which run every step of every shot.
    std::vector<BODY> segmentBodies_;
};

}  // namespace AI
