#pragma once

// The mission's tanks as targets of its shots: a shot's segment is tested
// against each living tank's box (3.2 m wide, 6.4 m long, 2.6 m high over
// its ground point) in the tank's own frame; a shot that struck takes the
// tank's armour by its impact power against the tank's velocity (above the
// turret ring the turret's armour); a blast reaches a tank within its
// radius at the box's point nearest to it. A shot of a tank's own side
// passes through it. Each hit that counts goes to the debug log with the
// hit points left, a player's also to the tanks' event log.

#include "core/maths/vector.h"
#include "mission/weapons/unit_targets.h"

namespace AI {

class MISSION_UNITS;
class TANK;

// The part t of the way along a tank-space segment where it first meets
// the tank's box (0: it starts inside); false when it misses.
bool TankBoxEntry(const VECTOR3& from, const VECTOR3& to, float& t);
// The point of the tank's box nearest to a tank-space point.
VECTOR3 NearestTankBoxPoint(const VECTOR3& point);
// A world point in the tank's frame (x right, y forward, z up, from its ground point).
VECTOR3 TankSpacePoint(const TANK& tank, const VECTOR3& world);

class MISSION_TANK_TARGETS final : public MISSION_LOOP::UNIT_TARGETS {
public:
    explicit MISSION_TANK_TARGETS(MISSION_UNITS& units) : units_(units) {}

    INTERFACE_OBJECT* SegmentHit(PROJTILE& shot, const VECTOR3& from, const VECTOR3& to,
                                 VECTOR3& point) override;
    void ShotHit(INTERFACE_OBJECT& unit, PROJTILE& shot, const VECTOR3& point) override;
    void Blast(BLAST_SOURCE& source, INTERFACE_OBJECT* directHit) override;

private:
    TANK* TankOf(const INTERFACE_OBJECT& object) const;

    MISSION_UNITS& units_;
};

}  // namespace AI
