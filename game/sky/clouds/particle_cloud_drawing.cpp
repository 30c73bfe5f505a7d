/*
 * Turns a cloud's particle layers into camera-facing triangles and draws them blended round the
 * place of the cloud's object. SetState takes in age and visibility, PrepareDraw decides whether
 * anything is drawn and calls Rebuild when the vertices are stale or due, and Render submits the
 * stored layers through DrawLayer. Colour, alpha and layer order are fixed at a rebuild and hold
 * until the next one. One counter common to all clouds collects the layers drawn until
 * TakeDrawnLayers empties it.
 */
#include "sky/clouds/particle_cloud_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "core/base/debug_log.h"
#include "render/frontend/render_frontend.h"
#include "render/textures/texture_animation.h"
#include "scene/view/scene.h"
#include "sky/clouds/weather.h"
#include "sky/sky_colours.h"
#include "world/effect_makers.h"

namespace SKY {

namespace {

const char* const kCloudLayerNames[3] = {"Big", "Medium", "Small"};
constexpr int kCloudBlendSourceAlpha = 5, kCloudBlendInverseSourceAlpha = 6;

int ColourChannel(float value) {
    return static_cast<int>(std::clamp(std::lround(value * 255.0f), 0L, 255L));
}

int& DrawnLayers() {
    static int drawn = 0;
    return drawn;
}

// The farthest any particle's square reaches from the cloud's centre.
float LayersRadius(const CLOUD_LAYERS& layers) {
    // A particle's size is half its square's edge, so a corner lies size times the square root of
    // 2 from its middle; 1.4143 rounds that up to keep the bound outside. A particle 30 from the
    // centre with size 10 reaches 44.143.
    float radius = 0.0f;
    for (const CORE::ARRAY<CLOUD_PARTICLE>* layer : {&layers.big, &layers.medium, &layers.small})
        for (const CLOUD_PARTICLE& p : *layer)
            radius = std::max(radius, std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z) + p.size * 1.4143f);
    return radius;
}

// The effects' cached copy of the pair, or one loaded here without them.
TEXTURE_ANIMATION* CloudTexture(const CORE::STRING& colour, const CORE::STRING& alpha) {
    if (EFFECT_MAKERS* makers = CurrentEffectMakers())
        if (TEXTURE_ANIMATION* cached = makers->CachedTexture(colour.c_str(), alpha.c_str()))
            return cached;
    TEXTURE_ANIMATION_DESC desc;
    desc.colorName = colour;
    desc.alphaName = alpha;
    desc.alphaScaling = 1;
    // A std::exception from the load ends here as a log line and a null texture, so it does not
    // pass through the draw call.
    try {
        return TEXTURE_ANIMATION::Create(desc);
    } catch (const std::exception& error) {
        DebugLogPrintf(nullptr, "Cloud texture %s: %s\n", desc.GetKey().c_str(), error.what());
    }
    return nullptr;
}

}  // namespace

CORE::STRING CloudColourTexture(int layer) {
    char name[96];
    std::snprintf(name, sizeof name, "objects\\effects\\clouds\\%sDif.bmp", kCloudLayerNames[layer]);
    return name;
}

CORE::STRING CloudAlphaTexture(int layer, int variant) {
    char name[96];
    // Only the low two bits of the variant count, numbered from 1: layer 0 with variant 5 gives
    // Big02Alf.bmp.
    std::snprintf(name, sizeof name, "objects\\effects\\clouds\\%s0%dAlf.bmp", kCloudLayerNames[layer],
                  (variant & 3) + 1);
    return name;
}

int CloudLayerVertices(const CORE::ARRAY<CLOUD_PARTICLE>& particles, const VECTOR3& c, const VECTOR3& right,
                       const VECTOR3& up, std::uint32_t colour, RENDER::VERTEX2D* out, int capacity) {
    // Two triangles that share the edge from (1, 0) to (0, 1). The same pairs serve as texture
    // coordinates.
    static const float corners[6][2] = {{1, 0}, {0, 0}, {0, 1}, {1, 0}, {0, 1}, {1, 1}};
    int n = 0;
    for (const CLOUD_PARTICLE& p : particles) {
        // A particle is written whole or not at all: a capacity of 20 holds three particles, 18
        // vertices.
        if (n + 6 > capacity)
            break;
        const float s = p.size;
        for (const auto& corner : corners) {
            // Moves the corner from 0..1 to -s..s, so the square is centred on the particle: size
            // 10 and corner (1, 0) give a = 10 and b = -10.
            const float a = (corner[0] * 2.0f - 1.0f) * s, b = (corner[1] * 2.0f - 1.0f) * s;
            RENDER::VERTEX2D& v = out[n++];
            v.x = c.x + p.x + a * right.x + b * up.x;
            v.y = c.y + p.y + a * right.y + b * up.y;
            v.z = c.z + p.z + a * right.z + b * up.z;
            v.color = colour;
            v.u = corner[0];
            v.v = corner[1];
        }
    }
    return n;
}

