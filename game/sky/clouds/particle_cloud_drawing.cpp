#include "sky/clouds/particle_cloud_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "core/base/debug_log.h"
#include "render/frontend/render_frontend.h"
#include "render/textures/texture_animation.h"
#include "sky/sky_colours.h"

namespace SKY {

namespace {

constexpr int kMostParticleVertices = 6 * 64;
const char* const kCloudLayerNames[3] = {"Big", "Medium", "Small"};
constexpr int kCloudBlendSourceAlpha = 5, kCloudBlendInverseSourceAlpha = 6;

int ColourChannel(float value) {
    return static_cast<int>(std::clamp(std::lround(value * 255.0f), 0L, 255L));
}

}  // namespace

CORE::STRING CloudColourTexture(int layer) {
    char name[96];
    std::snprintf(name, sizeof name, "objects\\effects\\clouds\\%sDif.bmp", kCloudLayerNames[layer]);
    return name;
}

CORE::STRING CloudAlphaTexture(int layer, int variant) {
    char name[96];
    std::snprintf(name, sizeof name, "objects\\effects\\clouds\\%s0%dAlf.bmp", kCloudLayerNames[layer],
                  (variant & 3) + 1);
    return name;
}

int CloudLayerVertices(const CORE::ARRAY<CLOUD_PARTICLE>& particles, const VECTOR3& c, const VECTOR3& right,
                       const VECTOR3& up, std::uint32_t colour, RENDER::VERTEX2D* out, int capacity) {
    static const float corners[6][2] = {{1, 0}, {0, 0}, {0, 1}, {1, 0}, {0, 1}, {1, 1}};
    int n = 0;
    for (const CLOUD_PARTICLE& p : particles) {
        if (n + 6 > capacity)
            break;
        const float s = p.size;
        for (const auto& corner : corners) {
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

R_GENERAL_CLOUDS::R_GENERAL_CLOUDS() : ROBJECT("GCLOUD") {}
R_GENERAL_CLOUDS::~R_GENERAL_CLOUDS() = default;
R_GENERAL_CLOUDS::R_GENERAL_CLOUDS(const R_GENERAL_CLOUDS& other) : ROBJECT(other) {}

ROBJECT* R_GENERAL_CLOUDS::Clone() const {
    return new R_GENERAL_CLOUDS(*this);
}

const CORE::STRING& R_GENERAL_CLOUDS::GetTypeName() const {
    static const CORE::STRING name("VEX_GCLOUD");
    return name;
}

void R_GENERAL_CLOUDS::SetFrame(const CORE::ARRAY<const CLOUD_RECORD*>& clouds, const VECTOR3& drift,
                                const MATRIX4& camera) {
    clouds_ = clouds;
    drift_ = drift;
    camera_ = camera;
}

RENDER::SHADER* R_GENERAL_CLOUDS::Shader(int layer, int variant) {
    GCPTR<RENDER::SHADER>& slot = shaders_[layer][variant & 3];
    if (slot)
        return slot.Get();
    RENDER::INTERFACE* renderer = RENDER::GetInterface();
    if (renderer == nullptr)
        return nullptr;
    slot = renderer->CreateShader("UNIVERSAL", nullptr);
    auto* universal = dynamic_cast<RENDER::SHADER_UNIVERSAL*>(slot.Get());
    if (universal == nullptr) {
        slot = nullptr;
        return nullptr;
    }
    RENDER::SHADER_OPTIONS& o = universal->options;
    o = RENDER::SHADER_OPTIONS();
    o.depthWrite = 0, o.cull = 0, o.lighting = 0;
    universal->OnOptionsChanged(o, 0);
    GCPTR<RENDER::PASS> pass = new RENDER::PASS;
    pass->stages.Resize(1);
    RENDER::PASS::STAGE& stage = pass->stages[0];
    stage.addressU = stage.addressV = 1;
    TEXTURE_ANIMATION_DESC desc;
    desc.colorName = CloudColourTexture(layer);
    desc.alphaName = CloudAlphaTexture(layer, variant);
    desc.alphaScaling = 1;
    try {
        stage.texture = TEXTURE_ANIMATION::Create(desc);
    } catch (const std::exception& error) {
        DebugLogPrintf(nullptr, "Cloud texture %s: %s\n", desc.GetKey().c_str(), error.what());
    }
    pass->sourceBlend = kCloudBlendSourceAlpha;
    pass->destinationBlend = kCloudBlendInverseSourceAlpha;
    universal->passes.Clear();
    universal->passes.Add(pass);
    universal->OnPassesChanged(universal->passes, 0);
    return slot.Get();
}

void R_GENERAL_CLOUDS::DrawLayer(const CORE::ARRAY<CLOUD_PARTICLE>& particles, int layer, int variant,
                                 const VECTOR3& centre, std::uint32_t colour) {
    RENDER::SHADER* shader = Shader(layer, variant);
    if (shader == nullptr || particles.IsEmpty())
        return;
    if (!geometric_) {
        geometric_ = new RENDER::GEOMETRIC(nullptr, 1);
        buffer_ = geometric_->CreateVertexBuffer(RENDER::PRIMITIVE_TRIANGLE_LIST,
                                                 RENDER::MakeVertex2DFormat(), kMostParticleVertices, 1, 0);
        if (buffer_)
            buffer_->SetPrimitiveKind(RENDER::PRIMITIVE_TRIANGLE_LIST);
        scratch_.Resize(kMostParticleVertices);
    }
    if (!buffer_)
        return;
    const VECTOR3 right{camera_.m[0][0], camera_.m[0][1], camera_.m[0][2]};
    const VECTOR3 up{camera_.m[1][0], camera_.m[1][1], camera_.m[1][2]};
    const int count =
        CloudLayerVertices(particles, centre, right, up, colour, scratch_.begin(), kMostParticleVertices);
    void* locked = buffer_->Lock(1);
    if (locked == nullptr)
        return;
    std::copy_n(scratch_.begin(), count, static_cast<RENDER::VERTEX2D*>(locked));
    buffer_->SetCount(count);
    buffer_->Unlock();
    geometric_->Render(shader);
    ++drawn_;
}

void R_GENERAL_CLOUDS::Render() {
    drawn_ = 0;
    const VECTOR3 eye{camera_.m[3][0], camera_.m[3][1], camera_.m[3][2]};
    // Farthest first, so that nearer clouds blend over them.
    CORE::ARRAY<const CLOUD_RECORD*> order = clouds_;
    const auto distance = [&eye](const CLOUD_RECORD* c) {
        const float dx = c->position[0] - eye.x, dy = c->position[1] - eye.y, dz = c->position[2] - eye.z;
        return dx * dx + dy * dy + dz * dz;
    };
    std::sort(order.begin(), order.end(),
              [&](const CLOUD_RECORD* a, const CLOUD_RECORD* b) { return distance(a) > distance(b); });
    RENDER::SetWorldMatrix(MATRIX4::Identity);
    const FRGB& tint = SkyLight().LowerCloudColor;
    for (const CLOUD_RECORD* cloud : order) {
        const int alpha = CloudAlpha(cloud->age);
        if (alpha == 0)
            continue;
        const std::uint32_t argb = static_cast<std::uint32_t>(alpha) << 24 |
                                   static_cast<std::uint32_t>(ColourChannel(tint.r)) << 16 |
                                   static_cast<std::uint32_t>(ColourChannel(tint.g)) << 8 |
                                   static_cast<std::uint32_t>(ColourChannel(tint.b));
        const std::uint32_t colour = RENDER::SwapRedBlue(argb);
        const CLOUD_LAYERS layers = GenerateCloudParticles(cloud->description, cloud->shapeSeed);
        const VECTOR3 centre{cloud->position[0] + drift_.x, cloud->position[1] + drift_.y,
                             cloud->position[2] + drift_.z};
        const int* v = cloud->description.variants;
        if (centre.z > eye.z) {
            DrawLayer(layers.big, 0, v[0], centre, colour);
            DrawLayer(layers.medium, 1, v[1], centre, colour);
            DrawLayer(layers.small, 2, v[2], centre, colour);
        } else {
            DrawLayer(layers.small, 2, v[2], centre, colour);
            DrawLayer(layers.medium, 1, v[1], centre, colour);
            DrawLayer(layers.big, 0, v[0], centre, colour);
        }
    }
}

}  // namespace SKY
