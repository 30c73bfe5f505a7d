#pragma once

// How the computer units take the mission's hits: the shots, rockets,
// bombs and torpedoes test the units' hulls after the ground objects, and
// a unit struck or reached by a blast takes it through its own hit path.
// The units sit above the mission: the shell installs this over them;
// without it shots pass through every unit.

#include "core/maths/vector.h"

class INTERFACE_OBJECT;
class PROJTILE;
class BLAST_SOURCE;

namespace MISSION_LOOP {

struct UNIT_TARGETS {
    static constexpr const char* kInterfaceName = "UNIT_TARGETS";
    static constexpr int kInterfaceVersion = 1;
    virtual ~UNIT_TARGETS();

    // The unit whose hull the shot's segment meets first (a start inside
    // the hull counts), never one of the shot's own guns; null: none. The
    // world point where it met it goes to point.
    virtual INTERFACE_OBJECT* SegmentHit(PROJTILE& shot, const VECTOR3& from, const VECTOR3& to,
                                         VECTOR3& point) = 0;
    // The shot struck the unit (one SegmentHit gave) at the world point.
    virtual void ShotHit(INTERFACE_OBJECT& unit, PROJTILE& shot, const VECTOR3& point) = 0;
    // An explosion: the units within the blast's reach but the one hit
    // directly (may be null) take its damage at their distance.
    virtual void Blast(BLAST_SOURCE& source, INTERFACE_OBJECT* directHit) = 0;
};

// The installed targets, null when none.
UNIT_TARGETS* UnitTargets();

}  // namespace MISSION_LOOP
