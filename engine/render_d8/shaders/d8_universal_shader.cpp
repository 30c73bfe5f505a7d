/*
 * Turns the numbers of a universal material into Direct3D 8 fixed-function state and draws a
 * geometric once per pass. Render sets the material colours and the depth, stencil, cull and
 * lighting options once, then for each non-null pass sets its stages, blending and texture factor
 * before drawing. The mapping functions hold no state, and all but the argument and coordinate
 * ones answer an out-of-range number with a legal device value. Only the colour write mask is put
 * back after a draw; the other states stay as the last pass left them.
 */
#include "render_d8/shaders/d8_universal_shader.h"

#include <cstring>

#include "console/output/performance_counters.h"
#include "core/runtime/wakeup.h"
#include "render_d8/d8_interface.h"
#include "render_d8/geometry/d8_geometric_draw.h"
#include "render_d8/shaders/d8_stage_setup.h"

namespace RENDER {

// The first two values are swapped against the device's order, so they are mapped by hand. The
// rest differ by a fixed offset: 2 becomes 4 (MODULATE) and 19 becomes 21, the last value let
// through.
std::uint32_t UniversalOperation(int value) {
    if (value == 0)
        return D8::TOP_SELECTARG2;
    if (value == 1)
        return D8::TOP_SELECTARG1;
    if (value >= 2 && value <= 19)
        return static_cast<std::uint32_t>(value) + 2;  // MODULATE ... MODULATEINVCOLOR_ADDALPHA
    return D8::TOP_DISABLE;
}

std::uint32_t UniversalArgument(int value) {
    switch (value) {
        case 0:
            return D8::TA_TEXTURE;
        case 1:
            return D8::TA_TFACTOR;
        case 2:
            return D8::TA_CURRENT;
        default:
            return D8::INVALID_VALUE;
    }
}

std::uint32_t UniversalBlend(int value) {
    return value >= 1 && value <= 11 ? static_cast<std::uint32_t>(value) : D8::BLEND_ZERO;
}

std::uint32_t UniversalCompare(int value) {
    return value >= 1 && value <= 8 ? static_cast<std::uint32_t>(value) : D8::CMP_NEVER;
}

// Values 4 and 5 ask for saturating steps, 7 and 8 for wrapping ones. Where the device lacks the
// kind asked for, the other kind in the same direction stands in, so counting still works but
// behaves differently at the ends of the stencil range. Value 2 and unknown values reach the
// default, ZERO.
std::uint32_t UniversalStencilOp(int value, std::uint32_t caps) {
    switch (value) {
        case 1:
            return D8::STENCILOP_KEEP;
        case 3:
            return D8::STENCILOP_REPLACE;
        case 4:
            return (caps & D8::STENCILCAPS_INCRSAT) ? D8::STENCILOP_INCRSAT : D8::STENCILOP_INCR;
        case 5:
            return (caps & D8::STENCILCAPS_DECRSAT) ? D8::STENCILOP_DECRSAT : D8::STENCILOP_DECR;
        case 6:
            return D8::STENCILOP_INVERT;
        case 7:
            return (caps & D8::STENCILCAPS_INCR) ? D8::STENCILOP_INCR : D8::STENCILOP_INCRSAT;
        case 8:
            return (caps & D8::STENCILCAPS_DECR) ? D8::STENCILOP_DECR : D8::STENCILOP_DECRSAT;
        default:
            return D8::STENCILOP_ZERO;
    }
}

// The device reads the coordinate set from the low bits and the generation mode from the high
// bits, so the two are joined with OR. Source 0 takes the vertex coordinate set with the stage's
// own number; stage 2 with source -97 gives 2 joined with the camera-space normal flag.
std::uint32_t UniversalCoordinateIndex(int stage, int source) {
    const auto s = static_cast<std::uint32_t>(stage);
    switch (source) {
        case 0:
            return s;
        case -98:
            return s | D8::TSS_TCI_CAMERASPACEPOSITION;
        case -97:
            return s | D8::TSS_TCI_CAMERASPACENORMAL;
        case -96:
            return s | D8::TSS_TCI_CAMERASPACEREFLECTIONVECTOR;
        default:
            return D8::INVALID_VALUE;
    }
}

namespace {

D8::COLORVALUE Color(const float (&c)[4]) {
    return {c[0], c[1], c[2], c[3]};
}

}  // namespace

// Lighting starts off, and the device ignores the material colours from ApplyMaterial until
// options.lighting is turned on.
D8_SHADER_UNIVERSAL::D8_SHADER_UNIVERSAL(D8_INTERFACE& owner) : owner_(&owner) {
    options.lighting = 0;
}

void D8_SHADER_UNIVERSAL::ApplyMaterial() {
    D8::MATERIAL material;
    material.diffuse = Color(colorBlock.colors[1]);
    material.ambient = Color(colorBlock.colors[0]);
    // The glow is a share of the diffuse colour, not a colour of its own: 0.5 with a diffuse red
    // of 0.8 emits 0.4 red. Alpha is scaled in the same way.
    const float self = colorBlock.values[0];
    material.emissive = {self * material.diffuse.r, self * material.diffuse.g, self * material.diffuse.b,
                         self * material.diffuse.a};
    owner_->SetMaterialCached(material);
}

void D8_SHADER_UNIVERSAL::ApplyOptions() {
    D8_INTERFACE& d8 = *owner_;
    // The capabilities decide which increment and decrement operations the three stencil states
    // below may use.
    const std::uint32_t stencilCaps = d8.GetDeviceCaps().stencilCaps;
    d8.SetRenderStateCached(D8::RS_ZWRITEENABLE, static_cast<std::uint32_t>(options.depthWrite));
    d8.SetRenderStateCached(D8::RS_ZFUNC, UniversalCompare(options.depthCompare));
    d8.SetRenderStateCached(D8::RS_STENCILENABLE, static_cast<std::uint32_t>(options.stencilEnable));
    d8.SetRenderStateCached(D8::RS_STENCILFUNC, UniversalCompare(options.stencilCompare));
    d8.SetRenderStateCached(D8::RS_STENCILFAIL, UniversalStencilOp(options.stencilFail, stencilCaps));
    d8.SetRenderStateCached(D8::RS_STENCILZFAIL, UniversalStencilOp(options.stencilDepthFail, stencilCaps));
    d8.SetRenderStateCached(D8::RS_STENCILPASS, UniversalStencilOp(options.stencilPass, stencilCaps));
    d8.SetRenderStateCached(D8::RS_STENCILREF, static_cast<std::uint32_t>(options.stencilReference));
    d8.SetRenderStateCached(D8::RS_STENCILMASK, options.stencilMask);
    d8.SetRenderStateCached(D8::RS_STENCILWRITEMASK, options.stencilWriteMask);
    // A mirrored world matrix reverses the winding of every triangle on screen, so the culled side
    // is swapped with it. Cull 1 means CW normally and CCW when mirrored; values other than 1 and
    // 2 draw both sides.
    const bool notMirrored = d8.IsWorldNotMirrored() != 0;
    std::uint32_t cull = D8::CULL_NONE;
    if (options.cull == 1)
        cull = notMirrored ? D8::CULL_CW : D8::CULL_CCW;
    else if (options.cull == 2)
        cull = notMirrored ? D8::CULL_CCW : D8::CULL_CW;
    d8.SetRenderStateCached(D8::RS_CULLMODE, cull);
    d8.SetRenderStateCached(D8::RS_LIGHTING, static_cast<std::uint32_t>(options.lighting));
    // The options handled here have no alpha test, so one left on by an earlier draw must be
    // cleared or it could drop pixels.
    d8.SetRenderStateCached(D8::RS_ALPHATESTENABLE, 0);
}

void D8_SHADER_UNIVERSAL::ApplyStage(int s, PASS::STAGE& stage, const PASS& pass) {
    D8_INTERFACE& d8 = *owner_;
    const auto set = [&](D8::TEXTURESTAGESTATE type, std::uint32_t value) {
        d8.SetTextureStageStateCached(s, type, value);
    };
    // Stage 0 has no earlier stage whose result it could read, and there the device takes CURRENT
    // as the diffuse colour. A pass can choose the texture factor instead with stage0CurrentSource
    // 1. This holds for second arguments only; first arguments go straight through the table.
    const auto secondArgument = [&](int value) -> std::uint32_t {
        if (s == 0 && value == 2)
            return pass.stage0CurrentSource == 1 ? D8::TA_TFACTOR : D8::TA_CURRENT;
        return UniversalArgument(value);
    };
    set(D8::TSS_COLOROP, UniversalOperation(stage.colorOperation));
    set(D8::TSS_ALPHAOP, UniversalOperation(stage.alphaOperation));
    set(D8::TSS_COLORARG1, UniversalArgument(stage.colorArgument1));
    set(D8::TSS_ALPHAARG1, UniversalArgument(stage.alphaArgument1));
    set(D8::TSS_COLORARG2, secondArgument(stage.colorArgument2));
    set(D8::TSS_ALPHAARG2, secondArgument(stage.alphaArgument2));
    set(D8::TSS_TEXCOORDINDEX, UniversalCoordinateIndex(s, stage.coordinateSource));
    set(D8::TSS_TEXTURETRANSFORMFLAGS, stage.matrixSwitch ? D8::TTFF_COUNT2 : D8::TTFF_DISABLE);
    set(D8::TSS_ADDRESSU, MapAddress(stage.addressU));
    set(D8::TSS_ADDRESSV, MapAddress(stage.addressV));
    set(D8::TSS_BORDERCOLOR, stage.borderColor);
    // One number holds two choices: odd values 1, 3 and 5 filter linearly within a level, and the
    // pairs 2-3 and 4-5 choose point or linear between mip levels. So 3 is linear with point mips,
    // while 0 and 1 use no mips.
    const int filter = stage.filter;
    const bool linear = filter == 1 || filter == 3 || filter == 5;
    set(D8::TSS_MAGFILTER, linear ? D8::TEXF_LINEAR : D8::TEXF_POINT);
    set(D8::TSS_MINFILTER, linear ? D8::TEXF_LINEAR : D8::TEXF_POINT);
    std::uint32_t mip = D8::TEXF_NONE;
    if (filter == 2 || filter == 3)
        mip = D8::TEXF_POINT;
    else if (filter == 4 || filter == 5)
        mip = D8::TEXF_LINEAR;
    set(D8::TSS_MIPFILTER, mip);
    set(D8::TSS_MIPMAPLODBIAS, FloatBits(stage.mipBias));
    set(D8::TSS_MAXANISOTROPY, static_cast<std::uint32_t>(static_cast<int>(stage.maxAnisotropy)));
    d8.SetStageTexture(s, stage.texture);
    // The matrix is loaded only when the transform flag above is on; with the flag off the device
    // ignores whatever matrix the stage still holds.
    if (stage.matrixSwitch) {
        D8::MATRIX matrix;
        std::memcpy(matrix.m, stage.textureMatrix.m, sizeof matrix.m);
        d8.SetTextureMatrixCached(s, matrix);
    }
}

void D8_SHADER_UNIVERSAL::ApplyPass(const PASS& pass) {
    D8_INTERFACE& d8 = *owner_;
    int s = 0;
    for (; s < pass.stages.Count() && s < D8_INTERFACE::kStages; ++s)
        ApplyStage(s, const_cast<PASS::STAGE&>(pass.stages[s]), pass);
    // The device stops at the first disabled stage, so closing the one after the last used is
    // enough, and stages beyond it may keep old settings. A pass without stages closes stage 0.
    // When all kStages are in use there is none left to close.
    if (s < D8_INTERFACE::kStages) {
        d8.SetTextureStageStateCached(s, D8::TSS_COLOROP, D8::TOP_DISABLE);
        d8.SetTextureStageStateCached(s, D8::TSS_ALPHAOP, D8::TOP_DISABLE);
        d8.SetStageTexture(s, nullptr);
    }
    d8.SetRenderStateCached(D8::RS_SRCBLEND, UniversalBlend(pass.sourceBlend));
    d8.SetRenderStateCached(D8::RS_DESTBLEND, UniversalBlend(pass.destinationBlend));
    // Source one with destination zero simply replaces the target colour, so blending can be
    // switched off with the same result.
    const bool off = pass.destinationBlend == PASS::kBlendZero && pass.sourceBlend == PASS::kBlendOne;
    d8.SetRenderStateCached(D8::RS_ALPHABLENDENABLE, off ? 0u : 1u);
    d8.SetRenderStateCached(D8::RS_TEXTUREFACTOR, pass.textureFactor);
}

int D8_SHADER_UNIVERSAL::Render(BGEOMETRIC& geometric) {
    CONSOLE::PERF_SCOPE timer(CONSOLE::GetPerfCounter(CONSOLE::PERF_D8_APPLY_UNIVERSAL_SHADER));
    D8_INTERFACE& d8 = *owner_;
    ApplyMaterial();
    ApplyOptions();
    const bool colorWrite = (d8.GetDeviceCaps().primitiveMiscCaps & D8::PMISCCAPS_COLORWRITEENABLE) != 0;
    int primitives = 0;
    for (int i = 0; i < passes.Count(); ++i) {
        const GCPTR<PASS> pass = passes[i];
        if (!pass)
            continue;
        ApplyPass(*pass);
        // A lone pass that keeps the colour (destination one, source zero)
        // writes only depth and stencil.
        const bool depthOnly = passes.Count() == 1 && pass->destinationBlend == PASS::kBlendOne &&
                               pass->sourceBlend == PASS::kBlendZero;
        if (depthOnly) {
            if (colorWrite)
                d8.SetRenderStateCached(D8::RS_COLORWRITEENABLE, 0);
            // This must follow ApplyPass, which has just set the operations of stage 0. Disabling
            // that stage ends the texture cascade, whose colour would not be kept anyway; the next
            // ApplyPass sets up the stages afresh.
            d8.SetTextureStageStateCached(0, D8::TSS_COLOROP, D8::TOP_DISABLE);
            d8.SetTextureStageStateCached(0, D8::TSS_ALPHAOP, D8::TOP_DISABLE);
        }
        {
            // The inner scope ends right after the draw, so this counter leaves out the state
            // changes that the outer timer includes.
            CONSOLE::PERF_SCOPE drawTimer(
                CONSOLE::GetPerfCounter(CONSOLE::PERF_D8_RENDER_WITH_UNIVERSAL_SHADER));
            primitives += RenderDVB(d8, geometric, i == 0);
        }
        // The mask 15 turns all four colour channels back on. ApplyPass never sets the mask, so
        // without this later draws would write no colour.
        if (depthOnly && colorWrite)
            d8.SetRenderStateCached(D8::RS_COLORWRITEENABLE, 15);
    }
    return primitives;
}

namespace {

class D8_SHADER_UNIVERSAL_CREATOR : public D8_SHADER_FACTORY {
public:
    const CORE::STRING& GetClassName() const override {
        // Being static, the string outlives the call, so the returned reference stays valid.
        static const CORE::STRING name("UNIVERSAL");
        return name;
    }
    SHADER* Create(D8_INTERFACE& owner, VFS::ISTREAM*) override { return new D8_SHADER_UNIVERSAL(owner); }
};

WAKEUP<D8_SHADER_UNIVERSAL_CREATOR, 0> universalCreator;

}  // namespace

}  // namespace RENDER
