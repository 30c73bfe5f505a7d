#pragma once

#include "base/interfaces.h"
#include "planes/core/plane_scene.h"
#include "prefs/game_config.h"
#include "world/world_queries.h"

namespace MISSION_LOOP {
class VIEW_COMMANDS;
}

namespace PLANES {

// The arming screen's preview while that screen is open; the loaded world, the plane-detail option and the
// gunner clutch of the view commands answer the rest.
class PROGRAM_PLANE_SCENE : public PLANE_SCENE {
public:
    explicit PROGRAM_PLANE_SCENE(MISSION_LOOP::VIEW_COMMANDS& viewCommands) : viewCommands_(viewCommands) {}
    bool ArmingPreviewShown() override { return ArmingScreenShown() != 0; }
    bool WorldLoaded() override { return GAME::Use<WORLD_QUERIES>().WorldLoaded(); }
    int PlaneDetail() override { return GameConfig().planeDetail; }
    bool ManualGunners() override;

private:
    MISSION_LOOP::VIEW_COMMANDS& viewCommands_;
};

}  // namespace PLANES
