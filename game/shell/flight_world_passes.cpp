/*
 * Draws the current terrain world's passes in a fixed order, from rain to screen tint. The cockpit
 * and gunner passes depend on the shared cockpit view state.
 */
#include "shell/flight_world_passes.h"

#include "cockpit/view_state.h"
#include "shell/program_view_host.h"
#include "world/terrain_world/trn_world.h"

namespace SHELL {

bool CockpitPassShown() {
    const COCKPIT::VIEW_STATE& view = COCKPIT::View();
    return view.mode == COCKPIT::VIEW_COCKPIT && !view.cockpitHidden && PlayerCockpitController() != nullptr;
}

void DrawWorldPasses() {
    TERRAIN_WORLD::TRN_WORLD* world = TERRAIN_WORLD::TRN_WORLD::Current();
    if (world == nullptr)
        return;
    world->RenderRainPass();
    // This test and the turret test are independent, so one frame may run both passes.
    if (CockpitPassShown())
        world->RenderCockpitPass(nullptr, false);
    if (COCKPIT::View().turret)
        world->RenderGunnerPass(nullptr);
    world->RenderInstrumentPass(false);
    world->DrawSunGlare();
    world->DrawScreenTint();
}

}  // namespace SHELL
