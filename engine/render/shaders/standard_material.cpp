/*
 * Keeps the standard shader's material and answers questions about it without touching a device. A
 * newly made map takes the shared standard mapping, and copying a map clones its texture but
 * shares its mapping. The transparency and texture queries read map 1 as the diffuse map, and
 * SetFromStandard turns the same data into a universal shader with one pass. The shared mappings,
 * the validation callback, the read mode and the terrain flag are process-wide and are changed
 * here without locks.
 */
#include "render/shaders/standard_material.h"

#include <cmath>

#include "core/runtime/wakeup.h"
#include "core/text/text.h"
#include "render/frontend/render_frontend.h"
#include "render/frontend/render_variables.h"
#include "render/shaders/render_pass.h"
#include "render/textures/texture_animation.h"

namespace RENDER {

namespace {

// The two shared mappings, made on first request and held until the
// program ends (or ReleaseShared finds them unused).
struct SHARED_MAPPINGS {
    GCPTR<SHADER_STANDARD::MATERIAL::MAPPING> standard;
    GCPTR<SHADER_STANDARD::MATERIAL::MAPPING> clamp;

    void Make() {
        // Testing one pointer is enough, because both mappings are made here together and
        // ReleaseShared drops them together.
        if (standard)
            return;
        standard = new SHADER_STANDARD::MATERIAL::MAPPING;
        clamp = new SHADER_STANDARD::MATERIAL::MAPPING;
        clamp->addressU = 1;
        clamp->addressV = 1;
    }
};

WAKEUP<SHARED_MAPPINGS, 0> sharedMappings;
WAKEUP<DEFAULT_SS_VC, 0> defaultValidation;

// The local static holds null before any call, so a callback object built during static
// initialisation can install itself and no later initialisation overwrites it.
STANDARD_SHADER_VALIDATION_CALLBACK*& Callback() {
    static STANDARD_SHADER_VALIDATION_CALLBACK* callback = nullptr;
    return callback;
}

// The current frame of the map's texture has alpha bits.
bool MapHasAlpha(const SHADER_STANDARD::MATERIAL::MAP& map) {
    // A map without a mapping counts as having no alpha, even when it has a texture.
    if (!map.texture || !map.mapping)
        return false;
    const TEXTURE* texture = map.texture->GetTexture(0);
    return texture && texture->hasAlpha;
}

}  // namespace

// ---- mappings and maps ----

SHADER_STANDARD::MATERIAL::MAPPING::MAPPING(const MAPPING& other)
    : REFERENCEABLE(),
      subscriber2<ENGINE_ENUMERATE_RESOURCES_EVENT>(),
      addressU(other.addressU),
      addressV(other.addressV),
      coordinateSource(other.coordinateSource),
      textureMatrix(other.textureMatrix),
      matrixSwitch(other.matrixSwitch),
      scale(other.scale) {}

GCPTR<SHADER_STANDARD::MATERIAL::MAPPING> SHADER_STANDARD::MATERIAL::MAPPING::GetDefault() {
    sharedMappings->Make();
    return sharedMappings->standard;
}

GCPTR<SHADER_STANDARD::MATERIAL::MAPPING> SHADER_STANDARD::MATERIAL::MAPPING::GetDefaultClamp() {
    sharedMappings->Make();
    return sharedMappings->clamp;
}

// Releases both mappings or neither. A count of 1 is the holder's own reference, so one map still
// on the clamp mapping keeps the standard one alive too.
bool SHADER_STANDARD::MATERIAL::MAPPING::ReleaseShared() {
    SHARED_MAPPINGS* shared = sharedMappings.Get();
    if (!shared || !shared->standard)
        return true;
    if (shared->standard->GetRefCount() > 1 || shared->clamp->GetRefCount() > 1)
        return false;
    shared->standard.Release();
    shared->clamp.Release();
    return true;
}

// Compares addresses, not contents: a copy of a shared mapping is not shared and may be changed
// freely.
bool SHADER_STANDARD::MATERIAL::MAPPING::IsShared() const {
    const SHARED_MAPPINGS* shared = sharedMappings.Get();
    return shared && (this == shared->standard.Get() || this == shared->clamp.Get());
}

void SHADER_STANDARD::MATERIAL::MAPPING::OnEvent(ENGINE_ENUMERATE_RESOURCES_EVENT* event) {
    if (!(event->excludeShared && IsShared()))
        ++event->count;
}

SHADER_STANDARD::MATERIAL::MAP::MAP() : mapping(MAPPING::GetDefault()) {}

// The texture needs a clone because each map deletes its own in the destructor. The mapping stays
// the same object, so changing it through one map changes it for the other.
SHADER_STANDARD::MATERIAL::MAP::MAP(const MAP& other)
    : texture(TEXTURE_ANIMATION::Clone(other.texture)),
      mapping(other.mapping),
      coordinateKind(other.coordinateKind) {}

SHADER_STANDARD::MATERIAL::MAP& SHADER_STANDARD::MATERIAL::MAP::operator=(const MAP& other) {
    if (this != &other) {
        // Cloning comes before the delete, so the map keeps its old texture if the clone throws.
        TEXTURE_ANIMATION* clone = TEXTURE_ANIMATION::Clone(other.texture);
        delete texture;
        texture = clone;
        mapping = other.mapping;
        coordinateKind = other.coordinateKind;
    }
    return *this;
}

SHADER_STANDARD::MATERIAL::MAP::~MAP() {
    delete texture;
}

void SHADER_STANDARD::MATERIAL::FreeMaps() {
    maps.Clear();
}

// ---- queries ----

void SHADER_STANDARD::GetSurfaceInfo(SURFACE_INFO& info) const {
    info.specular.Vector3Set(material.colors[2][0], material.colors[2][1], material.colors[2][2]);
    info.power = material.power;
    info.twoSided = material.twoSided;
    // The pointer is lent, the material still owns it. The count test covers a material whose maps
    // were freed.
    info.texture = material.maps.Count() > 1 ? material.maps[1].texture : nullptr;
    info.lighting = 1;
}

void SHADER_STANDARD::GetTextureName(CORE::STRING& name) const {
    const TEXTURE_ANIMATION* texture = material.maps.Count() > 1 ? material.maps[1].texture : nullptr;
    name = texture ? texture->desc.GetKey() : CORE::STRING();
}

// Appends to out without clearing it; the pointers still belong to the maps.
void SHADER_STANDARD::FindTextures(CORE::ARRAY<TEXTURE_ANIMATION*>& out, const CORE::STRING& pattern) const {
    for (const MATERIAL::MAP& map : material.maps)
        if (map.texture && CORE::MatchWildcardNoCase(pattern.c_str(), map.texture->desc.GetKey().c_str()))
            out.Add(map.texture);
}

// The order of the tests matters. An opacity of 0.5 differs from 1 by 0.5, so the answer is true
// even in mode 2; mode 2 wins only over the alpha of the maps. The map tests index maps 1 and 12
// directly and need the material's sixteen maps.
bool SHADER_STANDARD::IsTransparent() const {
    if (std::fabs(material.colors[1][3] - 1.0f) >= 0.00001f)
        return true;
    if (material.transparencyMode == 1)
        return true;
    if (material.transparencyMode == 2)
        return false;
    // Map 1 counts only while its alpha carries opacity. Map 12 below counts in each diffuse alpha
    // mode.
    if (material.diffuseAlphaMode == 0 && MapHasAlpha(material.maps[1]))
        return true;
    return MapHasAlpha(material.maps[12]);
}

// Does not call OnMaterialChanged, so a derived shader that keeps data computed from the material
// must refresh it itself.
void SHADER_STANDARD::CopyFrom(const SHADER_STANDARD& other) {
    distanceFlag = other.distanceFlag;
    intersectionFlag = other.intersectionFlag;
    word = other.word;
    header[0] = other.header[0];
    header[1] = other.header[1];
    material = other.material;
    terrainBlend = other.terrainBlend;
    filterBlend = other.filterBlend;
}

int& SHADER_READ_MODE() {
    static int mode = 0;
    return mode;
}

// ---- the UNIVERSAL shader from a standard one ----

void SHADER_UNIVERSAL::SetFromStandard(const SHADER_STANDARD& standard) {
    const SHADER_STANDARD::MATERIAL& m = standard.material;
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 4; ++c) colorBlock.colors[i][c] = m.colors[i][c];
    colorBlock.values[0] = m.firstLevel;
    colorBlock.values[1] = m.power;
    OnColorBlockChanged(colorBlock, 1);

