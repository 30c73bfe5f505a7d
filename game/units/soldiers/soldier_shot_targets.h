#pragma once

// The active soldiers as targets of the mission's shots: each living
// soldier's box (0.8 m square, 1.8 m high over its ground point). A shot
// takes the soldier's hit rule with its impact power against the soldier's
// velocity, the game object's friendly-fire test first, and when it counts
// the game object's hit effect; a blast takes it without that test.

#include "units/mission/ground_unit_targets.h"

namespace AI {

class SOLDIER_SHOT_TARGETS final : public SHOT_TARGET_KIND {
public:
    const char* Word() const override { return "Soldier"; }
    void Bodies(std::vector<SHOT_BODY>& out) override;
    bool Shot(const SHOT_BODY& body, PROJTILE& shot, const VECTOR3& local) override;
    bool Blasted(const SHOT_BODY& body, BLAST_SOURCE& source, float damage) override;
    int HitPoints(const SHOT_BODY& body) const override;
};

}  // namespace AI
