// The programmable passes of the standard material: pixel programs on the
// fixed-function vertex stage, the terrain vertex programs and the two
// water passes.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "console/output/performance_counters.h"
#include "render/frontend/render_frontend.h"
#include "render/frontend/render_variables.h"
#include "render_d8/d8_interface.h"
#include "render_d8/d8_variables.h"
#include "render_d8/geometry/d8_geometric_draw.h"
#include "render_d8/shaders/d8_shader_programs.h"
#include "render_d8/shaders/d8_stage_setup.h"
#include "render_d8/shaders/d8_standard_draw.h"

namespace RENDER {

namespace {

// Vectors are rows here, so a takes effect first and b second.
MATRIX4 Product(const MATRIX4& a, const MATRIX4& b) {
    MATRIX4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.m[r][k] * b.m[k][c];
            out.m[r][c] = sum;
        }
    return out;
}

MATRIX4 Inverse(const MATRIX4& m) {
    MATRIX4 out;
    MatrixInverse(out, m);
    return out;
}

// A direction turned by the upper 3 x 3 part (row vector times matrix).
VECTOR3 TurnDirection(const VECTOR3& v, const MATRIX4& m) {
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0],
            v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
}

// A vector shorter than 0.00001 comes back as it is, which keeps the division away from zero.
VECTOR3 Normalized(const VECTOR3& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length < 0.00001f)
        return v;
    return {v.x / length, v.y / length, v.z / length};
}

// An ARGB word's colour bytes / 255.
void ColorOf(std::uint32_t argb, float (&out)[3]) {
    // The top byte is ignored: 0xFF804020 gives about 0.502, 0.251 and 0.125.
    out[0] = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
    out[1] = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>(argb & 0xFF) / 255.0f;
}

// World x view x projection of the interface's stored matrices.
MATRIX4 WorldViewProjection(D8_INTERFACE& d8) {
    // The order matters: world is applied first and projection last. The result follows the stored
    // matrices, so these must be current when a pass begins.
    return Product(Product(d8.GetStoredWorld(), d8.GetStoredView()), d8.GetStoredProjection());
}

}  // namespace

// Constants go straight to the device, not through the cached setters, so each call reaches it.
// One call fills one register of four floats.
void D8_STANDARD_DRAW::PixelConstant(int reg, float x, float y, float z, float w) {
    const float value[4] = {x, y, z, w};
    d8_.GetDevice()->SetPixelShaderConstant(static_cast<std::uint32_t>(reg), value, 1);
}

void D8_STANDARD_DRAW::VertexConstant(int reg, float x, float y, float z, float w) {
    const float value[4] = {x, y, z, w};
    d8_.GetDevice()->SetVertexShaderConstant(static_cast<std::uint32_t>(reg), value, 1);
}

// Four registers holding the transposed matrix.
void D8_STANDARD_DRAW::VertexConstants(int reg, const MATRIX4& m) {
    float rows[16];
    // Each register gets one column of the matrix, so the dot product of a row vector with a
    // register gives one component of the transformed vector.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) rows[4 * r + c] = m.m[c][r];
    d8_.GetDevice()->SetVertexShaderConstant(static_cast<std::uint32_t>(reg), rows, 4);
}

void D8_STANDARD_DRAW::BindPixelProgram(std::uint32_t handle) {
    d8_.GetDevice()->SetPixelShader(handle);
}

// ---- pixel passes on the fixed-function vertex stage ----

void D8_STANDARD_DRAW::GlossPhongPass() {
    // This pass only prepares state. pending_ leaves the draw to Run, and pixelBound_ tells Run to
    // unbind the program after it.
    pending_ = 1;
    pixelBound_ = 1;
    DeviceMaterial();
    // Premultiplied blending sets the source factor to ONE, so the blender does not scale the
    // program's colour by alpha again.
    MaterialStates(Blend(), true);
    const D8_PROGRAM_SET& set = CreateProgramSet(d8_, D8_SET_GLOSS_PHONG);
    DiffuseStage(true);
    Phong(1, 1);
    BindPixelProgram(set.pixel[PS_GLOSS_PHONG]);
    PixelConstant(0, 0, 0, 0, DiffuseAlpha());
    // Stages 0 and 1 are taken, so Run disables stage 2.
    n_ = 2;
}