    // Asked once, so depth writing and the blend factors below agree.
    const bool transparent = standard.IsTransparent();
    options = SHADER_OPTIONS();
    options.depthWrite = transparent ? 0 : 1;
    options.stencilEnable = 0;
    options.cull = m.twoSided != 0 ? 0 : 1;
    options.lighting = 1;
    OnOptionsChanged(options, 1);

    GCPTR<PASS> pass(new PASS);
    pass->stages.Resize(1);
    // An opaque surface replaces what is behind it; a transparent one keeps the blend factors a
    // new PASS starts with.
    if (!transparent) {
        pass->destinationBlend = PASS::kBlendZero;
        pass->sourceBlend = PASS::kBlendOne;
    }
    const SHADER_STANDARD::MATERIAL::MAP& diffuse = m.maps[1];
    PASS::STAGE& stage = pass->stages[0];
    stage.texture = TEXTURE_ANIMATION::Clone(diffuse.texture);
    if (diffuse.texture && diffuse.mapping) {
        stage.addressU = diffuse.mapping->addressU;
        stage.addressV = diffuse.mapping->addressV;
        stage.textureMatrix = diffuse.mapping->textureMatrix;
        stage.matrixSwitch = diffuse.mapping->matrixSwitch;
    }
    // The old passes go only once the new pass is complete, and the change call then sees the
    // finished list.
    passes.Clear();
    passes.Add(pass);
    OnPassesChanged(passes, 1);
}

