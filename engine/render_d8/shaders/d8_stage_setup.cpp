/*
 * Turns a map, a highlight or a draw request into device calls through the interface's cached
 * setters. The two setup functions write the sampling states and the texture of a stage. Colour
 * and alpha operations are left to the caller, except that DisableStage ends the chain. DrawStages
 * then renders with the stages as they stand, so it must come after the setups.
 */
#include "render_d8/shaders/d8_stage_setup.h"

#include <cstring>

#include "console/output/performance_counters.h"
#include "render/frontend/render_frontend.h"
#include "render/textures/texture_animation.h"
#include "render_d8/d8_interface.h"
#include "render_d8/d8_variables.h"
#include "render_d8/geometry/d8_geometric_draw.h"
#include "render_d8/shaders/d8_magic_lights.h"
#include "render_d8/shaders/d8_phong_textures.h"

namespace RENDER {

std::uint32_t MapAddress(int mode) {
    switch (mode) {
        case 1:
            return D8::TADDRESS_CLAMP;
        case 2:
            return D8::TADDRESS_BORDER;
        default:
            return D8::TADDRESS_WRAP;
    }
}

// Stage states take 32-bit words, so a float travels as its bit pattern: 1.0f becomes 0x3F800000,
// not 1. The memcpy does this without breaking aliasing rules.
std::uint32_t FloatBits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

void SetupMapStage(D8_INTERFACE& d8, int stage, const SHADER_STANDARD::MATERIAL::MAP& map, float lodBias) {
    const auto set = [&](D8::TEXTURESTAGESTATE type, std::uint32_t value) {
        d8.SetTextureStageStateCached(stage, type, value);
    };
    set(D8::TSS_ADDRESSU, MapAddress(map.mapping ? map.mapping->addressU : 0));
    set(D8::TSS_ADDRESSV, MapAddress(map.mapping ? map.mapping->addressV : 0));
    // Values 1, 3 and 5 filter linearly within a level. The mip filter is chosen separately: 0 and
    // 1 use no mip levels, 2 the nearest, 4 and 5 blend two levels, and 3 depends on
    // linearTrilinear.
    const int filter = map.coordinateKind;
    const bool linear = filter == 1 || filter == 3 || filter == 5;
    set(D8::TSS_MAGFILTER, linear ? D8::TEXF_LINEAR : D8::TEXF_POINT);
    set(D8::TSS_MINFILTER, linear ? D8::TEXF_LINEAR : D8::TEXF_POINT);
    std::uint32_t mip = D8::TEXF_NONE;
    if (filter == 2)
        mip = D8::TEXF_POINT;
    else if (filter == 3)
        mip = GetD8Variables().linearTrilinear ? D8::TEXF_LINEAR : D8::TEXF_POINT;
    else if (filter == 4 || filter == 5)
        mip = D8::TEXF_LINEAR;
    set(D8::TSS_MIPFILTER, mip);
    set(D8::TSS_MIPMAPLODBIAS, FloatBits(lodBias));
    d8.SetStageTexture(stage, map.texture);
}

void SetupPhongStage(D8_INTERFACE& d8, int k, int coordinateSet, const float* color, float power) {
    const auto set = [&](D8::TEXTURESTAGESTATE type, std::uint32_t value) {
        d8.SetTextureStageStateCached(k, type, value);
    };
    set(D8::TSS_ADDRESSU, D8::TADDRESS_CLAMP);
    set(D8::TSS_ADDRESSV, D8::TADDRESS_CLAMP);
    set(D8::TSS_MAGFILTER, D8::TEXF_LINEAR);
    set(D8::TSS_MINFILTER, D8::TEXF_LINEAR);
    set(D8::TSS_MIPFILTER, D8::TEXF_POINT);
    // The local pointer holds the highlight texture until it has been bound.
    const GCPTR<TEXTURE> phong = d8.GetPhongTextures().Get(d8, color[0], color[1], color[2], power);
    d8.BindStageTexture(k, phong.Get());
    set(D8::TSS_TEXCOORDINDEX, static_cast<std::uint32_t>(coordinateSet) | D8::TSS_TCI_CAMERASPACENORMAL);
    set(D8::TSS_TEXTURETRANSFORMFLAGS, D8::TTFF_COUNT2);
    // The matrix depends on the stored view and the sun, so it is worked out anew for each setup.
    const MATRIX4 highlight = HighlightMatrix(d8.GetStoredView(), GetSunLight().direction);
    D8::MATRIX matrix;
    std::memcpy(matrix.m, highlight.m, sizeof matrix.m);
    d8.SetTextureMatrixCached(k, matrix);
}

void DisableStage(D8_INTERFACE& d8, int stage) {
    // A pass that fills the last stage asks for the one past it; there is nothing to switch off
    // then.
    if (stage >= D8_INTERFACE::kStages)
        return;
    d8.SetTextureStageStateCached(stage, D8::TSS_COLOROP, D8::TOP_DISABLE);
    d8.SetTextureStageStateCached(stage, D8::TSS_ALPHAOP, D8::TOP_DISABLE);
}

int DrawStages(D8_INTERFACE& d8, BGEOMETRIC* geometric, int& drawn, bool terrainBlend,
               std::uint32_t vertexProgram) {
    CONSOLE::PERF_SCOPE timer(CONSOLE::GetPerfCounter(terrainBlend
                                                          ? CONSOLE::PERF_D8_RENDER_WITH_TERRAIN_BLEND_SHADER
                                                          : CONSOLE::PERF_D8_RENDER_WITH_STANDARD_SHADER));
    // A null geometric gives 0 primitives but still counts as drawn.
    const int primitives = geometric ? RenderDVB(d8, *geometric, drawn == 0, vertexProgram) : 0;
    drawn = 1;
    return primitives;
}

}  // namespace RENDER