void D8_STANDARD_DRAW::NoDiffuseMapPass(bool phong) {
    pending_ = 1;
    pixelBound_ = 1;
    DeviceMaterial();
    MaterialStates(Blend(), true);
    // The set is made before its handles are read; after the first use this call only hands back
    // the existing set.
    const D8_PROGRAM_SET& set = CreateProgramSet(d8_, D8_SET_NO_MAP);
    if (phong)
        Phong(0, 1);
    BindPixelProgram(set.pixel[phong ? PS_NO_MAP_PHONG : PS_NO_MAP]);
    const float* diffuse = shader_.material.colors[1];
    PixelConstant(0, diffuse[0], diffuse[1], diffuse[2], diffuse[3]);
    // Without a highlight no stage is in use, and Run disables stage 0 itself.
    n_ = phong ? 1 : 0;
}

void D8_STANDARD_DRAW::ReflectionPass(bool gloss, bool phong) {
    pending_ = 1;
    pixelBound_ = 1;
    DeviceMaterial();
    MaterialStates(Blend(), true);
    const D8_PROGRAM_SET_ID id = gloss ? (phong ? D8_SET_REFLECTION_GLOSS_PHONG : D8_SET_REFLECTION_GLOSS)
                                       : (phong ? D8_SET_REFLECTION_PHONG : D8_SET_REFLECTION);
    const D8_PROGRAM_SET& set = CreateProgramSet(d8_, id);
    // Gloss lives in the alpha of map 1, so a gloss pass takes the diffuse stage even when map 1
    // is not present.
    const bool diffuse = gloss || Present(1);
    int k = 0;
    if (diffuse)
        DiffuseStage(gloss);
    k = diffuse ? 1 : 0;
    ReflectionStage(k);
    if (phong)
        Phong(k + 1, k + 1);
    // The stages are packed without gaps. With map 1 and phong they are diffuse 0, reflection 1
    // and highlight 2, so n_ is 3; with neither, the reflection sits on stage 0 and n_ is 1.
    n_ = k + (phong ? 2 : 1);
    // The four reflection sets share these slot numbers. The no-map slot is asked only of the two
    // sets without gloss, because gloss forces diffuse to true.
    BindPixelProgram(set.pixel[diffuse ? PS_REFLECTION : PS_REFLECTION_NO_MAP]);
    PixelConstant(0, 0, 0, 0, Amount(9));
    const float* colour = shader_.material.colors[1];
    // With gloss only the alpha of the diffuse colour is passed; the colour part of the constant
    // is zero.
    if (gloss)
        PixelConstant(1, 0, 0, 0, colour[3]);
    else
        PixelConstant(1, colour[0], colour[1], colour[2], colour[3]);
}

// ---- terrain vertex-program passes ----

namespace {

// The constants both terrain passes set: the clip transform, the sun in
// object space and its colour, the ambient term with an alpha.
void TerrainConstants(D8_STANDARD_DRAW& draw, D8_INTERFACE& d8, const SHADER_STANDARD::MATERIAL& m,
                      float alpha) {
    // The ambient light is multiplied by the material's ambient colour here, once per draw. The
    // alpha beside it means different things to the callers: TerrainPass hands in the diffuse
    // alpha, TerrainSecondMapPass the amount of its second map.
    float ambient[3];
    ColorOf(GetAmbientColor(), ambient);
    draw.PixelConstant(0, ambient[0] * m.colors[0][0], ambient[1] * m.colors[0][1],
                       ambient[2] * m.colors[0][2], alpha);
    draw.VertexConstants(0, WorldViewProjection(d8));
    const SUN_LIGHT& sun = GetSunLight();
    // Turning the sun into object space once saves turning each normal into world space. The
    // inverse also carries the world's scale, so a world scaled by 2 would halve the vector;
    // normalising restores its length.
    const VECTOR3 local = Normalized(TurnDirection(sun.direction, Inverse(d8.GetStoredWorld())));
    draw.VertexConstant(16, local.x, local.y, local.z, 0.0f);
    draw.VertexConstant(17, sun.color.x, sun.color.y, sun.color.z, 1.0f);
}

}  // namespace

