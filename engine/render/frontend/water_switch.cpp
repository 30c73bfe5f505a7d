/*
 * Holds one replaceable water callback: SetWaterSwitch returns the previous one for later
 * restoring, and SwitchWater does nothing while none is set.
 */
#include "render/frontend/render_frontend.h"

namespace RENDER {

namespace {

WATER_SWITCH g_waterSwitch = nullptr;

}  // namespace

WATER_SWITCH SetWaterSwitch(WATER_SWITCH waterSwitch) {
    const WATER_SWITCH previous = g_waterSwitch;
    g_waterSwitch = waterSwitch;
    return previous;
}

void SwitchWater(bool on) {
    if (g_waterSwitch != nullptr)
        g_waterSwitch(on);
}

}  // namespace RENDER
