#pragma once

// The stand-ins of the subsystems still to come: each answers "nothing
// there" and carries no rule; each is replaced by its subsystem's own
// implementation when that lands.

#include <cstdint>
#include <string>
#include <vector>

#include "mission/core/mission_conditions.h"
#include "world/atmosphere/world_sky.h"
#include "world/ground_units/scene_sirens.h"

namespace SHELL {

// No sounds, mission or film for the sirens yet: silent, at time 0.
class NO_SCENE_SIRENS : public SCENE_SIRENS {
public:
    int Now() override { return 0; }
    bool MissionRuns() override { return false; }
    int StartSound(TERRAIN_WORLD::TRN_SCENE&, int, const VECTOR3&) override { return 0; }
    void DeleteSound(int) override {}
    void RecordSiren(int, bool) override {}
};

}  // namespace SHELL