void D8_STANDARD_DRAW::TerrainPass() {
    // This pass draws by itself and leaves pending_ and pixelBound_ at 0, so Run neither draws
    // again nor unbinds for it.
    MaterialStates(Blend(), false);
    const D8_PROGRAM_SET& set = CreateProgramSet(d8_, D8_SET_TERRAIN);
    TerrainConstants(*this, d8_, shader_.material, DiffuseAlpha());
    SetupMapStage(d8_, 0, Map(1));
    d8_.SetTextureStageStateCached(0, D8::TSS_TEXCOORDINDEX, 0);
    const bool mask = Present(12);
    if (mask) {
        SetupMapStage(d8_, 1, Map(12));
        d8_.SetTextureStageStateCached(1, D8::TSS_TEXCOORDINDEX, 1);
    }
    // The vertex and pixel slots must change together, since the two programs of a variant belong
    // to each other. The mask variant is taken only when terrain blending is on.
    int vertex = VS_TERRAIN, pixel = PS_TERRAIN;
    if (terrainBlend_) {
        vertex = mask ? VS_TERRAIN_BLEND_MASK : VS_TERRAIN_BLEND;
        pixel = mask ? PS_TERRAIN_BLEND_MASK : PS_TERRAIN_BLEND;
    }
    BindPixelProgram(set.pixel[pixel]);
    {
        CONSOLE::PERF_SCOPE timer(CONSOLE::GetPerfCounter(CONSOLE::PERF_D8_RENDER_WITH_TERRAIN_BLEND_SHADER));
        if (geometric_)
            RenderDVB(d8_, *geometric_, false, set.vertex[vertex]);
    }
    // The program must go before the next fixed-function draw, and Run will not remove it because
    // pixelBound_ is still 0.
    BindPixelProgram(0);
}

void D8_STANDARD_DRAW::TerrainSecondMapPass() {
    MaterialStates(Blend(), false);
    const D8_PROGRAM_SET& set = CreateProgramSet(d8_, D8_SET_TERRAIN_SECOND_MAP);
    const bool noFilter = GetRenderVariables().noFilterColor != 0;
    // Map 7 wins over map 13: a material with both takes its amount, its stage 1 map and its pixel
    // program from map 7.
    const bool overlay = !noFilter && Present(7);
    const bool filterColor = !noFilter && Present(13);
    const float amount = overlay ? Amount(7) : filterColor ? Amount(13) : 0.0f;
    TerrainConstants(*this, d8_, shader_.material, amount);
    SetupMapStage(d8_, 0, Map(1));
    d8_.SetTextureStageStateCached(0, D8::TSS_TEXCOORDINDEX, 0);
    if (overlay || filterColor) {
        SetupMapStage(d8_, 1, Map(overlay ? 7 : 13));
        d8_.SetTextureStageStateCached(1, D8::TSS_TEXCOORDINDEX, 1);
    }
    const std::uint32_t vertex =
        set.vertex[terrainBlend_ ? VS_TERRAIN_SECOND_MAP_BLEND : VS_TERRAIN_SECOND_MAP];
    // When noFilterColor turns both maps off, the handle stays 0 and no pixel program is bound.
    // The vertex program is still used, as it depends only on terrain blending.
    std::uint32_t pixel = 0;
    if (overlay)
        pixel = set.pixel[terrainBlend_ ? PS_OVERLAY_BLEND : PS_OVERLAY];
    else if (filterColor)
        pixel = set.pixel[terrainBlend_ ? PS_FILTER_COLOR_BLEND : PS_FILTER_COLOR];
    BindPixelProgram(pixel);
    {
        CONSOLE::PERF_SCOPE timer(CONSOLE::GetPerfCounter(CONSOLE::PERF_D8_RENDER_WITH_TERRAIN_BLEND_SHADER));
        if (geometric_)
            RenderDVB(d8_, *geometric_, false, vertex);
    }
    BindPixelProgram(0);
}

// ---- water ----

