#pragma once

// The stand-in of the subsystem still to come, the sirens' sounds: it
// answers "nothing there" and carries no rule, and is replaced by the
// subsystem's own implementation when that lands.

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
