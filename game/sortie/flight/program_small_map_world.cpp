#include "sortie/flight/program_small_map_world.h"

#include "base/interfaces.h"
#include "cockpit/view_state.h"
#include "cockpit/world_cameras.h"
#include "scene/objects/scene_object.h"
#include "scene/view/camera.h"
#include "world/atmosphere/world_weather.h"
#include "world/terrain_world/trn_world.h"

namespace SORTIE {

namespace {

constexpr int kMapCamera = 1;

// The camera's rows are right, down and forward: the projection's y grows
// downwards and is turned up for the map (x, y up, depth), as the view's.
const MATRIX4& MapUp() {
    static const MATRIX4 up{{{1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    return up;
}

}  // namespace

void PROGRAM_SMALL_MAP_WORLD::BeginMapRender(int& height) {
    TERRAIN_WORLD::TRN_WORLD* world = TERRAIN_WORLD::TRN_WORLD::Current();
    rendering_ = world != nullptr && world->WorldCamera(kMapCamera) != nullptr;
    if (!rendering_)
        return;
    COCKPIT::VIEW_STATE& view = COCKPIT::View();
    view.mapHeight = height;
    COCKPIT::EnterMapRender();
    height = view.mapHeight;
}

void PROGRAM_SMALL_MAP_WORLD::SetMapRenderSwitch(int on) {
    // Off, the world keeps the map's own light (not the sky's sun and
    // ambient) and the clouds are not drawn.
    if (TERRAIN_WORLD::TRN_WORLD* world = TERRAIN_WORLD::TRN_WORLD::Current())
        world->ShowSun(on);
    if (WORLD_WEATHER* weather = GAME::Installed<WORLD_WEATHER>())
        weather->SetCloudsVisible(on != 0);
}

MATRIX4 PROGRAM_SMALL_MAP_WORLD::RenderWorld() {
    TERRAIN_WORLD::TRN_WORLD* world = TERRAIN_WORLD::TRN_WORLD::Current();
    OBJECT* camera = world != nullptr ? world->WorldCamera(kMapCamera) : nullptr;
    if (!rendering_ || camera == nullptr)
        return MATRIX4::Identity;
    // The camera's controller places it as the scene renders.
    world->RenderFrame();
    MATRIX4 projection = MATRIX4::Identity;
    if (auto* rcamera = dynamic_cast<RCAMERA*>(camera->robject);
        rcamera != nullptr && rcamera->parameters.Get())
        rcamera->parameters->GetProjection(projection);
    MATRIX4 inverse, viewProjection, out;
    MatrixInverse(inverse, camera->localMatrix);
    MatrixMultiply(viewProjection, inverse, projection);
    MatrixMultiply(out, viewProjection, MapUp());
    return out;
}

void PROGRAM_SMALL_MAP_WORLD::EndMapRender() {
    if (rendering_)
        COCKPIT::LeaveMapRender();
    rendering_ = false;
}

}  // namespace SORTIE
