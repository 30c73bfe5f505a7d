/*
 * Binds console names to one shared set of renderer values and counts the interfaces that use
 * them. The wrappers are built on addresses inside a function-local static and the front-end's
 * variables, so the values outlive the registration and keep their settings when the names come
 * back. Register and unregister calls must come in pairs.
 */
#include "render_d8/d8_variables.h"

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "render/frontend/render_variables.h"

namespace RENDER {

namespace {

// A function-local static is ready at the first call, even during the static initialisation of
// another file.
int& LiveCount() {
    static int count = 0;
    return count;
}

void Register(const char* name, const CONSOLE::FUNCTION_WRAPPER& wrapper, const char* description = "") {
    CONSOLE::RegisterVariable(name, description, wrapper, 1, 0);
}

void RegisterAll(D8_VARIABLES& v) {
    using FLOAT = CONSOLE::FP_NUMERIC_WRAPPER<float>;
    using INT = CONSOLE::INTEGRAL_NUMERIC_WRAPPER<int>;
    using BOOL = CONSOLE::BOOL_WRAPPER;
    Register("r_phong_enabled", BOOL(&v.phongEnabled));
    Register("r_gloss_brightening", FLOAT(&v.glossBrightening));
    Register("d8_glossbias", FLOAT(&v.glossBias));
    Register("d8_minvssg", INT(&v.minVssg));
    Register("d8_fastssg", BOOL(&v.fastSsg));
    Register("d8_lineartrilinear", BOOL(&v.linearTrilinear));
    Register("d8_cartoon", BOOL(&v.cartoon));
    Register("d8_sildraw", BOOL(&v.silDraw));
    Register("d8_line", FLOAT(&v.line));
    Register("d8_devlost", BOOL(&v.deviceLost));
    Register("d8_filter_mode", INT(&v.filterMode));
    Register("d8_filter_type", INT(&v.filterType));
    Register("d8_filters", BOOL(&v.filters));
    Register("d8_shaders", BOOL(&v.shaders));
    Register("d8_water_refl", FLOAT(&v.waterRefl));
    Register("d8_water_bumpscale", FLOAT(&v.waterBumpScale));
    Register("d8_water_diffscale", FLOAT(&v.waterDiffScale));
    Register("d8_water_zbias", INT(&v.waterZBias));
    Register("d8_terrain_zbias", INT(&v.terrainZBias));
    Register("d8_water_bumpbias", FLOAT(&v.waterBumpBias));
    Register("d8_water_diffbias", FLOAT(&v.waterDiffBias));
    Register("d8_water_reflbias", FLOAT(&v.waterReflBias));
    Register("d8_tangent_xyangle", FLOAT(&v.tangentXYAngle));
    Register("d8_water_ambient", CONSOLE::FRGB_WRAPPER(v.waterAmbient));
    Register("kludge_abbl", BOOL(&v.allowBackBufferLocks), "allow backbuffer locks");
    Register("kludge_nor8", BOOL(&v.noDeviceGeometrics), "no D8_GEOMETRIC::RenderDVB");
    // These two switches live in the front-end's variables, but their names match "kludge_*" and
    // so are removed with the rest.
    RENDER::RENDER_VARIABLES& render = RENDER::GetRenderVariables();
    Register("kludge_norm", BOOL(&render.kludgeNorm), "no RMESH::Render");
    Register("kludge_nopc", BOOL(&render.kludgeNopc), "no SCENE::ProcessControllers");
}

}  // namespace

D8_VARIABLES& GetD8Variables() {
    static D8_VARIABLES variables;
    return variables;
}

void RegisterD8Variables() {
    // The test sees the count before the increment, so only the step from 0 to 1 registers.
    if (LiveCount()++ == 0)
        RegisterAll(GetD8Variables());
}

void UnregisterD8Variables() {
    // A call at count 0 returns before the decrement, so the count cannot go negative. With two
    // live interfaces the first call leaves 1 and the names stay.
    if (LiveCount() <= 0 || --LiveCount() > 0)
        return;
    CONSOLE::UnregisterVariables("r_phong_enabled");
    CONSOLE::UnregisterVariables("r_gloss_brightening");
    // The patterns cover whole prefixes; a new variable with another prefix needs its own line
    // here.
    CONSOLE::UnregisterVariables("d8_*");
    CONSOLE::UnregisterVariables("kludge_*");
}

int GetD8InterfaceCount() {
    return LiveCount();
}

}  // namespace RENDER
