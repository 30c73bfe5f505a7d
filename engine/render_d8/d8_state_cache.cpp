// The state caches of D8_INTERFACE: every state change of the renderer and
// its shaders goes through them, so unchanged values cost no device call.

#include <cmath>
#include <cstring>

#include "render_d8/d8_interface.h"

namespace RENDER {

namespace {

constexpr float kMaterialTolerance = 0.00001f;

// Walks 17 floats from diffuse.r on, four colours of four floats and then the power, so
// D8::MATERIAL must keep them contiguous. The negated comparison makes a NaN count as different,
// so such a material is sent each time.
bool SameMaterial(const D8::MATERIAL& a, const D8::MATERIAL& b) {
    const float* x = &a.diffuse.r;
    const float* y = &b.diffuse.r;
    for (int i = 0; i < 17; ++i)
        if (!(std::fabs(x[i] - y[i]) < kMaterialTolerance))
            return false;
    return true;
}

}  // namespace

// The valid flag tells a value the device has from one left over in the array; without it a stale
// entry equal to the new value would suppress the call. States of 256 and above are ignored, as
// they would run past the arrays.
void D8_INTERFACE::SetRenderStateCached(D8::RENDERSTATE state, std::uint32_t value) {
    if (state >= 256 || (renderStateValid_[state] && renderStates_[state] == value))
        return;
    renderStates_[state] = value;
    renderStateValid_[state] = 1;
    device_->SetRenderState(state, value);
}

// The first read of a state that was not set yet asks the device and keeps the answer, so later
// reads cost no call and setting the same value is skipped.
std::uint32_t D8_INTERFACE::GetRenderStateCached(D8::RENDERSTATE state) {
    if (state >= 256)
        return 0;
    if (!renderStateValid_[state]) {
        std::uint32_t value = 0;
        device_->GetRenderState(state, value);
        renderStates_[state] = value;
        renderStateValid_[state] = 1;
    }
    return renderStates_[state];
}

// Unlike GetRenderStateCached this does not ask the device: it returns the array entry even when
// its valid flag is clear, so the result means something only for a state set through the cache
// before.
std::uint32_t D8_INTERFACE::GetTextureStageStateCached(int stage, D8::TEXTURESTAGESTATE type) const {
    if (stage < 0 || stage >= kStages || type >= 32)
        return 0;
    return stageStates_[stage * 32 + static_cast<int>(type)];
}

void D8_INTERFACE::SetTextureStageStateCached(int stage, D8::TEXTURESTAGESTATE type, std::uint32_t value) {
    if (stage < 0 || stage >= kStages || type >= 32)
        return;
    // Each stage owns 32 consecutive entries: stage 2, type 5 is entry 69. ResendCachedStates
    // splits it again with 69 / 32 = 2 and 69 % 32 = 5.
    const int index = stage * 32 + static_cast<int>(type);
    if (stageStateValid_[index] && stageStates_[index] == value)
        return;
    stageStates_[index] = value;
    stageStateValid_[index] = 1;
    device_->SetTextureStageState(static_cast<std::uint32_t>(stage), type, value);
}

// Compared by pointer, so new contents in the same texture cause no call. The slot's shared_ptr
// keeps the texture alive while it is bound.
void D8_INTERFACE::SetTextureCached(int stage, const std::shared_ptr<D8::BASE_TEXTURE>& texture) {
    if (stage < 0 || stage >= kStages || stageTextures_[stage] == texture)
        return;
    stageTextures_[stage] = texture;
    device_->SetTexture(static_cast<std::uint32_t>(stage), texture.get());
}

// The comparison is with the material last sent, not the one last asked for, so many tiny changes
// add up until they pass the tolerance and reach the device.
void D8_INTERFACE::SetMaterialCached(const D8::MATERIAL& material) {
    if (SameMaterial(material, material_))
        return;
    material_ = material;
    device_->SetMaterial(material);
}

// Compared byte by byte: 0.0 and -0.0 count as different, which costs no more than a needless
// call.
void D8_INTERFACE::SetTextureMatrixCached(int stage, const D8::MATRIX& matrix) {
    if (stage < 0 || stage >= kStages || std::memcmp(&textureMatrices_[stage], &matrix, sizeof matrix) == 0)
        return;
    textureMatrices_[stage] = matrix;
    device_->SetTransform(static_cast<D8::TRANSFORMSTATE>(D8::TS_TEXTURE0 + stage), matrix);
}

// Both sides are reduced to on or off, so an enable of 5 after 1 makes no call.
void D8_INTERFACE::LightEnableCached(int index, int enable) {
    if (index < 0 || index >= kLights || (lightEnabled_[index] != 0) == (enable != 0))
        return;
    lightEnabled_[index] = enable;
    device_->LightEnable(static_cast<std::uint32_t>(index), enable);
}

int D8_INTERFACE::IsLightEnabled(int index) const {
    return index >= 0 && index < kLights ? lightEnabled_[index] : 0;
}

// Sends the light even when it is unchanged; the copy serves GetCachedLight and
// ResendCachedStates, not the saving of calls.
void D8_INTERFACE::SetLightCached(int index, const D8::LIGHT& light) {
    if (index < 0 || index >= kLights)
        return;
    lights_[index] = light;
    device_->SetLight(static_cast<std::uint32_t>(index), light);
}

// An index out of range yields a shared default light, so the reference is valid either way. In
// range it refers to the slot itself and shows later SetLightCached changes.
const D8::LIGHT& D8_INTERFACE::GetCachedLight(int index) const {
    static const D8::LIGHT none;
    return index >= 0 && index < kLights ? lights_[index] : none;
}

// Going through the cache drops the slots' references as well, and stages that are already empty
// cost no call.
void D8_INTERFACE::UnbindStageTextures() {
    if (!device_)
        return;
    for (int stage = 0; stage < kStages; ++stage) SetTextureCached(stage, nullptr);
}

// ---- defaults and re-sending ----

// A new device knows none of the cached values.
void D8_INTERFACE::InvalidateCaches() {
    // Clearing the flags is enough: the old values stay in the arrays but no longer suppress a
    // call.
    std::memset(renderStateValid_, 0, sizeof renderStateValid_);
    std::memset(stageStateValid_, 0, sizeof stageStateValid_);
    for (auto& texture : stageTextures_) texture.reset();
    material_ = D8::MATERIAL();
    std::memset(lightEnabled_, 0, sizeof lightEnabled_);
}

// Sends through the cache, so after InvalidateCaches each listed state reaches the device, and
// otherwise just those that differ. The light count comes from caps_, which must be filled before.
void D8_INTERFACE::SetDefaultStates() {
    using namespace D8;
    const std::pair<RENDERSTATE, std::uint32_t> states[] = {
        {RS_MULTISAMPLEANTIALIAS, 1},
        {RS_MULTISAMPLEMASK, 0xFFFFFFFFu},
        {RS_COLORWRITEENABLE, 15},
        {RS_ALPHABLENDENABLE, 0},
        {RS_SRCBLEND, BLEND_ONE},
        {RS_DESTBLEND, BLEND_ZERO},
        {RS_BLENDOP, BLENDOP_ADD},
        {RS_ALPHATESTENABLE, 0},
        {RS_ALPHAFUNC, CMP_ALWAYS},
        {RS_ALPHAREF, 0},
        {RS_LIGHTING, 1},
        {RS_AMBIENT, 0},
        {RS_SPECULARENABLE, 0},
        {RS_LOCALVIEWER, 0},
        {RS_NORMALIZENORMALS, 1},
        {RS_COLORVERTEX, 1},
        {RS_AMBIENTMATERIALSOURCE, MCS_MATERIAL},
        {RS_DIFFUSEMATERIALSOURCE, MCS_MATERIAL},
        {RS_EMISSIVEMATERIALSOURCE, MCS_MATERIAL},
        {RS_SPECULARMATERIALSOURCE, MCS_MATERIAL},
        {RS_CLIPPING, 1},
        {RS_CLIPPLANEENABLE, 0},
        {RS_CULLMODE, CULL_CCW},
        {RS_FILLMODE, FILL_SOLID},
        {RS_SHADEMODE, SHADE_GOURAUD},
        {RS_TEXTUREFACTOR, 0},
        {RS_VERTEXBLEND, 0},
        {RS_DITHERENABLE, 0},
        {RS_LASTPIXEL, 1},
        {RS_FOGENABLE, 0},
        {RS_FOGCOLOR, 0xFF0000},
        {RS_FOGTABLEMODE, FOG_NONE},
        {RS_FOGVERTEXMODE, FOG_NONE},
        {RS_RANGEFOGENABLE, 0},
        {RS_FOGDENSITY, 0},
        {RS_FOGSTART, 0},
        {RS_FOGEND, 0},
        {RS_STENCILENABLE, 0},
        {RS_STENCILFAIL, STENCILOP_KEEP},
        {RS_STENCILFUNC, CMP_ALWAYS},
        {RS_STENCILMASK, 0xFFFFFFFFu},
        {RS_STENCILPASS, STENCILOP_KEEP},
        {RS_STENCILREF, 0},
        {RS_STENCILWRITEMASK, 0xFFFFFFFFu},
        {RS_STENCILZFAIL, STENCILOP_KEEP},
    };
    for (const auto& [state, value] : states) SetRenderStateCached(state, value);
    for (int wrap = 0; wrap < 8; ++wrap) SetRenderStateCached(static_cast<RENDERSTATE>(RS_WRAP0 + wrap), 0);
    SetRenderStateCached(RS_ZENABLE, 1);
    SetRenderStateCached(RS_ZWRITEENABLE, 1);
    SetRenderStateCached(RS_ZBIAS, 0);
    SetRenderStateCached(RS_ZFUNC, CMP_LESSEQUAL);

    for (int stage = 0; stage < 4; ++stage) SetDefaultStageStates(stage);

    const int lights = std::min(caps_.maxVertexLights, kLights);
    D8::LIGHT light;
    light.type = LIGHT_DIRECTIONAL;
    light.diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
    light.direction = {0.0f, 0.0f, 1.0f};
    for (int i = 0; i < lights; ++i) {
        SetLightCached(i, light);
        lightEnabled_[i] = 1;  // so that the cached call reaches the device
        LightEnableCached(i, 0);
    }
}

void D8_INTERFACE::SetDefaultStageStates(int stage) {
    using namespace D8;
    SetTextureCached(stage, nullptr);
    // Stage 0 multiplies the texture by the diffuse colour. A disabled stage ends the chain, so
    // later stages add nothing until they are enabled.
    const std::uint32_t op = stage == 0 ? TOP_MODULATE : TOP_DISABLE;
    const std::pair<TEXTURESTAGESTATE, std::uint32_t> states[] = {
        {TSS_TEXCOORDINDEX, static_cast<std::uint32_t>(stage)},
        {TSS_COLORARG1, TA_TEXTURE},
        {TSS_ALPHAARG1, TA_TEXTURE},
        {TSS_COLORARG2, TA_DIFFUSE},
        {TSS_ALPHAARG2, TA_DIFFUSE},
        {TSS_COLOROP, op},
        {TSS_ALPHAOP, op},
        {TSS_MINFILTER, TEXF_LINEAR},
        {TSS_MAGFILTER, TEXF_LINEAR},
        {TSS_MIPFILTER, TEXF_NONE},
        {TSS_BUMPENVMAT00, 0},
        {TSS_BUMPENVMAT01, 0},
        {TSS_BUMPENVMAT10, 0},
        {TSS_BUMPENVMAT11, 0},
        {TSS_ADDRESSU, TADDRESS_WRAP},
        {TSS_ADDRESSV, TADDRESS_WRAP},
        {TSS_ADDRESSW, TADDRESS_WRAP},
        {TSS_BORDERCOLOR, 0},
        {TSS_MIPMAPLODBIAS, 0},
        {TSS_MAXMIPLEVEL, 0},
        {TSS_MAXANISOTROPY, 1},
        {TSS_BUMPENVLSCALE, 0},
        {TSS_BUMPENVLOFFSET, 0},
        {TSS_TEXTURETRANSFORMFLAGS, TTFF_DISABLE},
    };
    for (const auto& [type, value] : states) SetTextureStageStateCached(stage, type, value);
}

// Serves a device that lost its states while the caches kept theirs. It calls the device directly,
// because the cached setters would find the values unchanged and send nothing. Entries without a
// valid flag are left out.
void D8_INTERFACE::ResendCachedStates() {
    for (int state = 0; state < 256; ++state)
        if (renderStateValid_[state])
            device_->SetRenderState(static_cast<D8::RENDERSTATE>(state), renderStates_[state]);
    for (int index = 0; index < kStages * 32; ++index)
        if (stageStateValid_[index])
            device_->SetTextureStageState(static_cast<std::uint32_t>(index / 32),
                                          static_cast<D8::TEXTURESTAGESTATE>(index % 32),
                                          stageStates_[index]);
    for (int stage = 0; stage < kStages; ++stage)
        device_->SetTexture(static_cast<std::uint32_t>(stage), nullptr);
    // The matrices have no valid flags, so all stages are sent.
    for (int stage = 0; stage < kStages; ++stage)
        device_->SetTransform(static_cast<D8::TRANSFORMSTATE>(D8::TS_TEXTURE0 + stage),
                              textureMatrices_[stage]);
    device_->SetMaterial(material_);
    const int lights = std::min(settings_.maxVertexLights, kLights);
    for (int i = 0; i < lights; ++i) {
        device_->SetLight(static_cast<std::uint32_t>(i), lights_[i]);
        device_->LightEnable(static_cast<std::uint32_t>(i), lightEnabled_[i]);
    }
}

}  // namespace RENDER
