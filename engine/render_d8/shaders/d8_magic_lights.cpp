/*
 * Implements the VERTEX and SUNSPECULAR lights and the factories that answer the creation event
 * for them. A vertex light claims a device light in Place and returns it in SwitchOff; both calls
 * keep the interface's shared first free index up to date. The sun highlight has to go through
 * Apply before AddPass, because Apply stores the colour, shininess and active flag that AddPass
 * reads. AddPass sets up texture stages and marks them pending in the D8_LIGHT_PASS; it draws only
 * what was pending before it, when its own stages cannot join.
 */
#include "render_d8/shaders/d8_magic_lights.h"

#include <algorithm>
#include <cmath>

#include "console/output/performance_counters.h"
#include "core/runtime/exception.h"
#include "core/runtime/wakeup.h"
#include "render/frontend/render_frontend.h"
#include "render/frontend/render_variables.h"
#include "render_d8/d8_interface.h"
#include "render_d8/d8_variables.h"
#include "render_d8/shaders/d8_stage_setup.h"
#include "setup/render_setup.h"

namespace RENDER {

namespace {

// A light description's members with a fresh world matrix and radius.
void CopyDescription(LIGHT& light, const LIGHT_DESC& description) {
    light.desc = description;
    light.transform = MATRIX4::Identity;
    light.scaledRange = 1.0f;
}

float Length(const VECTOR3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// Unit length unless shorter than 0.00001.
void Normalize(VECTOR3& v) {
    const float length = Length(v);
    // A zero vector stays zero instead of being divided by zero.
    if (length < 0.00001f)
        return;
    v.x /= length;
    v.y /= length;
    v.z /= length;
}

}  // namespace

// Turns the sun direction into camera space with the view's 3 x 3 part, takes h = l + (0, 0, 1) as
// the half vector and builds axes u and v at right angles to it. A normal n then lands at 0.5 *
// dot(n, u) + 0.5 and 0.5 * dot(n, v) + 0.5. For l = (0, 0, 1) the axes are x and y, so the normal
// (0, 0, 1) hits the map's centre (0.5, 0.5) and (1, 0, 0) its edge (1, 0.5).
MATRIX4 HighlightMatrix(const MATRIX4& view, const VECTOR3& sun) {
    VECTOR3 l{sun.x * view.m[0][0] + sun.y * view.m[1][0] + sun.z * view.m[2][0],
              sun.x * view.m[0][1] + sun.y * view.m[1][1] + sun.z * view.m[2][1],
              sun.x * view.m[0][2] + sun.y * view.m[1][2] + sun.z * view.m[2][2]};
    Normalize(l);
    VECTOR3 h{l.x, l.y, l.z + 1.0f};
    VECTOR3 u{h.z, 0.0f, -h.x};
    Normalize(u);
    // Both h and u must be unit length before the cross product, or v would not be.
    Normalize(h);
    const VECTOR3 v{h.y * u.z - h.z * u.y, h.z * u.x - h.x * u.z, h.x * u.y - h.y * u.x};
    MATRIX4 m = MATRIX4::Zero;
    m.m[0][0] = 0.5f * u.x;
    m.m[0][1] = 0.5f * v.x;
    m.m[1][0] = 0.5f * u.y;
    m.m[1][1] = 0.5f * v.y;
    m.m[2][0] = 0.5f * u.z;
    m.m[2][1] = 0.5f * v.z;
    m.m[3][0] = 0.5f;
    m.m[3][1] = 0.5f;
    m.m[3][3] = 1.0f;
    return m;
}

// ---- "VERTEX" ----

D8_VERTEXLIGHT::D8_VERTEXLIGHT(D8_INTERFACE& owner, const LIGHT_DESC& description) : owner_(&owner) {
    CopyDescription(*this, description);
}

// Scans from the first free index past lights that are enabled already. If 1, 2 and 3 are in use
// and 2 is switched off, the next light takes 2 and moves the index to 3; the one after skips the
// enabled 3 and takes 4. SwitchOff has to come before the next Place, since deviceIndex_ remembers
// a single index.
void D8_VERTEXLIGHT::Place() {
    D8_INTERFACE& d8 = *owner_;
    const int limit = std::min(GetSettings().maxVertexLights, d8.GetVertexLightCount());
    int index = d8.FirstFreeLight();
    while (index < limit && d8.IsLightEnabled(index)) ++index;
    // Index 0 is not handed out, so SwitchOff can treat 0 and below as holding no light.
    if (index >= limit || index < 1)
        return;
    deviceIndex_ = index;
    d8.FirstFreeLight() = index + 1;
    D8::LIGHT light;
    light.type = desc.type == 1 ? D8::LIGHT_DIRECTIONAL : desc.type == 2 ? D8::LIGHT_SPOT : D8::LIGHT_POINT;
    light.diffuse = {desc.color.x, desc.color.y, desc.color.z, 0.0f};
    light.position = {transform.m[3][0], transform.m[3][1], transform.m[3][2]};
    light.direction = {transform.m[2][0], transform.m[2][1], transform.m[2][2]};
    light.range = 2.0f * scaledRange;
    light.falloff = 1.0f;
    light.attenuation0 = 1.0f;
    // The constant and linear terms add up to 1 + 2.666 = 3.666 at a distance of scaledRange. A
    // zero range gets no linear term, which avoids the division by zero.
    light.attenuation1 = desc.attenuation && scaledRange != 0.0f ? 2.666f / scaledRange : 0.0f;
    light.theta = desc.coneAngle1;
    light.phi = desc.coneAngle2;
    d8.SetLightCached(index, light);
    d8.LightEnableCached(index, 1);
}

void D8_VERTEXLIGHT::SwitchOff() {
    if (deviceIndex_ <= 0)
        return;
    D8_INTERFACE& d8 = *owner_;
    // Taking the smaller index keeps the scan in Place from starting beyond a light that was given
    // back.
    d8.FirstFreeLight() = std::min(d8.FirstFreeLight(), deviceIndex_);
    d8.LightEnableCached(deviceIndex_, 0);
    // A second SwitchOff now does nothing, so it cannot disable a light that another object has
    // taken since.
    deviceIndex_ = -1;
}

// ---- "SUNSPECULAR" ----

D8_SUN_SPECULAR_MAGIC_LIGHT::D8_SUN_SPECULAR_MAGIC_LIGHT(D8_INTERFACE& owner, const LIGHT_DESC& description)
    : owner_(&owner) {
    CopyDescription(*this, description);
}

void D8_SUN_SPECULAR_MAGIC_LIGHT::Apply(const SURFACE_INFO& surface, const VECTOR3&, float) {
    const VECTOR3& sun = GetSunLight().color;
    color[0] = surface.specular.x * sun.x;
    color[1] = surface.specular.y * sun.y;
    color[2] = surface.specular.z * sun.z;
    shininess = surface.power;
    // One channel above 0.25 is enough: specular 0.5 under a sun of 0.6 gives 0.3 and counts,
    // while 0.5 under 0.5 gives exactly 0.25 and does not.
    active = IsSunLightEnabled() && (color[0] > 0.25f || color[1] > 0.25f || color[2] > 0.25f);
}

// With one stage in use and no gloss texture, the highlight becomes stage 1 of that pass. With
// more stages or a gloss texture, pending stages are drawn first and an additive pass starts. With
// n = 0 and no gloss, the highlight takes stage 0. The answer is n when there is nothing to add,
// otherwise the number of stages now set up.
int D8_SUN_SPECULAR_MAGIC_LIGHT::AddPass(int n, D8_LIGHT_PASS& pass) {
    if (!active || !GetSettings().reflectionsAndPhong)
        return n;
    D8_INTERFACE& d8 = *owner_;
    const auto rs = [&](D8::RENDERSTATE state, std::uint32_t value) {
        d8.SetRenderStateCached(state, value);
    };
    const auto ts = [&](int stage, D8::TEXTURESTAGESTATE type, std::uint32_t value) {
        d8.SetTextureStageStateCached(stage, type, value);
    };
    const bool gloss = pass.glossTexture != nullptr;
    int& pending = *pass.pending;
    int k = 0;
    if (n == 1 && !gloss) {
        // The highlight joins the pass set up so far.
        ts(1, D8::TSS_COLOROP, D8::TOP_ADD);
        ts(1, D8::TSS_COLORARG1, D8::TA_TEXTURE);
        ts(1, D8::TSS_COLORARG2, D8::TA_CURRENT);
        ts(1, D8::TSS_ALPHAOP, D8::TOP_SELECTARG1);
        ts(1, D8::TSS_ALPHAARG1, D8::TA_CURRENT);
        rs(D8::RS_TEXTUREFACTOR, 0xFFFFFFFFu);
        k = 1;
    } else {
        if (n >= 2 || gloss) {
            if (pending) {
                // The stages must end at n before the draw, or settings left in later stages could
                // join it.
                DisableStage(d8, n);
                CONSOLE::PERF_SCOPE timer(CONSOLE::GetPerfCounter(CONSOLE::PERF_D8_RENDER_WITH_SUN_SPECULAR));
                DrawStages(d8, pass.geometric, *pass.drawn, false);
            }
            pending = 0;
            *pass.drawn = 1;
        }
        if (!pending) {
            // This pass lies over pixels already drawn: the equal depth test keeps it to the same
            // surface, and one-plus-one blending adds the highlight to the frame buffer.
            rs(D8::RS_ZWRITEENABLE, 0);
            rs(D8::RS_ZFUNC, D8::CMP_EQUAL);
            rs(D8::RS_STENCILENABLE, 0);
            rs(D8::RS_LIGHTING, 0);
            rs(D8::RS_SRCBLEND, D8::BLEND_ONE);
            rs(D8::RS_DESTBLEND, D8::BLEND_ONE);
            rs(D8::RS_ALPHABLENDENABLE, 1);
            rs(D8::RS_TEXTUREFACTOR, 0xFFFFFFFFu);
        }
        if (!gloss) {
            ts(0, D8::TSS_ALPHAOP, D8::TOP_SELECTARG1);
            ts(0, D8::TSS_ALPHAARG1, D8::TA_TFACTOR);
            ts(0, D8::TSS_ALPHAARG2, D8::TA_TFACTOR);
            // Pending stages get here only with n below 1, as the branch above clears the flag.
            // The highlight is then added to CURRENT, which in stage 0 is the diffuse colour.
            if (pending) {
                ts(0, D8::TSS_COLOROP, D8::TOP_ADD);
                ts(0, D8::TSS_COLORARG1, D8::TA_TEXTURE);
                ts(0, D8::TSS_COLORARG2, D8::TA_CURRENT);
                ts(0, D8::TSS_ALPHAOP, D8::TOP_SELECTARG1);
                ts(0, D8::TSS_ALPHAARG1, D8::TA_CURRENT);
            } else {
                ts(0, D8::TSS_COLOROP, D8::TOP_MODULATE);
                ts(0, D8::TSS_COLORARG1, D8::TA_TEXTURE);
                ts(0, D8::TSS_COLORARG2, D8::TA_TFACTOR);
            }
            k = 0;
        } else {
            // The gloss value is inverted: a texel of 0.25 lets 0.75 of the highlight through once
            // stage 1 multiplies by it.
            ts(0, D8::TSS_COLOROP, D8::TOP_MODULATE);
            ts(0, D8::TSS_COLORARG1,
               pass.glossInAlpha ? D8::TA_TEXTURE | D8::TA_COMPLEMENT | D8::TA_ALPHAREPLICATE
                                 : D8::TA_TEXTURE | D8::TA_COMPLEMENT);
            ts(0, D8::TSS_COLORARG2, D8::TA_TFACTOR);
            rs(D8::RS_TEXTUREFACTOR, 0xFFFFFFFFu);
            ts(0, D8::TSS_TEXCOORDINDEX, 0);
            ts(0, D8::TSS_TEXTURETRANSFORMFLAGS, D8::TTFF_DISABLE);
            ts(0, D8::TSS_ADDRESSU, MapAddress(pass.glossMapping ? pass.glossMapping->addressU : 0));
            ts(0, D8::TSS_ADDRESSV, MapAddress(pass.glossMapping ? pass.glossMapping->addressV : 0));
            ts(0, D8::TSS_MAGFILTER, D8::TEXF_LINEAR);
            ts(0, D8::TSS_MINFILTER, D8::TEXF_LINEAR);
            ts(0, D8::TSS_MIPFILTER, D8::TEXF_POINT);
            const bool bias = (d8.GetDeviceCaps().rasterCaps & D8::PRASTERCAPS_MIPMAPLODBIAS) != 0;
            ts(0, D8::TSS_MIPMAPLODBIAS, FloatBits(bias ? GetD8Variables().glossBias : 0.0f));
            d8.SetStageTexture(0, pass.glossTexture);
            ts(1, D8::TSS_COLOROP, D8::TOP_MODULATE);
            ts(1, D8::TSS_COLORARG1, D8::TA_TEXTURE);
            ts(1, D8::TSS_COLORARG2, D8::TA_CURRENT);
            ts(1, D8::TSS_ALPHAOP, D8::TOP_SELECTARG1);
            ts(1, D8::TSS_ALPHAARG1, D8::TA_CURRENT);
            k = 1;
        }
    }
    const RENDER_VARIABLES& v = GetRenderVariables();
    const float s = gloss ? v.phongStrength * 1.1f : 1.0f;
    const float e = gloss ? v.phongShininess * 1.5f : 1.0f;
    const float highlight[3] = {color[0] * s, color[1] * s, color[2] * s};
    SetupPhongStage(d8, k, k, highlight, shininess * e);
    DisableStage(d8, k + 1);
    // The stages are ready but not drawn; the flag leaves that to the next AddPass or to the
    // caller.
    pending = 1;
    return k + 1;
}

// ---- factories ----

namespace {

class D8_MAGIC_LIGHT_FACTORY : public subscriber2<D8_MAGIC_LIGHT_CREATION_EVENT> {
public:
    void OnEvent(D8_MAGIC_LIGHT_CREATION_EVENT* event) override {
        if (!event->desc || !(event->desc->lightClass == GetClassName()))
            return;
        // Throwing here keeps a second factory of the same name from overwriting, and so losing,
        // the light already made.
        if (event->result)
            OXLIN_THROW(CORE::DuplicateClassDefinitionException("D8_RENDER/" + event->desc->lightClass +
                                                                ": duplicate magic light class definition"));
        event->result = Create(*event->renderer, *event->desc);
    }
    virtual const CORE::STRING& GetClassName() const = 0;
    virtual LIGHT* Create(D8_INTERFACE& owner, const LIGHT_DESC& description) = 0;
};

// A factory of one light class under its name.
template <class LIGHT_CLASS, const char* NAME>
class D8_NAMED_LIGHT_FACTORY : public D8_MAGIC_LIGHT_FACTORY {
public:
    const CORE::STRING& GetClassName() const override {
        // Built once per light class on first use, so the returned reference stays valid.
        static const CORE::STRING name(NAME);
        return name;
    }
    LIGHT* Create(D8_INTERFACE& owner, const LIGHT_DESC& description) override {
        return new LIGHT_CLASS(owner, description);
    }
};

// These are named arrays because a string literal cannot be a template argument.
constexpr char kVertex[] = "VERTEX";
constexpr char kSunSpecular[] = "SUNSPECULAR";
using D8_VERTEXLIGHT_FACTORY = D8_NAMED_LIGHT_FACTORY<D8_VERTEXLIGHT, kVertex>;
using D8_SUN_SPECULAR_MAGIC_LIGHT_FACTORY = D8_NAMED_LIGHT_FACTORY<D8_SUN_SPECULAR_MAGIC_LIGHT, kSunSpecular>;

WAKEUP<D8_VERTEXLIGHT_FACTORY, 0> vertexLightFactory;
WAKEUP<D8_SUN_SPECULAR_MAGIC_LIGHT_FACTORY, 0> sunSpecularFactory;

}  // namespace

}  // namespace RENDER