// ---- validation ----

void SetStandardShaderValidationCallback(STANDARD_SHADER_VALIDATION_CALLBACK* callback) {
    Callback() = callback;
}

STANDARD_SHADER_VALIDATION_CALLBACK* GetStandardShaderValidationCallback() {
    return Callback();
}

DEFAULT_SS_VC::DEFAULT_SS_VC() {
    SetStandardShaderValidationCallback(this);
}

DEFAULT_SS_VC::~DEFAULT_SS_VC() {
    // Clears the slot only if this object still holds it, so a callback installed later survives.
    if (GetStandardShaderValidationCallback() == this)
        SetStandardShaderValidationCallback(nullptr);
}

// Non-zero vetoes the draw. Shaders that are not terrain blends pass at once, so the filter-blend
// test at the end concerns terrain blends alone.
int DEFAULT_SS_VC::Validate(SHADER_STANDARD*, int terrainBlend, int filterBlend) {
    const RENDER_VARIABLES& v = GetRenderVariables();
    if (terrainBlend == 0)
        return 0;
    if (v.novops)
        return 1;
    if (v.novopsAutoEnable) {
        MATRIX4 worldView;
        MatrixMultiply(worldView, GetWorldMatrix(), GetViewMatrix());
        // Row 3 holds the translation, so this is the object origin's depth along the view axis,
        // not its straight distance. With a limit of 50, a depth of 60 is vetoed and exactly 50 is
        // not.
        if (worldView.m[3][2] > v.novopsAutoDistance)
            return 1;
    }
    return filterBlend != 0 && v.noTerrainFilterBlends ? 1 : 0;
}

namespace {
int terrainPassFlag = 0;
}  // namespace

void SetTerrainPassFlag(int on) {
    terrainPassFlag = on;
}

int GetTerrainPassFlag() {
    return terrainPassFlag;
}

}  // namespace RENDER
