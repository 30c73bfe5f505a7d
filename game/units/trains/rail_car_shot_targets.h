#pragma once

// The active rail cars with a world object as targets of the mission's
// shots: each living car's box (3 m wide, from its rear to its front length,
// 4 m high over the rail). A shot takes the car's damage rule (less its
// armour) with the friendly-fire test of the car's side first, a blast
// without it; a shot of the car's own side passes through it.

#include "units/mission/ground_unit_targets.h"

namespace AI {

class RAILCAR_SHOT_TARGETS final : public SHOT_TARGET_KIND {
public:
    const char* Word() const override { return "Rail car"; }
    void Bodies(std::vector<SHOT_BODY>& out) override;
    bool Shot(const SHOT_BODY& body, PROJTILE& shot, const VECTOR3& local) override;
    bool Blasted(const SHOT_BODY& body, BLAST_SOURCE& source, float damage) override;
    int HitPoints(const SHOT_BODY& body) const override;
};

}  // namespace AI