void D8_STANDARD_DRAW::WaterPasses(bool ps14) {
    const D8_VARIABLES& dv = GetD8Variables();
    const auto rs = [&](D8::RENDERSTATE state, std::uint32_t value) {
        d8_.SetRenderStateCached(state, value);
    };
    const auto ts = [&](int stage, D8::TEXTURESTAGESTATE type, std::uint32_t value) {
        d8_.SetTextureStageStateCached(stage, type, value);
    };
    const bool waterAlpha = WaterAlpha();
    // The two tests differ. Vertex colours count only in WaterAlpha, and terrain blending only in
    // Blend, so either can ask for blending alone.
    const bool blend = Blend() || waterAlpha;
    MaterialStates(blend, false);
    // This must follow MaterialStates, which sets the same state from the terrain flag.
    rs(D8::RS_COLORVERTEX, waterAlpha ? 1 : 0);
    const D8_PROGRAM_SET& set = CreateProgramSet(d8_, D8_SET_WATER);

    // Colours.
    float ambient[3];
    ColorOf(GetAmbientColor(), ambient);
    for (int i = 0; i < 3; ++i) ambient[i] *= dv.waterAmbient[i];
    const MATRIX4 inverseView = Inverse(d8_.GetStoredView());
    // The last row of the inverse view is the camera's position in the world, so this is its z
    // coordinate.
    const float cameraZ = inverseView.m[3][2];
    // The first part fades with camera z: it is 1.0 up to 2000, 0.55 at 6000 and stays at 0.1 from
    // 10000 on. The clamp keeps it from going outside that range.
    const float factor = (1.0f - 0.9f * std::clamp((cameraZ - 2000.0f) * 0.000125f, 0.0f, 1.0f)) *
                         dv.waterRefl * SunSpecularFactor();
    const FOG& fogRecord = GetFog();
    float fogColour[3];
    ColorOf(fogRecord.color, fogColour);
    const bool fog = IsFogEnabled() != 0;

    // Vertex constants of both forms.
    const MATRIX4& world = d8_.GetStoredWorld();
    // The setting is in degrees. A value of 92.5 gives 90 degrees, so the cosine is about 0 and
    // the sine 1.
    const float angle = (dv.tangentXYAngle - 2.5f) * 3.14159265f / 180.0f;
    MATRIX4 rotation = MATRIX4::Identity;
    rotation.m[0][0] = std::cos(angle);
    rotation.m[0][1] = std::sin(angle);
    rotation.m[1][0] = -std::sin(angle);
    rotation.m[1][1] = std::cos(angle);
    // The rotation comes after the shader matrix, so it turns the axes of shader space about z.
    const MATRIX4 s = Product(d8_.GetShaderMatrix(), rotation);
    const MATRIX4 worldS = Product(world, s);
    // Each matrix fills four registers, here 0 to 3, 4 to 7 and 8 to 11. The single constants
    // start at 12, so a matrix cannot be added between them without moving the rest.
    VertexConstants(0, WorldViewProjection(d8_));
    VertexConstants(4, worldS);
    VertexConstants(8, Inverse(worldS));
    VertexConstant(12, fogColour[0], fogColour[1], fogColour[2], 1.0f);
    // The pair describes a line a + b * distance that is 0 at the fog start and 1 at its end. With
    // far 1000, start 0.2 and end 0.8, b is 1/600 and a is -1/3, so distance 500 gives 0.5.
    // Without fog, or with an empty span, the line stays at 1 and no division takes place.
    float a = 1.0f, b = 0.0f;
    const float far = d8_.GetFarDistance();
    const float span = far * fogRecord.end - far * fogRecord.start;
    if (fog && far > 0.0f && span != 0.0f) {
        b = 1.0f / span;
        a = -far * fogRecord.start * b;
    }
    VertexConstant(13, 0.0f, 0.0f, a, b);
    VertexConstant(14, dv.waterDiffScale, dv.waterDiffScale, 0.0f, 1.0f);
    VertexConstant(15, dv.waterBumpScale, dv.waterBumpScale, 0.0f, 1.0f);
    const SUN_LIGHT& sun = GetSunLight();
    // The stored direction is reversed here, while the terrain constants use it as it stands.
    const VECTOR3 toSun = Normalized({-sun.direction.x, -sun.direction.y, -sun.direction.z});
    VertexConstant(16, toSun.x, toSun.y, toSun.z, 1.0f);
    VertexConstant(17, sun.color.x, sun.color.y, sun.color.z, 0.0f);
    const float* camera = inverseView.m[3];
    float cameraS[3];
    // The camera is moved as a point, so the translation row is added, unlike in TurnDirection.
    for (int c = 0; c < 3; ++c)
        cameraS[c] = camera[0] * s.m[0][c] + camera[1] * s.m[1][c] + camera[2] * s.m[2][c] + s.m[3][c];
    VertexConstant(18, cameraS[0], cameraS[1], cameraS[2], 0.0f);
    VertexConstant(19, 0.5f, 0.0f, 2.0f, 1.0f);
    VertexConstant(20, 0.0f, -1.0f, 0.0f, 0.0f);
    VertexConstant(21, -1.0f, 0.0f, 0.0f, 0.0f);
    VertexConstant(22, 0.0f, 0.0f, 1.0f, 0.0f);
    VertexConstants(23, world);
    if (ps14)
        VertexConstants(30, world);

    // Pass 1: the bump-lit diffuse colour.
    const auto mapAddress = [&](int stage, int slot) {
        // A map without a mapping falls back to mode 0, which wraps. The map's own filter setting
        // is not consulted for water; the linear helper sets the filters instead.
        ts(stage, D8::TSS_ADDRESSU, MapAddress(Map(slot).mapping ? Map(slot).mapping->addressU : 0));
        ts(stage, D8::TSS_ADDRESSV, MapAddress(Map(slot).mapping ? Map(slot).mapping->addressV : 0));
    };
    const auto linear = [&](int stage) {
        ts(stage, D8::TSS_MIPFILTER, D8::TEXF_LINEAR);
        ts(stage, D8::TSS_MAGFILTER, D8::TEXF_LINEAR);
        ts(stage, D8::TSS_MINFILTER, D8::TEXF_LINEAR);
    };
    const auto cube = [&](int stage, const std::shared_ptr<D8::CUBE_TEXTURE>& texture) {
        d8_.SetTextureCached(stage, texture);
        ts(stage, D8::TSS_ADDRESSU, D8::TADDRESS_CLAMP);
        ts(stage, D8::TSS_ADDRESSV, D8::TADDRESS_CLAMP);
        linear(stage);
        ts(stage, D8::TSS_TEXCOORDINDEX, static_cast<std::uint32_t>(stage));
    };
    mapAddress(0, 8);
    ts(0, D8::TSS_MIPMAPLODBIAS, FloatBits(dv.waterBumpBias));
    linear(0);
    ts(0, D8::TSS_TEXCOORDINDEX, 0);
    if (!ps14)
        ts(0, D8::TSS_MAXANISOTROPY, 2);
    d8_.SetStageTexture(0, Map(8).texture);
    mapAddress(1, 1);
    linear(1);
    ts(1, D8::TSS_MIPMAPLODBIAS, FloatBits(dv.waterDiffBias));
    ts(1, D8::TSS_MAXANISOTROPY, 2);
    ts(1, D8::TSS_TEXCOORDINDEX, 1);
    // A missing map 1 must clear the stage, or the texture of an earlier draw could remain bound.
    d8_.SetStageTexture(1, Present(1) ? Map(1).texture : nullptr);
    // The ps.1.1 form binds the reflection cube already here and keeps it for the second pass; the
    // ps.1.4 form binds its cubes only before that pass.
    if (!ps14) {
        d8_.SetTextureCached(2, nullptr);
        ts(2, D8::TSS_TEXCOORDINDEX, 2);
        cube(3, d8_.GetReflectionCube());
        ts(3, D8::TSS_MAXANISOTROPY, 2);
        ts(3, D8::TSS_MIPMAPLODBIAS, FloatBits(dv.waterReflBias));
    }
    // These replace the blend factors that MaterialStates chose. Device fog is off for this pass;
    // fog enters through the choice of program and the colour in constant 1.
    rs(D8::RS_SRCBLEND, D8::BLEND_SRCALPHA);
    rs(D8::RS_DESTBLEND, blend ? D8::BLEND_INVSRCALPHA : D8::BLEND_ONE);
    rs(D8::RS_ALPHABLENDENABLE, blend ? 1 : 0);
    rs(D8::RS_FOGENABLE, 0);
    // Two questions pick one of four programs: whether there is water alpha, and whether fog is
    // on. The vertex program below depends on the first question only.
    int pixel = waterAlpha ? (fog ? PS_WATER_LIGHTING_FOG_COLORS : PS_WATER_LIGHTING_COLORS)
                           : (fog ? PS_WATER_LIGHTING_FOG : PS_WATER_LIGHTING);
    BindPixelProgram(set.pixel[pixel]);
    PixelConstant(0, ambient[0], ambient[1], ambient[2], factor);
    PixelConstant(1, fogColour[0], fogColour[1], fogColour[2], 1.0f);
    const auto draw = [&](int vertex) {
        CONSOLE::PERF_SCOPE timer(CONSOLE::GetPerfCounter(CONSOLE::PERF_D8_RENDER_WITH_STANDARD_SHADER));
        if (geometric_)
            RenderDVB(d8_, *geometric_, false, set.vertex[vertex]);
    };
    draw(waterAlpha ? VS_WATER_LIGHTING_COLORS : VS_WATER_LIGHTING);

    // Pass 2: the reflection, added.
    const std::uint32_t sourceBlend = d8_.GetRenderStateCached(D8::RS_SRCBLEND);
    const std::uint32_t destinationBlend = d8_.GetRenderStateCached(D8::RS_DESTBLEND);
    const std::uint32_t blendEnable = d8_.GetRenderStateCached(D8::RS_ALPHABLENDENABLE);
    // The destination factor ONE keeps the first pass and adds to it. When the surface blends, the
    // reflection is scaled by its source alpha first.
    rs(D8::RS_SRCBLEND, blend ? D8::BLEND_SRCALPHA : D8::BLEND_ONE);
    rs(D8::RS_DESTBLEND, D8::BLEND_ONE);
    rs(D8::RS_ALPHABLENDENABLE, 1);
    rs(D8::RS_FOGENABLE, fog ? 1 : 0);
    if (ps14) {
        cube(1, d8_.GetRenormalizeCube());
        cube(2, d8_.GetReflectionCube());
        cube(3, nullptr);
        d8_.SetTextureCached(4, d8_.GetRenormalizeCube());
        ts(4, D8::TSS_ADDRESSU, D8::TADDRESS_CLAMP);
        ts(4, D8::TSS_ADDRESSV, D8::TADDRESS_CLAMP);
        ts(4, D8::TSS_MIPFILTER, D8::TEXF_LINEAR);
        ts(4, D8::TSS_MAGFILTER, D8::TEXF_LINEAR);
        ts(4, D8::TSS_MINFILTER, D8::TEXF_POINT);
        ts(4, D8::TSS_TEXCOORDINDEX, 4);
        BindPixelProgram(set.pixel[waterAlpha ? PS_WATER_REFLECTION_COLORS : PS_WATER_REFLECTION]);
        PixelConstant(0, ambient[0], ambient[1], ambient[2], factor);
        PixelConstant(1, fogColour[0], fogColour[1], fogColour[2], 1.0f);
    } else {
        // Stages 0, 2 and 3 still hold what the first pass gave them, so only stage 1 has to
        // change.
        d8_.SetTextureCached(1, nullptr);
        ts(1, D8::TSS_TEXCOORDINDEX, 1);
        // The copy slot serves coloured water without fog and is filled only in the ps.1.1 form,
        // so the ps.1.4 branch must not choose it.
        pixel = waterAlpha ? (fog ? PS_WATER_REFLECTION_COLORS : PS_WATER_REFLECTION_COLORS_COPY)
                           : PS_WATER_REFLECTION;
        BindPixelProgram(set.pixel[pixel]);
    }
    draw(waterAlpha ? VS_WATER_REFLECTION_COLORS : VS_WATER_REFLECTION);

    // Both draws are done and pending_ is still 0, so the cleanup from here on is this method's
    // own work.
    BindPixelProgram(0);
    rs(D8::RS_SRCBLEND, sourceBlend);
    rs(D8::RS_DESTBLEND, destinationBlend);
    rs(D8::RS_ALPHABLENDENABLE, blendEnable);
    DisableStage(d8_, 1);
    // Anisotropy was raised for water alone, and Run does not reset it.
    ts(0, D8::TSS_MAXANISOTROPY, 1);
    ts(1, D8::TSS_MAXANISOTROPY, 1);
    rs(D8::RS_FOGENABLE, fog ? 1 : 0);
    if (ps14) {
        if (waterAlpha)
            rs(D8::RS_ZBIAS, 0);
        // Run clears stages 0 to 3 only, so stage 4 has to be released here.
        d8_.SetTextureCached(4, nullptr);
        ts(4, D8::TSS_TEXCOORDINDEX, 4);
    } else {
        rs(D8::RS_SPECULARENABLE, 0);
    }
}

}  // namespace RENDER
