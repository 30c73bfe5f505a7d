// The tracers of the mission's shots, drawn with the world's passes of the
// flying frame from the tracer model kept since the start.

#include "mission/game_mission_runtime.h"
#include "mission/live_projectiles.h"
#include "mission/tracer_draw.h"
#include "shell/flight_planes.h"

namespace SHELL {

void PROGRAM_PLANE_WORLD::DrawTracers() {
    const LIVE_PROJECTILES* live = mission_.Projectiles();
    PROJECTILE_WORLD* world = mission_.StoresWorld();
    if (live == nullptr || world == nullptr)
        return;
    tracersDrawn_ += ::DrawTracers(*live, TRACER_MODEL::Program(), world->CameraPosition());
}

}  // namespace SHELL