RENDER::SHADER* CLOUD_SHADERS::Shader(int layer, int variant) {
    GCPTR<RENDER::SHADER>& slot = shaders_[layer][variant & 3];
    if (slot)
        return slot.Get();
    RENDER::INTERFACE* renderer = RENDER::GetInterface();
    if (renderer == nullptr)
        return nullptr;
    slot = renderer->CreateShader("UNIVERSAL", nullptr);
    auto* universal = dynamic_cast<RENDER::SHADER_UNIVERSAL*>(slot.Get());
    // A shader of another kind is dropped, so the slot stays empty and the next call tries again.
    if (universal == nullptr) {
        slot = nullptr;
        return nullptr;
    }
    RENDER::SHADER_OPTIONS& o = universal->options;
    o = RENDER::SHADER_OPTIONS();
    // Blended particles overlap, and one that wrote depth could hide those drawn after it.
    o.depthWrite = 0, o.cull = 0, o.lighting = 0;
    universal->OnOptionsChanged(o, 0);
    GCPTR<RENDER::PASS> pass = new RENDER::PASS;
    pass->stages.Resize(1);
    RENDER::PASS::STAGE& stage = pass->stages[0];
    stage.addressU = stage.addressV = 1;
    stage.texture = CloudTexture(CloudColourTexture(layer), CloudAlphaTexture(layer, variant));
    pass->sourceBlend = kCloudBlendSourceAlpha;
    pass->destinationBlend = kCloudBlendInverseSourceAlpha;
    universal->passes.Clear();
    universal->passes.Add(pass);
    universal->OnPassesChanged(universal->passes, 0);
    return slot.Get();
}

// radius_ is declared after layers_, so the particles exist when LayersRadius measures them.
R_GENERAL_CLOUDS::R_GENERAL_CLOUDS(const CLOUD_RECORD& cloud, std::shared_ptr<CLOUD_SHADERS> shaders)
    : ROBJECT("GCLOUD"),
      layers_(GenerateCloudParticles(cloud.description, cloud.shapeSeed)),
      shaders_(std::move(shaders)),
      radius_(LayersRadius(layers_)) {
    for (int i = 0; i < 3; ++i) variants_[i] = cloud.description.variants[i];
    SetState(cloud.age, true);
}

R_GENERAL_CLOUDS::~R_GENERAL_CLOUDS() = default;

// The copy gets no geometry, buffers or counts. It starts stale and builds its own at its first
// visible PrepareDraw, so it does not write into the other cloud's vertex buffers.
R_GENERAL_CLOUDS::R_GENERAL_CLOUDS(const R_GENERAL_CLOUDS& other)
    : ROBJECT(other),
      layers_(other.layers_),
      shaders_(other.shaders_),
      radius_(other.radius_),
      age_(other.age_),
      shown_(other.shown_),
      alpha_(other.alpha_) {
    for (int i = 0; i < 3; ++i) variants_[i] = other.variants_[i];
}

ROBJECT* R_GENERAL_CLOUDS::Clone() const {
    return new R_GENERAL_CLOUDS(*this);
}

const CORE::STRING& R_GENERAL_CLOUDS::GetTypeName() const {
    static const CORE::STRING name("VEX_GCLOUD");
    return name;
}

bool R_GENERAL_CLOUDS::GetBoundingBox(VECTOR3& min, VECTOR3& max, float& radius) const {
    min = {-radius_, -radius_, -radius_};
    max = {radius_, radius_, radius_};
    radius = radius_;
    return true;
}

void R_GENERAL_CLOUDS::SetState(float age, bool shown) {
    age_ = age;
    // Hiding is remembered until the next rebuild, so a cloud hidden and shown again between two
    // draws is still rebuilt.
    stale_ = stale_ || !shown;
    shown_ = shown;
    alpha_ = CloudAlpha(age);
}

int R_GENERAL_CLOUDS::TakeDrawnLayers() {
    const int drawn = DrawnLayers();
    DrawnLayers() = 0;
    return drawn;
}

