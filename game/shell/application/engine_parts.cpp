#include "shell/application/engine_parts.h"

#include "console/output/console_output.h"
#include "console/output/draw_interface.h"
#include "core/runtime/exception.h"
#include "render/capture/capture.h"
#include "render/frontend/console_draw_sink.h"
#include "scene/controllers/scene_explorer.h"
#include "scene/view/camera.h"
#include "scene/view/world.h"
#include "sky/sun_moon/lens_flare_sky.h"
#include "worldfx/lens_flare.h"

namespace {

// The flare's pictures come with the data; without them the game runs
// without a flare (and without the lens_* settings), saying why.
void RegisterLensFlare() {
    try {
        RegisterLensFlareSettings();
    } catch (const CORE::Exception& error) {
        ReleaseLensFlare();
        CONSOLE::Printf("lens flare: %s", error.Message().c_str());
    }
}

}  // namespace

void RegisterEngineParts() {
    CAPTURE::RegisterCaptureCommands();
    RegisterLensFlare();
    FARSH_EXPLORER::RegisterConsoleCommands();
}

void UnregisterEngineParts() {
    FARSH_EXPLORER::UnregisterConsoleCommands();
    ReleaseLensFlare();
    CAPTURE::UnregisterCaptureCommands();
}

// Row 2 of the sun's matrix is the sun direction; drawn only while a world
// is loaded, against the sky's colour round the sun.
void DrawWorldLensFlare(const MATRIX4& sunMatrix) {
    WORLD* world = WORLD::GetCurrent();
    LENS_FLARE_VIEW view;
    if (world == nullptr || !world->GetCameraMatrix(view.world))
        return;
    view.parameters = CurrentProjectedCamera();
    SKY::TuneLensFlareToSky();
    RenderLensFlare(view, VECTOR3{sunMatrix.m[2][0], sunMatrix.m[2][1], sunMatrix.m[2][2]});
}

void CaptureEngineFrame() {
    CAPTURE::CaptureFrame();
}

void InstallEngineParts() {
    CONSOLE::SetDrawSink(&RENDER::ConsoleDrawSink());
}
