#pragma once

// The mission's units as one set of targets over each kind's own (ships,
// tanks): a shot's segment meets the unit nearest its start among every
// kind's answers; a strike and a blast go to every kind, each taking only
// its own units.

#include <vector>

#include "mission/weapons/unit_targets.h"

namespace AI {

class UNIT_TARGET_LIST final : public MISSION_LOOP::UNIT_TARGETS {
public:
    void Add(MISSION_LOOP::UNIT_TARGETS& kind) { kinds_.push_back(&kind); }

    INTERFACE_OBJECT* SegmentHit(PROJTILE& shot, const VECTOR3& from, const VECTOR3& to,
                                 VECTOR3& point) override;
    void ShotHit(INTERFACE_OBJECT& unit, PROJTILE& shot, const VECTOR3& point) override;
    void Blast(BLAST_SOURCE& source, INTERFACE_OBJECT* directHit) override;

private:
    std::vector<MISSION_LOOP::UNIT_TARGETS*> kinds_;
};

}  // namespace AI