void R_GENERAL_CLOUDS::PrepareDraw(int* wantsRender) {
    *wantsRender = 0;
    const VECTOR3 centre{worldMatrix.m[3][0], worldMatrix.m[3][1], worldMatrix.m[3][2]};
    if (!shown_ || alpha_ == 0 || scene == nullptr || !scene->SphereVisible(centre, radius_)) {
        stale_ = true;
        return;
    }
    // A cloud back in view faces the camera at once, not up to two frames late.
    if (stale_ || frame_ % kRebuildFrames == 0) {
        Rebuild(scene->GetCameraMatrix());
        frame_ = 0;
        stale_ = false;
    }
    // After a rebuild the count runs 1, 2, 3 over the drawn frames, and 3 makes the next one due.
    ++frame_;
    *wantsRender = 1;
}

void R_GENERAL_CLOUDS::Rebuild(const MATRIX4& camera) {
    const VECTOR3 right{camera.m[0][0], camera.m[0][1], camera.m[0][2]};
    const VECTOR3 up{camera.m[1][0], camera.m[1][1], camera.m[1][2]};
    // Kept from the same moment as the vertices; Render picks its layer order from it.
    fromAbove_ = camera.m[3][2] > worldMatrix.m[3][2];
    const FRGB& tint = SkyLight().LowerCloudColor;
    // Alpha goes in the top byte, then red, green and blue: alpha 128 with a tint of (1, 0.5, 0)
    // packs to 0x80FF8000.
    const std::uint32_t argb = static_cast<std::uint32_t>(alpha_) << 24 |
                               static_cast<std::uint32_t>(ColourChannel(tint.r)) << 16 |
                               static_cast<std::uint32_t>(ColourChannel(tint.g)) << 8 |
                               static_cast<std::uint32_t>(ColourChannel(tint.b));
    const std::uint32_t colour = RENDER::SwapRedBlue(argb);
    const CORE::ARRAY<CLOUD_PARTICLE>* layers[3] = {&layers_.big, &layers_.medium, &layers_.small};
    for (int i = 0; i < 3; ++i) {
        const int capacity = 6 * layers[i]->Count();
        // Cleared first, so that DrawLayer skips a layer whose buffer cannot be made or locked.
        counts_[i] = 0;
        if (capacity == 0)
            continue;
        // Made once per layer: the particles do not change after construction, so the capacity
        // stays right.
        if (!geometric_[i]) {
            geometric_[i] = new RENDER::GEOMETRIC(nullptr, 1);
            buffers_[i] = geometric_[i]->CreateVertexBuffer(RENDER::PRIMITIVE_TRIANGLE_LIST,
                                                            RENDER::MakeVertex2DFormat(), capacity, 1, 0);
            if (buffers_[i])
                buffers_[i]->SetPrimitiveKind(RENDER::PRIMITIVE_TRIANGLE_LIST);
        }
        if (!buffers_[i])
            continue;
        auto* locked = static_cast<RENDER::VERTEX2D*>(buffers_[i]->Lock(1));
        if (locked == nullptr)
            continue;
        // The centre is zero because the world matrix set in Render moves the cloud to its place.
        counts_[i] = CloudLayerVertices(*layers[i], VECTOR3{0, 0, 0}, right, up, colour, locked, capacity);
        buffers_[i]->SetCount(counts_[i]);
        buffers_[i]->Unlock();
    }
    ++builds_;
}

void R_GENERAL_CLOUDS::DrawLayer(int layer) {
    if (counts_[layer] == 0 || !geometric_[layer] || !shaders_)
        return;
    RENDER::SHADER* shader = shaders_->Shader(layer, variants_[layer]);
    if (shader == nullptr)
        return;
    geometric_[layer]->Render(shader);
    // Reached only after a layer was submitted, so skipped ones do not count.
    ++DrawnLayers();
}

void R_GENERAL_CLOUDS::Render() {
    if (CloudsVisible() == 0)
        return;
    RENDER::SetWorldMatrix(worldMatrix);
    // The layer nearest the camera last: from below the small one at the
    // cloud's bottom, from above the big one at its top.
    if (fromAbove_) {
        DrawLayer(2), DrawLayer(1), DrawLayer(0);
    } else {
        DrawLayer(0), DrawLayer(1), DrawLayer(2);
    }
    // Puts the identity back, so that a later draw relying on it is not shifted to this cloud's
    // place.
    RENDER::SetWorldMatrix(MATRIX4::Identity);
}

}  // namespace SKY
