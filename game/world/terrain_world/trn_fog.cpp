/*
 * Clears the render target each step and passes fog settings on only when they differ from those
 * last applied. The settings live in one shared state that the console variables write to
 * directly, and a live count decides when these are registered and removed. A pending reset
 * replaces the console values with the weather's defaults.
 */
#include "world/terrain_world/trn_fog.h"

#include <cmath>
#include <cstring>

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "render/frontend/render_frontend.h"
#include "world/terrain_world/world_rules.h"

namespace TERRAIN_WORLD {

namespace {

int liveFogs = 0;

void CountUp() {
    // The count rises on every call, but only the step from 0 to 1 registers the variables and
    // asks for a reset.
    if (liveFogs++ != 0)
        return;
    FOG_STATE& s = FogState();
    CONSOLE::RegisterVariable("fog", "", CONSOLE::INTEGRAL_NUMERIC_WRAPPER<int>(&s.fog));
    CONSOLE::RegisterVariable("fog_mindist", "", CONSOLE::FP_NUMERIC_WRAPPER<float>(&s.minDistance));
    CONSOLE::RegisterVariable("fog_maxdist", "", CONSOLE::FP_NUMERIC_WRAPPER<float>(&s.maxDistance));
    CONSOLE::RegisterVariable("fog_density", "", CONSOLE::FP_NUMERIC_WRAPPER<float>(&s.density));
    s.reset = 1;
}

// Remembers the values as applied and hands them to the renderer.
void ApplyFog(std::uint32_t colour) {
    FOG_STATE& s = FogState();
    s.appliedOn = s.fog;
    s.appliedStart = s.minDistance;
    s.appliedEnd = s.maxDistance;
    s.appliedDensity = s.density;
    s.appliedColour = colour;
    const WORLD_RULES& rules = WorldRules();
    RENDER::FOG fog = RENDER::GetFog();
    fog.color = colour;
    fog.start = s.minDistance;
    // Overcast weather ends the fog at 0.8 whatever fog_maxdist says. The applied value above
    // stays the console's own, so the comparison in Process doesn't see a change on every step.
    fog.end = rules.hasGameDefinition && rules.overcast ? 0.8f : s.maxDistance;
    fog.density = s.density;
    fog.mode = 0;
    RENDER::SetFog(fog);
    RENDER::EnableFog(s.fog);
}

bool Near(float a, float b) {
    return std::fabs(a - b) < 0.00001f;
}

}  // namespace

FOG_STATE& FogState() {
    static FOG_STATE state;
    return state;
}

FOG_COLOURS& FogColours() {
    static FOG_COLOURS colours;
    return colours;
}

void MarkFogForReset() {
    FogState().reset = 1;
}

TRN_FOG::TRN_FOG() {
    CountUp();
}

TRN_FOG::TRN_FOG(const TRN_FOG& other) : WORLD_CONTROLLER(other) {
    // A clone counts without registering: the original did.
    ++liveFogs;
}

TRN_FOG::~TRN_FOG() {
    // The variables point into the shared state and go with the last instance; the pattern covers
    // all four names.
    if (--liveFogs == 0)
        CONSOLE::UnregisterVariables("fog*");
}

int TRN_FOG::LiveCount() {
    return liveFogs;
}

const CORE::STRING& TRN_FOG::GetTypeName() const {
    static const CORE::STRING name("TRN_FOG");
    return name;
}

int TRN_FOG::Process(WORLD&) {
    RENDER::CLEAR_PARAMS clear;
    clear.clearTarget = 1;
    clear.clearDepth = 1;
    clear.clearStencil = 1;
    const std::uint32_t depthBits = 0x3f7fffefu;  // 0.999999
    std::memcpy(&clear.depth, &depthBits, 4);
    clear.color = FogColours().sky;
    clear.stencil = 0;
    RENDER::Clear(&clear);
    const WORLD_RULES& rules = WorldRules();
    // The frame is already cleared here, but the fog stays untouched and a pending reset waits for
    // another screen mode.
    if (rules.screenMode == 2)
        return 1;
    const std::uint32_t colour = RENDER::IsFogEnabled() != 0 ? FogColours().haze : 0xFF000000u;
    FOG_STATE& s = FogState();
    if (s.reset != 0) {
        s.fog = 1;
        s.minDistance = 0.2f;
        s.maxDistance = 0.999f;
        s.density = 0.00023f;
        // Rain counts only together with overcast: overcast with rain gives 0.0004, overcast alone
        // 0.00025, and rain without overcast keeps 0.00023.
        if (rules.hasGameDefinition && rules.overcast)
            s.density = rules.rain ? 0.0004f : 0.00025f;
        ApplyFog(colour);
        s.reset = 0;
        return 1;
    }
    // Small changes add up, since the applied values stay as they are when nothing is passed on:
    // density going from 0.00023 to 0.000235 is held back, a further step to 0.000245 is applied.
    if (s.fog == s.appliedOn && Near(s.minDistance, s.appliedStart) && Near(s.maxDistance, s.appliedEnd) &&
        Near(s.density, s.appliedDensity) && colour == s.appliedColour)
        return 1;
    ApplyFog(colour);
    return 1;
}

}  // namespace TERRAIN_WORLD
