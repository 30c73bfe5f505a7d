/*
 * Fills the shared frame hook table with the capture, lens flare and scene explorer functions, and
 * gives the console its draw sink. The small adapters turn a failed picture load into a console
 * line and look up the current world at the moment a hook is called, so installing the hooks needs
 * no loaded world.
 */
#include "shell/engine_parts.h"

#include "console/console_output.h"
#include "console/draw_interface.h"
#include "core/runtime/exception.h"
#include "render/capture.h"
#include "render/console_draw_sink.h"
#include "scene/camera.h"
#include "scene/scene_explorer.h"
#include "scene/world.h"
#include "shell/frame_hooks.h"
#include "worldfx/lens_flare.h"

namespace {

// The flare's pictures come with the data; without them the game runs
// without a flare (and without the lens_* settings), saying why.
void RegisterLensFlare() {
    try {
        RegisterLensFlareSettings();
    } catch (const CORE::Exception& error) {
        // Registration may have stopped partway, so the flare is released before the reason is
        // printed. The exception ends here and the caller carries on.
        ReleaseLensFlare();
        CONSOLE::Printf("lens flare: %s", error.Message().c_str());
    }
}

bool IsWorldLoaded() {
    return WORLD::GetCurrent() != nullptr;
}

// Row 2 of the sun's matrix is the sun direction.
void RenderFlare(const MATRIX4& sunMatrix) {
    WORLD* world = WORLD::GetCurrent();
    LENS_FLARE_VIEW view;
    // The condition itself fills view.world, so the null test must come first; a refused camera
    // matrix means nothing is drawn.
    if (world == nullptr || !world->GetCameraMatrix(view.world))
        return;
    view.parameters = CurrentProjectedCamera();
    // A matrix built by SunFlareMatrix holds the normalised direction in this row: a sun at (0, 0,
    // 5) arrives as (0, 0, 1).
    RenderLensFlare(view, VECTOR3{sunMatrix.m[2][0], sunMatrix.m[2][1], sunMatrix.m[2][2]});
}

void CaptureFrame() {
    CAPTURE::CaptureFrame();
}

}  // namespace

void InstallEngineParts() {
    FRAME_HOOKS& hooks = FrameHooks();
    hooks.registerCaptureCommands = &CAPTURE::RegisterCaptureCommands;
    hooks.unregisterCaptureCommands = &CAPTURE::UnregisterCaptureCommands;
    hooks.captureFrame = &CaptureFrame;
    hooks.registerLensFlareSettings = &RegisterLensFlare;
    hooks.releaseLensFlare = &ReleaseLensFlare;
    hooks.isWorldLoaded = &IsWorldLoaded;
    hooks.renderLensFlare = &RenderFlare;
    hooks.registerExplorerCommands = &FARSH_EXPLORER::RegisterConsoleCommands;
    hooks.unregisterExplorerCommands = &FARSH_EXPLORER::UnregisterConsoleCommands;
    CONSOLE::SetDrawSink(&RENDER::ConsoleDrawSink());
}
