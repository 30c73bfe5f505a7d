/*
 * Draws the loaded world's passes over a flying frame's picture. DrawWorldPasses draws the
 * tracers, then hands DrawWorldPassList two closures that decide only when they are reached
 * whether the cockpit scene or the instruments show. The two ask for opposite view modes, so one
 * view mode never gets both. DrawCockpit leaves its counts in two file-level variables, which
 * LogWorldPasses reports.
 */
#include "sortie/flight/flight_world_passes.h"

#include "base/interfaces.h"
#include "cockpit/hosts/program_instruments.h"
#include "cockpit/view_state.h"
#include "core/base/debug_log.h"
#include "planes/core/player_plane.h"
#include "render/frontend/render_frontend.h"
#include "sortie/flight/flight_planes.h"
#include "sortie/player/program_view_host.h"
#include "world/terrain_world/trn_world.h"

namespace SORTIE {

namespace {

// Nothing sets this back, so the count runs on over all the missions of one program run.
unsigned g_cockpitFrames = 0;
int g_lastCockpitPrimitives = 0;

// The cockpit scene, counting the primitives the renderer drew for it.
void DrawCockpit(TERRAIN_WORLD::TRN_WORLD& world) {
    // The renderer's counter also holds what was drawn earlier, so the difference gives the
    // cockpit's share: 1200 before and 1500 after store 300.
    const int before = RENDER::GetFrameCounters()[1];
    world.RenderCockpitPass(nullptr, false);
    g_lastCockpitPrimitives = RENDER::GetFrameCounters()[1] - before;
    ++g_cockpitFrames;
}

}  // namespace

bool CockpitPassShown() {
    const COCKPIT::VIEW_STATE& view = COCKPIT::View();
    return view.mode == COCKPIT::VIEW_COCKPIT && !view.cockpitHidden && PlayerCockpitController() != nullptr;
}

void DrawWorldPassList(TERRAIN_WORLD::TRN_WORLD& world, const WORLD_PASS_STEPS& steps) {
    world.RenderRainPass();
    // Calling an empty std::function throws, so a step the caller left out has to be tested first.
    if (steps.cockpit)
        steps.cockpit();
    if (COCKPIT::View().turret)
        world.RenderGunnerPass(nullptr);
    if (steps.instruments)
        steps.instruments();
    world.DrawSunGlare();
    world.DrawScreenTint();
}

void DrawWorldPasses(PROGRAM_PLANE_WORLD* planes) {
    TERRAIN_WORLD::TRN_WORLD* world = TERRAIN_WORLD::TRN_WORLD::Current();
    if (world == nullptr)
        return;
    if (planes != nullptr)
        planes->DrawTracers();
    DrawWorldPassList(
        *world, {[world] {
                     if (CockpitPassShown())
                         DrawCockpit(*world);
                 },
                 [] {
                     const COCKPIT::VIEW_STATE& view = COCKPIT::View();
                     const INTERFACE_OBJECT* player = PLANES::PLAYER_PLANE::Current();
                     // Without the null test a view with no target would match a missing player,
                     // null being equal to null.
                     if (view.mode != COCKPIT::VIEW_COCKPIT && player != nullptr && view.target == player)
                         COCKPIT::DrawProgramInstruments();
                 }});
}

void LogWorldPasses() {
    DebugLogPrintf(nullptr, "Cockpit pass: %u frames drawn, %d primitives in the last\n", g_cockpitFrames,
                   g_lastCockpitPrimitives);
}

}  // namespace SORTIE
