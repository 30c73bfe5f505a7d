// The tracers of the mission's shots, drawn with the world's passes of the
// flying frame: the 3D pass from the tracer model kept since the start,
// then the flat streaks, both through the main scene's camera of the frame.

#include "core/base/debug_log.h"
#include "mission/game_mission_runtime.h"
#include "mission/live_projectiles.h"
#include "mission/tracer_draw.h"
#include "scene/view/camera.h"
#include "scene/view/scene.h"
#include "shell/flight_planes.h"
#include "world/terrain_world/trn_world.h"

namespace SHELL {

namespace {

// The camera the main scene drew the frame through.
TRACER_CAMERA SceneCamera(const TERRAIN_WORLD::TRN_WORLD& world, const VECTOR3& position) {
    TRACER_CAMERA camera;
    camera.position = position;
    const SCENE& scene = world.MainScene();
    MatrixInverse(camera.view, scene.GetCameraMatrix());
    if (CAM_PARAMS* parameters = scene.GetProjectionParameters())
        parameters->GetProjection(camera.projection);
    return camera;
}

}  // namespace

void PROGRAM_PLANE_WORLD::DrawTracers() {
    LIVE_PROJECTILES* live = mission_.Projectiles();
    PROJECTILE_WORLD* world = mission_.StoresWorld();
    const TERRAIN_WORLD::TRN_WORLD* terrain = TERRAIN_WORLD::TRN_WORLD::Current();
    if (live == nullptr || world == nullptr || terrain == nullptr)
        return;
    const MISSION_LOOP::MISSION_FRAME* frame = mission_.Frame();
    const std::uint32_t number = frame != nullptr ? frame->FramesRun() : 0;
    const TRACER_CAMERA camera = SceneCamera(*terrain, world->CameraPosition());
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

}  // namespace SHELL
