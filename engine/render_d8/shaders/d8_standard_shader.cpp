/*
 * Draws one geometric with a standard material, choosing between fixed-function stages and pixel
 * programs. RenderWithLights builds a short-lived draw object whose Run picks a pass from the
 * settings, the device's abilities and the maps present. A pass either draws by itself or fills
 * stages and leaves the last draw to Run, with pending_, drawn_, pixelBound_ and n_ carrying that
 * agreement between them. Run finishes by clearing the stages for the next shader. The creators at
 * the end make shaders by class name and preset their terrain flags.
 */
#include "render_d8/shaders/d8_standard_shader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "console/output/performance_counters.h"
#include "core/runtime/settings.h"
#include "core/runtime/wakeup.h"
#include "render/frontend/active_lights.h"
#include "render/frontend/render_frontend.h"
#include "render/frontend/render_variables.h"
#include "render/textures/texture_animation.h"
#include "render_d8/d8_interface.h"
#include "render_d8/d8_variables.h"
#include "render_d8/geometry/d8_vertex_buffer.h"
#include "render_d8/shaders/d8_magic_lights.h"
#include "render_d8/shaders/d8_stage_setup.h"
#include "render_d8/shaders/d8_standard_draw.h"
#include "setup/render_setup.h"

namespace RENDER {

namespace {

// The Direct3D vertex format bit for a diffuse colour in each vertex; WaterAlpha looks for it.
constexpr std::uint32_t kFvfDiffuse = 0x40;

// A diffuse alpha closer to 1.0 than 0.00001 is opaque; the bounds are the
// float values of 1 -/+ 0.00001, so that 0.99999 itself counts as opaque.
bool IsOpaque(float alpha) {
    return alpha >= 0.99999f && alpha <= 1.00001f;
}

// Amount x 255 rounded and clamped, in the top byte.
std::uint32_t AmountFactor(float amount) {
    // An amount of 0.5 gives 127.5, rounds to 128 and becomes 0x80000000. Not-a-number turns into
    // 0 and the clamp comes before the cast, because converting an out-of-range float to int is
    // undefined.
    const float scaled = std::round(amount * 255.0f);
    const int value = std::isnan(scaled) ? 0 : static_cast<int>(std::clamp(scaled, 0.0f, 255.0f));
    return static_cast<std::uint32_t>(value) << 24;
}

// The sphere-map texture matrix of the reflection stages, or the inverse
// view with "reflection_magic" on (read once).
D8::MATRIX ReflectionMatrix() {
    // Being static, the setting is read on the first call only; a later change has no effect until
    // the program restarts.
    static const int magic = CORE::GetBoolSetting("reflection_magic", 0);
    D8::MATRIX matrix;
    if (magic) {
        MATRIX4 inverse;
        MatrixInverse(inverse, GetViewMatrix());
        std::memcpy(matrix.m, inverse.m, sizeof matrix.m);
    } else {
        // Maps a vector to u = 0.5x + 0.5 and v = 0.5 - 0.5y, ignoring z. The range -1 to 1 thus
        // lands on 0 to 1 with v pointing down: x = 1, y = 1 gives u = 1, v = 0.
        const float sphere[16] = {0.5f, 0, 0, 0, 0, -0.5f, 0, 0, 0, 0, 0, 0, 0.5f, 0.5f, 0, 1};
        std::memcpy(matrix.m, sphere, sizeof matrix.m);
    }
    return matrix;
}

}  // namespace

// ---- the shader ----

D8_SHADER_STANDARD::D8_SHADER_STANDARD(D8_INTERFACE& owner) : owner_(&owner) {}

D8_SHADER_STANDARD::D8_SHADER_STANDARD(const D8_SHADER_STANDARD& other)
    : SHADER_STANDARD(), D8_SHADER_FLAVOUR(), owner_(other.owner_) {
    // The bases start out empty and CopyFrom fills in the contents; only the owner is taken over
    // in the initialiser list.
    CopyFrom(other);
}

// Answers from the settings and the device alone, not from whether this material has a map in the
// slot. Slot 4 has the most conditions, as gloss also needs reflections to be on.
bool D8_SHADER_STANDARD::IsMapUsed(int slot) const {
    const RENDER_VARIABLES& v = GetRenderVariables();
    const bool reflections = v.noRefl == 0 && GetSettings().reflectionsAndPhong != 0;
    switch (slot) {
        case 1:
        case 12:
            return true;
        case 9:
            return reflections;
        case 4:
            return reflections && GetSettings().glossiness != 0 && owner_->SupportsGlossMaps() &&
                   v.noGloss == 0;
        case 7:
        case 13:
            return v.noFilterColor == 0;
        default:
            return false;
    }
}

bool D8_SHADER_STANDARD::IsGlossInDiffuseAlpha() const {
    // The setting defaults to on and is asked for at each call, unlike the one in
    // ReflectionMatrix.
    return CORE::GetBoolSetting("d8glossinalpha", 1) != 0 && owner_->SupportsGlossMaps();
}

int D8_SHADER_STANDARD::Render(BGEOMETRIC& geometric) {
    return RenderWithLights(&geometric, &LIGHTS::GetList());
}

int D8_SHADER_STANDARD::RenderWithLights(BGEOMETRIC* geometric, const CORE::ARRAY<LIGHT*>* lights) {
    CONSOLE::PERF_SCOPE timer(CONSOLE::GetPerfCounter(
        terrainBlend ? CONSOLE::PERF_D8_APPLY_TERRAIN_BLEND_SHADER : CONSOLE::PERF_D8_APPLY_STANDARD_SHADER));
    STANDARD_SHADER_VALIDATION_CALLBACK* veto = GetStandardShaderValidationCallback();
    // A veto ends the call before any device state is touched, and the answer is 0 primitives.
    if (veto && veto->Validate(this, 1, filterBlend))
        return 0;
    // A fresh object for each draw means the pass counters start at 0 and nothing carries over
    // from the previous one.
    return D8_STANDARD_DRAW(*this, geometric, lights).Run();
}

// ---- one draw ----

D8_STANDARD_DRAW::D8_STANDARD_DRAW(D8_SHADER_STANDARD& shader, BGEOMETRIC* geometric,
                                   const CORE::ARRAY<LIGHT*>* lights)
    : shader_(shader),
      d8_(shader.Owner()),
      geometric_(geometric),
      lights_(lights),
      terrainBlend_(shader.terrainBlend != 0) {}

const D8_STANDARD_DRAW::MAP& D8_STANDARD_DRAW::Map(int slot) const {
    // Holds no texture and no mapping, so it keeps no shared mapping alive.
    static const MAP none = [] {
        MAP map;
        map.mapping = GCPTR<SHADER_STANDARD::MATERIAL::MAPPING>();
        return map;
    }();
    // A slot outside the material's maps reads as the empty map, so callers may ask for slot 13 of
    // a material that holds five.
    return slot >= 0 && slot < shader_.material.maps.Count() ? shader_.material.maps[slot] : none;
}

bool D8_STANDARD_DRAW::Present(int slot) const {
    if (slot < 0 || slot >= shader_.material.maps.Count())
        return false;
    const MAP& map = Map(slot);
    // Both parts are required. Callers rely on this: once Present is true, they may follow the
    // texture and the mapping without further checks.
    return map.texture != nullptr && map.mapping;
}

float D8_STANDARD_DRAW::Amount(int slot) const {
    // An absent map has amount 0, so it contributes nothing where the amount is a weight.
    return Present(slot) ? Map(slot).mapping->scale : 0.0f;
}

bool D8_STANDARD_DRAW::HasAlpha(int slot) const {
    if (!Present(slot))
        return false;
    TEXTURE* texture = Map(slot).texture->GetTexture(0);
    return texture && texture->hasAlpha;
}

bool D8_STANDARD_DRAW::Blend() const {
    const SHADER_STANDARD::MATERIAL& m = shader_.material;
    const int mode = m.transparencyMode;
    // A diffuse alpha of 0.5 blends in any mode. Mode 1 always blends. In mode 2 the alpha of a
    // texture does not count, since MaterialStates uses the alpha test there. In the other modes
    // map 1 counts only when diffuseAlphaMode is 0, while map 12 counts regardless.
    return !IsOpaque(DiffuseAlpha()) || mode == 1 ||
           (mode != 2 && ((m.diffuseAlphaMode == 0 && HasAlpha(1)) || HasAlpha(12))) || terrainBlend_;
}

std::uint32_t D8_STANDARD_DRAW::GeometricFvf() const {
    if (!geometric_)
        return 0;
    const GEOMETRIC_DESCRIPTION& description = geometric_->GetDescription();
    // The shared buffer goes before the geometric's own list.
    VERTEX_BUFFER4* first = description.sharedBuffer.Get();
    const VERTEX_BUFFER_LIST& buffers = geometric_->GetVertexBuffers();
    if (!first && buffers.Count() > 0)
        first = buffers[0].Get();
    // The cast gives null both for a missing buffer and for one of another kind, and either case
    // answers 0.
    auto* buffer = dynamic_cast<D8_VERTEX_BUFFER*>(first);
    return buffer ? buffer->GetFvf() : 0;
}

bool D8_STANDARD_DRAW::WaterAlpha() const {
    const SHADER_STANDARD::MATERIAL& m = shader_.material;
    const int mode = m.transparencyMode;
    // Follows the same rules as Blend, but adds vertex colours and leaves out terrain blending.
    return (GeometricFvf() & kFvfDiffuse) != 0 || !IsOpaque(DiffuseAlpha()) || mode == 1 ||
           (mode != 2 && ((m.diffuseAlphaMode == 0 && HasAlpha(1)) || HasAlpha(12)));
}

void D8_STANDARD_DRAW::MaterialStates(bool blend, bool premultiplied) {
    const SHADER_STANDARD::MATERIAL& m = shader_.material;
    const auto rs = [&](D8::RENDERSTATE state, std::uint32_t value) {
        d8_.SetRenderStateCached(state, value);
    };
    // Blended surfaces test depth but do not write it, so they do not hide what is drawn behind
    // them later.
    rs(D8::RS_ZWRITEENABLE, blend ? 0 : 1);
    // Set only for terrain blending; Run puts the bias back to 0 at its end.
    if (terrainBlend_)
        rs(D8::RS_ZBIAS, static_cast<std::uint32_t>(GetD8Variables().terrainZBias));
    rs(D8::RS_ZFUNC, D8::CMP_LESSEQUAL);
    rs(D8::RS_STENCILENABLE, 0);
    std::uint32_t cull = D8::CULL_NONE;
    // A mirrored world matrix reverses the winding of each triangle, so the culled side has to
    // change with it.
    if (!m.twoSided)
        cull = d8_.IsWorldNotMirrored() ? D8::CULL_CW : D8::CULL_CCW;
    rs(D8::RS_CULLMODE, cull);
    rs(D8::RS_SRCBLEND, blend && !premultiplied ? D8::BLEND_SRCALPHA : D8::BLEND_ONE);
    // Without blending the pair is ONE and ZERO, which simply replaces the target. Mode 1 adds to
    // the target instead of covering it.
    rs(D8::RS_DESTBLEND, !blend                    ? D8::BLEND_ZERO
                         : m.transparencyMode == 1 ? D8::BLEND_ONE
                                                   : D8::BLEND_INVSRCALPHA);
    rs(D8::RS_ALPHABLENDENABLE, blend ? 1 : 0);
    if (m.transparencyMode == 2) {
        // The small addition keeps a product just under a whole number from being cut down a step.
        // A reference of 0.5 gives 127, and as the test is GREATER, alpha 128 and up passes.
        const float reference = m.alphaReference * 255.0f + 0.00001f;
        const int value = std::isnan(reference) ? 0 : static_cast<int>(std::clamp(reference, 0.0f, 255.0f));
        rs(D8::RS_ALPHAREF, static_cast<std::uint32_t>(value));
        rs(D8::RS_ALPHAFUNC, D8::CMP_GREATER);
        rs(D8::RS_ALPHATESTENABLE, 1);
    } else {
        rs(D8::RS_ALPHATESTENABLE, 0);
    }
    rs(D8::RS_SPECULARENABLE, 0);
    // WaterPasses overrides this state afterwards, because water takes vertex colours on other
    // grounds.
    rs(D8::RS_COLORVERTEX, terrainBlend_ ? 1 : 0);
    // Value 1 takes the diffuse colour from the vertex, but Direct3D heeds it only while
    // COLORVERTEX is on; otherwise the material's diffuse colour is used.
    rs(D8::RS_DIFFUSEMATERIALSOURCE, 1);
}

void D8_STANDARD_DRAW::DeviceMaterial() {
    const SHADER_STANDARD::MATERIAL& m = shader_.material;
    D8::MATERIAL material;
    material.diffuse = {m.colors[1][0], m.colors[1][1], m.colors[1][2], m.colors[1][3]};
    material.ambient = {m.colors[0][0], m.colors[0][1], m.colors[0][2], m.colors[0][3]};
    // The emissive colour is the diffuse colour scaled by this level, so a level of 0 gives no
    // glow.
    const float self = m.firstLevel;
    material.emissive = {self * m.colors[1][0], self * m.colors[1][1], self * m.colors[1][2],
                         self * m.colors[1][3]};
    // Device specular stays off; highlights come from the phong textures.
    material.power = 0.0f;
    d8_.SetMaterialCached(material);
}

void D8_STANDARD_DRAW::Phong(int stage, int coordinateSet) {
    const SHADER_STANDARD::MATERIAL& m = shader_.material;
    const RENDER_VARIABLES& v = GetRenderVariables();
    const VECTOR3& sun = GetSunLight().color;
    const float strength = v.phongStrength * 1.1f;
    // The highlight is the material's specular colour times the sun's colour and the strength.
    // With a specular of 0.5, a sun of 0.8 and phongStrength 1, the channel is 0.44.
    const float color[3] = {m.colors[2][0] * sun.x * strength, m.colors[2][1] * sun.y * strength,
                            m.colors[2][2] * sun.z * strength};
    SetupPhongStage(d8_, stage, coordinateSet, color, v.phongShininess * m.power * 1.5f);
}

void D8_STANDARD_DRAW::ReflectionStage(int k) {
    SetupMapStage(d8_, k, Map(9));
    // The two wrap modes must come after SetupMapStage, which writes the mapping's own address
    // modes.
    d8_.SetTextureStageStateCached(k, D8::TSS_ADDRESSU, D8::TADDRESS_WRAP);
    d8_.SetTextureStageStateCached(k, D8::TSS_ADDRESSV, D8::TADDRESS_WRAP);
    d8_.SetTextureStageStateCached(k, D8::TSS_TEXCOORDINDEX,
                                   static_cast<std::uint32_t>(k) | D8::TSS_TCI_CAMERASPACEREFLECTIONVECTOR);
    d8_.SetTextureStageStateCached(k, D8::TSS_TEXTURETRANSFORMFLAGS, D8::TTFF_COUNT2);
    d8_.SetTextureMatrixCached(k, ReflectionMatrix());
}

void D8_STANDARD_DRAW::DiffuseStage(bool gloss) {
    // The gloss bias is used only where the device reports support for mip bias; otherwise the
    // stage gets 0.
    const bool bias = gloss && (d8_.GetDeviceCaps().rasterCaps & D8::PRASTERCAPS_MIPMAPLODBIAS) != 0;
    d8_.SetTextureStageStateCached(0, D8::TSS_TEXCOORDINDEX, 0);
    d8_.SetTextureStageStateCached(0, D8::TSS_TEXTURETRANSFORMFLAGS, D8::TTFF_DISABLE);
    SetupMapStage(d8_, 0, Map(1), bias ? GetD8Variables().glossBias : 0.0f);
}

// ---- the choice ----

int D8_STANDARD_DRAW::Run() {
    const D8_VARIABLES& dv = GetD8Variables();
    const RENDER_VARIABLES& rv = GetRenderVariables();
    d8_.SetRenderStateCached(D8::RS_LIGHTING, dv.cartoon == 0 && rv.enableLighting != 0 ? 1 : 0);
    bool simple = dv.fastSsg != 0;
    // With a threshold set, the first vertex buffer must be one of this renderer's, or nothing is
    // drawn. For a threshold of 100, a count of 60 takes the simple pass and a count of 100 does
    // not.
    if (dv.minVssg != 0) {
        const VERTEX_BUFFER_LIST* buffers = geometric_ ? &geometric_->GetVertexBuffers() : nullptr;
        auto* first =
            buffers && buffers->Count() > 0 ? dynamic_cast<D8_VERTEX_BUFFER*>((*buffers)[0].Get()) : nullptr;
        if (!first)
            return 0;
        if (first->GetCount() < dv.minVssg)
            simple = true;
    }
    int primitives = 0;
    if (simple) {
        SimplePass();
        n_ = 1;
        pending_ = 1;
    } else {
        const bool refl = rv.noRefl == 0 && Present(9);
        // The low word holds the version: 0xFFFF0101 becomes 0x101, which is pixel shader 1.1, the
        // least the programs need.
        const bool programs = dv.shaders != 0 && (d8_.GetPixelShaderVersion() & 0xFFFF) >= 0x101;
        if (!programs) {
            n_ = BasePass(0, refl);
            // This may draw at once and return 0, so the light passes then start again from stage
            // 0.
            if (refl)
                n_ = FixedReflectionStage(n_);
            LightPasses();
        } else {
            const SHADER_STANDARD::MATERIAL& m = shader_.material;
            // Phong needs a first light in the list and a specular colour that is not black;
            // without them a highlight stage would be wasted.
            const bool phong = lights_ && lights_->Count() > 0 && (*lights_)[0] != nullptr &&
                               m.shadingLetter == 80 &&
                               !(m.colors[2][0] == 0.0f && m.colors[2][1] == 0.0f && m.colors[2][2] == 0.0f);
            const bool glossInAlpha = m.diffuseAlphaMode == 1;
            const bool terrain = GetTerrainPassFlag() != 0;
            if (Present(1) || terrain || glossInAlpha || refl) {
                // The order decides when several conditions hold: water comes before reflection,
                // and reflection before gloss with phong. A terrain pass is reached only when none
                // of these apply and map 1 is present.
                if (Present(8)) {
                    WaterPasses(IsRenormalizationNeeded());
                } else if (refl) {
                    ReflectionPass(glossInAlpha, phong);
                } else if (glossInAlpha && phong) {
                    GlossPhongPass();
                } else if (!terrain || !Present(1)) {
                    // The program path shares the fixed-function base here. The light passes
                    // follow only this base pass, since the other passes bring their own
                    // highlights.
                    n_ = BasePass(0, false);
                    LightPasses();
                } else if (!Present(7) && !Present(13)) {
                    TerrainPass();
                } else {
                    TerrainSecondMapPass();
                }
            } else {
                NoDiffuseMapPass(phong);
            }
        }
    }
    // Passes that have already drawn leave pending_ at 0 and skip this block.
    if (pending_) {
        // Stages run in order until a disabled one, so switching off stage n_ cuts off all
        // leftovers of earlier draws behind it.
        DisableStage(d8_, n_);
        primitives = DrawStages(d8_, geometric_, drawn_, terrainBlend_);
        if (pixelBound_)
            d8_.GetDevice()->SetPixelShader(0);
        d8_.SetRenderStateCached(D8::RS_ALPHATESTENABLE, 0);
    }
    d8_.SetRenderStateCached(D8::RS_ZBIAS, 0);
    // Highlight and reflection stages use generated coordinates, so the index of each stage is put
    // back to its own number. Clearing the textures also stops the device from holding on to them.
    for (int stage = 0; stage < 4; ++stage) {
        d8_.SetTextureCached(stage, nullptr);
        d8_.SetTextureStageStateCached(stage, D8::TSS_TEXCOORDINDEX, static_cast<std::uint32_t>(stage));
    }
    return primitives;
}

// ---- fixed-function passes ----

void D8_STANDARD_DRAW::SimplePass() {
    DeviceMaterial();
    MaterialStates(Blend(), false);
    if (!Present(1))
        return;
    const auto ts = [&](D8::TEXTURESTAGESTATE type, std::uint32_t value) {
        d8_.SetTextureStageStateCached(0, type, value);
    };
    // The texture multiplies the lit vertex colour, in both colour and alpha.
    ts(D8::TSS_COLOROP, D8::TOP_MODULATE);
    ts(D8::TSS_COLORARG1, D8::TA_TEXTURE);
    ts(D8::TSS_COLORARG2, D8::TA_CURRENT);
    ts(D8::TSS_ALPHAOP, D8::TOP_MODULATE);
    ts(D8::TSS_ALPHAARG1, D8::TA_TEXTURE);
    ts(D8::TSS_ALPHAARG2, D8::TA_CURRENT);
    ts(D8::TSS_TEXCOORDINDEX, 0);
    ts(D8::TSS_TEXTURETRANSFORMFLAGS, D8::TTFF_DISABLE);
    SetupMapStage(d8_, 0, Map(1));
}

// Answers how many stages are in use, counted from s, and leaves the draw pending. The stages
// written are always 0 and 1, whatever s is, and both calls pass 0.
int D8_STANDARD_DRAW::BasePass(int s, bool refl) {
    pending_ = 1;
    DeviceMaterial();
    MaterialStates(Blend(), false);
    if (!Present(1))
        return s;
    const SHADER_STANDARD::MATERIAL& m = shader_.material;
    const bool noFilter = GetRenderVariables().noFilterColor != 0;
    const bool filterColor = !noFilter && Present(13);
    const bool overlay = !noFilter && Present(7);
    const auto ts = [&](int stage, D8::TEXTURESTAGESTATE type, std::uint32_t value) {
        d8_.SetTextureStageStateCached(stage, type, value);
    };
    ts(0, D8::TSS_COLOROP, filterColor ? D8::TOP_SELECTARG1 : D8::TOP_MODULATE);
    ts(0, D8::TSS_COLORARG1, D8::TA_TEXTURE);
    ts(0, D8::TSS_COLORARG2, D8::TA_CURRENT);
    const int usage = m.diffuseAlphaMode;
    // For usage 1 and 3 the texture's alpha is not opacity, so the incoming alpha passes through
    // unchanged. With a reflection the alpha comes from the texture factor instead.
    ts(0, D8::TSS_ALPHAOP, refl || usage == 1 || usage == 3 ? D8::TOP_SELECTARG2 : D8::TOP_MODULATE);
    ts(0, D8::TSS_ALPHAARG1, D8::TA_TEXTURE);
    ts(0, D8::TSS_ALPHAARG2, refl ? D8::TA_TFACTOR : D8::TA_CURRENT);
    ts(0, D8::TSS_TEXCOORDINDEX, 0);
    ts(0, D8::TSS_TEXTURETRANSFORMFLAGS, D8::TTFF_DISABLE);
    SetupMapStage(d8_, 0, Map(1));
    // Map 12 on stage 1 only decides blending here: the count below leaves
    // stage 1 to the overlay or filter map, or disables it.
    const auto secondStage = [&](int slot, std::uint32_t colorOp) {
        ts(1, D8::TSS_COLOROP, colorOp);
        ts(1, D8::TSS_COLORARG1, D8::TA_TEXTURE);
        ts(1, D8::TSS_COLORARG2, D8::TA_CURRENT);
        // Only a plain modulate multiplies the alphas too; the other operations hand on the alpha
        // of stage 0.
        ts(1, D8::TSS_ALPHAOP, colorOp == D8::TOP_MODULATE ? D8::TOP_MODULATE : D8::TOP_SELECTARG2);
        ts(1, D8::TSS_ALPHAARG1, colorOp == D8::TOP_MODULATE ? D8::TA_TEXTURE : D8::TA_CURRENT);
        ts(1, D8::TSS_ALPHAARG2, D8::TA_CURRENT);
        ts(1, D8::TSS_TEXCOORDINDEX, 1);
        ts(1, D8::TSS_TEXTURETRANSFORMFLAGS, D8::TTFF_DISABLE);
        SetupMapStage(d8_, 1, Map(slot));
    };
    if (Present(12))
        secondStage(12, D8::TOP_MODULATE);
    // The overlay is tried first and returns, so a filter map beside it never reaches stage 1. It
    // also overwrites whatever map 12 had put there.
    if (overlay) {
        d8_.SetRenderStateCached(D8::RS_TEXTUREFACTOR, AmountFactor(Amount(7)));
        // The factor's alpha is the overlay's weight: an amount of 0.25 becomes 64 of 255, about a
        // quarter overlay and three quarters base.
        secondStage(7, D8::TOP_BLENDFACTORALPHA);
        return s + 2;
    }
    if (filterColor) {
        d8_.SetRenderStateCached(D8::RS_TEXTUREFACTOR, AmountFactor(Amount(13)));
        // The product is doubled, so a map value of 0.5 leaves the colour as it was, and brighter
        // values lift it.
        secondStage(13, D8::TOP_MODULATE2X);
        return s + 2;
    }
    return s + 1;
}

int D8_STANDARD_DRAW::FixedReflectionStage(int n) {
    // When the reflection cannot be added, n comes back unchanged and the base stages stay
    // pending. The last test keeps stage n + 1 available for the DisableStage call below.
    if (GetRenderVariables().noRefl != 0 || !GetSettings().reflectionsAndPhong || !Present(9) ||
        n >= D8_INTERFACE::kStages - 1)
        return n;
    const auto ts = [&](int stage, D8::TEXTURESTAGESTATE type, std::uint32_t value) {
        d8_.SetTextureStageStateCached(stage, type, value);
    };
    d8_.SetRenderStateCached(D8::RS_TEXTUREFACTOR, AmountFactor(Amount(9)));
    const bool modulateAlpha =
        (d8_.GetDeviceCaps().textureOpCaps & D8::TEXOPCAPS_MODULATEALPHA_ADDCOLOR) != 0;
    // Where supported, the base colour is scaled by the reflection texture's alpha before the
    // reflection is added. Other devices add the two colours directly.
    ts(n, D8::TSS_COLOROP, modulateAlpha ? D8::TOP_MODULATEALPHA_ADDCOLOR : D8::TOP_ADD);
    ts(n, D8::TSS_COLORARG1, D8::TA_TEXTURE);
    ts(n, D8::TSS_COLORARG2, D8::TA_CURRENT);
    if (n >= 1) {
        // The stage before must hand on the reflection amount as its alpha, which the reflection
        // stage then passes through.
        ts(n - 1, D8::TSS_ALPHAOP, D8::TOP_SELECTARG2);
        ts(n - 1, D8::TSS_ALPHAARG2, D8::TA_TFACTOR);
        ts(n, D8::TSS_ALPHAOP, D8::TOP_SELECTARG2);
        ts(n, D8::TSS_ALPHAARG1, D8::TA_TEXTURE);
        ts(n, D8::TSS_ALPHAARG2, D8::TA_CURRENT);
    } else {
        ts(0, D8::TSS_ALPHAOP, D8::TOP_MODULATE);
        ts(0, D8::TSS_ALPHAARG1, D8::TA_TEXTURE);
        ts(0, D8::TSS_ALPHAARG2, D8::TA_CURRENT);
    }
    ReflectionStage(n);
    d8_.SetTextureStageStateCached(n, D8::TSS_MIPMAPLODBIAS, 0);
    DisableStage(d8_, n + 1);
    // The stages gathered so far are drawn here, so pending_ goes to 0 and the caller counts
    // stages from 0 again. Otherwise Run would draw them a second time.
    DrawStages(d8_, geometric_, drawn_, terrainBlend_);
    d8_.SetRenderStateCached(D8::RS_ALPHATESTENABLE, 0);
    pending_ = 0;
    return 0;
}

void D8_STANDARD_DRAW::LightPasses() {
    const RENDER_VARIABLES& v = GetRenderVariables();
    if (!lights_ || GetD8Variables().phongEnabled == 0 || v.noRefl != 0 || !GetSettings().reflectionsAndPhong)
        return;
    const SHADER_STANDARD::MATERIAL& m = shader_.material;
    D8_LIGHT_PASS pass;
    pass.geometric = geometric_;
    pass.glossInAlpha = m.diffuseAlphaMode == 1;
    // Gloss comes from the alpha of map 1 when the material says so, otherwise from a map of its
    // own in slot 4.
    const int glossSlot = pass.glossInAlpha ? 1 : 4;
    if (v.noGloss == 0 && GetSettings().glossiness && Present(glossSlot)) {
        pass.glossTexture = Map(glossSlot).texture;
        // The mapping is a plain pointer into the material, good only while the material keeps it.
        pass.glossMapping = Map(glossSlot).mapping.Get();
    }
    // The lights get pointers to this draw's own flags, so whatever a light changes through them
    // is seen by the next light and by Run.
    pass.drawn = &drawn_;
    pass.pending = &pending_;
    for (int i = 0; i < lights_->Count(); ++i) {
        // A null entry or a light of another kind gives null here and is passed over.
        auto* flavour = dynamic_cast<D8_MAGIC_LIGHT_FLAVOUR*>((*lights_)[i]);
        if (!flavour || !flavour->HasPass())
            continue;
        // The stage count goes through each light in turn, so the list order decides which stages
        // a light gets.
        n_ = flavour->AddPass(n_, pass);
    }
}

// ---- creators ----

namespace {

// The five creators differ in their class name, the record they read and
// the terrain flags they set.
template <const char* NAME, int TERRAIN_BLEND, int FILTER_BLEND>
class D8_STANDARD_CREATOR : public D8_SHADER_FACTORY {
public:
    const CORE::STRING& GetClassName() const override {
        // Each instance of the template has its own static name, made on first use.
        static const CORE::STRING name(NAME);
        return name;
    }
    // Hands out a new shader that the caller must take over. Without a stream it keeps its default
    // material.
    SHADER* Create(D8_INTERFACE& owner, VFS::ISTREAM* stream) override {
        auto* shader = new D8_SHADER_STANDARD(owner);
        if (stream) {
            try {
                shader->ReadRecord(GetClassName(), *stream);
            } catch (...) {
                // A record that fails to read must not leak the half-filled shader; the error
                // still goes on to the caller.
                delete shader;
                throw;
            }
        }
        // Set after the record is read, so the class name has the last word on this flag. The
        // draw's constructor copies it.
        if (TERRAIN_BLEND)
            shader->terrainBlend = 1;
        if (FILTER_BLEND)
            shader->filterBlend = 1;
        return shader;
    }
};

// A string literal cannot be a template argument, so each name needs an array with a fixed
// address.
constexpr char kStandard[] = "STANDARD";
constexpr char kStandard10[] = "STANDARD10";
constexpr char kStandard11[] = "STANDARD11";
constexpr char kTerrainBlend[] = "TERRAIN_BLEND_STANDARD11";
constexpr char kTerrainFilterBlend[] = "TERRAIN_FILTERBLEND_STANDARD11";

// Objects at namespace scope, one for each class name. The first three differ only in name; the
// terrain ones also preset the blend flags.
WAKEUP<D8_STANDARD_CREATOR<kStandard, 0, 0>, 0> standardCreator8;
WAKEUP<D8_STANDARD_CREATOR<kStandard10, 0, 0>, 0> standardCreator10;
WAKEUP<D8_STANDARD_CREATOR<kStandard11, 0, 0>, 0> standardCreator11;
WAKEUP<D8_STANDARD_CREATOR<kTerrainBlend, 1, 0>, 0> terrainBlendCreator;
WAKEUP<D8_STANDARD_CREATOR<kTerrainFilterBlend, 1, 1>, 0> terrainFilterBlendCreator;

}  // namespace

}  // namespace RENDER
