// The tracers of the mission's shots, drawn with the world's passes of the
// flying frame: the 3D pass from the tracer model kept since the start,
// then the flat streaks, both through the mission's camera of the frame.

#include "cockpit/view_camera.h"
#include "core/base/debug_log.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/weapons/live_projectiles.h"
#include "mission/weapons/tracer_draw.h"
#include "sortie/flight/flight_planes.h"

namespace SORTIE {

namespace {

// The mission's camera of the frame, as its view transform was published.
TRACER_CAMERA MissionCamera(const VECTOR3& position) {
    const COCKPIT::VIEW_TRANSFORM& transform = COCKPIT::MissionViewTransform();
    TRACER_CAMERA camera;
    camera.position = position;
    camera.view = transform.view;
    camera.projection = transform.projection;
    camera.screen = transform.viewProjection;
    return camera;
}

}  // namespace

void PROGRAM_PLANE_WORLD::DrawTracers() {
    LIVE_PROJECTILES* live = mission_.Projectiles();
    PROJECTILE_WORLD* world = mission_.StoresWorld();
    if (live == nullptr || world == nullptr)
        return;
    const MISSION_LOOP::MISSION_FRAME* frame = mission_.Frame();
    const std::uint32_t number = frame != nullptr ? frame->FramesRun() : 0;
    const TRACER_CAMERA camera = MissionCamera(world->CameraPosition());
    tracersDrawn_ += ::DrawTracers(*live, TRACER_MODEL::Program(), camera, number);
    const TRACER_STREAKS streaks = DrawTracerStreaks(*live, camera, number);
    streaksDrawn_ += streaks.streaks;
    streakBatches_ += streaks.batches;
}

void PROGRAM_PLANE_WORLD::NoteTracers() {
    if (tracersDrawn_ > 0)
        DebugLogPrintf(nullptr, "Plane tracers drawn: %d\n", tracersDrawn_);
    if (streaksDrawn_ > 0)
        DebugLogPrintf(nullptr, "Plane tracer streaks drawn: %d in %d batches\n", streaksDrawn_,
                       streakBatches_);
    tracersDrawn_ = streaksDrawn_ = streakBatches_ = 0;
}

}  // namespace SORTIE
