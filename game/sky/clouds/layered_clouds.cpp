#include "sky/clouds/layered_clouds.h"

#include <cmath>
#include <cstdio>

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "console/output/console_output.h"
#include "core/base/debug_log.h"
#include "defs/game_def.h"
#include "render/frontend/render_frontend.h"
#include "render/textures/texture_animation.h"
#include "scene/objects/scene_object.h"
#include "scene/view/camera.h"
#include "sky/clouds/weather.h"
#include "sky/sky_colours.h"
#include "sky/sky_drawing.h"
#include "sky/sky_locked_variable.h"

namespace SKY {

namespace {

constexpr float kLowestLayer = 1000.0f;
constexpr int kSegments = 48;
constexpr float kLayerTurn = 6.28318530718f;
// A layer's reach in its own space: at the default scales the discs and the
// band reach 0.95 of the far distance, the discs lie at the deck's heights.
constexpr float kDiscRadius = 0.95f / 0.0285f;
constexpr float kBandRadius = 1.0f;
constexpr int kCloudLayerShaderOne = 2, kCloudLayerShaderZero = 1;

const char* const kMagicNames[6] = {"vex_cloudmagic1", "vex_cloudmagic2", "vex_cloudmagic3",
                                    "vex_cloudmagic4", "vex_cloudmagic5", "vex_cloudmagic6"};

// The layer's height in its own space, so that its vertical scale puts it
// at the deck's height: the Down disc at the lower, the Up one at the upper.
float DiscLevel(CLOUD_LAYER layer) {
    const CLOUD_MAGIC& m = CloudMagic();
    return 1.0f / (layer == kLayerDown ? m.values[1] : m.values[3]);
}

constexpr float kDeckPeriod = 5000.0f;
constexpr int kCameraSpacePosition = -98;
const char kDeckTexture[] = "objects\\effects\\clouds\\CloudsLayer.bmp";

}  // namespace

MATRIX4 LayerTextureMatrix(const MATRIX4& camera, const VECTOR3& drift) {
    MATRIX4 t = MATRIX4::Identity;
    t.m[0][0] = t.m[1][1] = 1.0f / kDeckPeriod;
    t.m[3][0] = -drift.x / kDeckPeriod;
    t.m[3][1] = -drift.y / kDeckPeriod;
    MATRIX4 out;
    MatrixMultiply(out, camera, t);
    return out;
}

VECTOR3 FollowDrift(const VECTOR3& drift, const VECTOR3& camera) {
    const float rx = (camera.x - drift.x) / kDeckPeriod, ry = (camera.y - drift.y) / kDeckPeriod;
    const float fx = rx - std::floor(rx), fy = ry - std::floor(ry);
    return {camera.x - kDeckPeriod * fx, camera.y - kDeckPeriod * fy, 0.0f};
}

CLOUD_MAGIC& CloudMagic() {
    static CLOUD_MAGIC magic;
    return magic;
}

float LayerHeight(float x, float v) {
    if (v >= 8990.0f)
        return x;
    if (v > 3000.0f)
        return kLowestLayer + (x - kLowestLayer) * (v - 3000.0f) / 5990.0f;
    return std::max(x, kLowestLayer);
}

MATRIX4 LayerMatrix(CLOUD_LAYER layer, float v, float cx, float cy, float lower, float upper) {
    const CLOUD_MAGIC& m = CloudMagic();
    float s = 0.0f, t = 0.0f;
    if (layer == kLayerDown) {
        s = v * m.values[0];
        t = m.values[1] * LayerHeight(lower, v);
    } else if (layer == kLayerUp) {
        s = v * m.values[2];
        t = m.values[3] * upper;
    } else {
        s = v * m.values[4];
        t = m.values[5] * LayerHeight(upper, v);
    }
    MATRIX4 out = MATRIX4::Identity;
    out.m[0][0] = out.m[1][1] = s;
    out.m[2][2] = t;
    out.m[3][0] = cx;
    out.m[3][1] = cy;
    return out;
}

R_CLOUD_LAYER::R_CLOUD_LAYER(CLOUD_LAYER layer) : ROBJECT("clouds"), layer_(layer) {}
R_CLOUD_LAYER::~R_CLOUD_LAYER() = default;
R_CLOUD_LAYER::R_CLOUD_LAYER(const R_CLOUD_LAYER& other) : ROBJECT(other), layer_(other.layer_) {}

ROBJECT* R_CLOUD_LAYER::Clone() const {
    return new R_CLOUD_LAYER(*this);
}

const CORE::STRING& R_CLOUD_LAYER::GetTypeName() const {
    static const CORE::STRING name("VEX_CLOUD_LAYER");
    return name;
}

int R_CLOUD_LAYER::BuildVertices(CLOUD_LAYER layer, std::uint32_t colour, RENDER::VERTEX2D* out) {
    const std::uint32_t device = RENDER::SwapRedBlue(0xFF000000u | colour);
    int n = 0;
    const auto put = [&](float x, float y, float z) {
        RENDER::VERTEX2D& v = out[n++];
        v.x = x, v.y = y, v.z = z;
        v.color = device;
        v.u = v.v = 0.0f;
    };
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = kLayerTurn * static_cast<float>(i) / kSegments;
        const float a1 = kLayerTurn * static_cast<float>(i + 1) / kSegments;
        const float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
        if (layer == kLayerSide) {
            const float r = kBandRadius;
            put(r * c0, r * s0, 0.0f), put(r * c1, r * s1, 0.0f), put(r * c1, r * s1, 1.0f);
            put(r * c0, r * s0, 0.0f), put(r * c1, r * s1, 1.0f), put(r * c0, r * s0, 1.0f);
        } else {
            const float r = kDiscRadius, z = DiscLevel(layer);
            put(0.0f, 0.0f, z), put(r * c0, r * s0, z), put(r * c1, r * s1, z);
        }
    }
    return n;
}

void R_CLOUD_LAYER::MakeDrawing() {
    RENDER::SHADER_UNIVERSAL* universal = MakeUnlitShader(shader_, SKY_DEPTH::Kept);
    if (universal == nullptr)
        return;
    // One opaque pass: the discs' texture times the cloud colour, the
    // band's vertex colour alone.
    GCPTR<RENDER::PASS> pass = new RENDER::PASS;
    pass->stages.Resize(1);
    RENDER::PASS::STAGE& stage = pass->stages[0];
    if (layer_ != kLayerSide) {
        TEXTURE_ANIMATION_DESC desc;
        desc.colorName = kDeckTexture;
        try {
            stage.texture = TEXTURE_ANIMATION::Create(desc);
        } catch (const std::exception& error) {
            DebugLogPrintf(nullptr, "Cloud layer texture %s: %s\n", kDeckTexture, error.what());
        }
    }
    textured_ = stage.texture != nullptr;
    if (textured_) {
        stage.colorOperation = 2;  // the texture times the second argument
        stage.colorArgument1 = 0;
        stage.colorArgument2 = 2;
        pass->stage0CurrentSource = 1;  // which in stage 0 is the texture factor
        stage.alphaOperation = 0;
        stage.coordinateSource = kCameraSpacePosition;
        stage.matrixSwitch = 1;
    } else {
        stage.colorOperation = 0;
        stage.alphaOperation = 0;
    }
    pass->sourceBlend = kCloudLayerShaderOne;
    pass->destinationBlend = kCloudLayerShaderZero;
    universal->passes.Clear();
    universal->passes.Add(pass);
    universal->OnPassesChanged(universal->passes, 0);
    MakeTriangleList(geometric_, buffer_, kVertices);
}

void R_CLOUD_LAYER::Render() {
    if (!shader_)
        MakeDrawing();
    if (!shader_ || !buffer_)
        return;
    const SKY_LIGHT_STATE& sky = SkyLight();
    const std::uint32_t colour = layer_ == kLayerUp ? sky.PackedUpperCloudColor : sky.PackedLowerCloudColor;
    void* locked = buffer_->Lock(1);
    if (locked == nullptr)
        return;
    const int count = BuildVertices(layer_, colour & 0x00FFFFFFu, static_cast<RENDER::VERTEX2D*>(locked));
    buffer_->SetCount(count);
    buffer_->Unlock();
    if (textured_) {
        auto* universal = static_cast<RENDER::SHADER_UNIVERSAL*>(shader_.Get());
        RENDER::PASS& pass = *universal->passes[0];
        pass.stages[0].textureMatrix = stageMatrix_;
        pass.textureFactor = 0xFF000000u | (colour & 0x00FFFFFFu);
        universal->OnPassesChanged(universal->passes, 0);
    }
    RENDER::SetWorldMatrix(worldMatrix);
    geometric_->Render(shader_.Get());
}

const RENDER::PASS* R_CLOUD_LAYER::Pass() const {
    const auto* universal = dynamic_cast<const RENDER::SHADER_UNIVERSAL*>(shader_.Get());
    return universal != nullptr && !universal->passes.IsEmpty() ? universal->passes[0].Get() : nullptr;
}

VEX_LAYERED_CLOUDS_CONTROLLER::VEX_LAYERED_CLOUDS_CONTROLLER(float lower, float upper, const WIND& wind)
    : lower_(lower), upper_(upper), wind_(wind.Clone()) {
    for (int i = 0; i < 6; ++i)
        CONSOLE::RegisterVariable(
            kMagicNames[i], "",
            SKY_LOCKED_FLOAT(&CloudMagic().values[i], kMagicNames[i], kCloudsSetBySession), 1);
}

VEX_LAYERED_CLOUDS_CONTROLLER::~VEX_LAYERED_CLOUDS_CONTROLLER() {
    for (int i = 5; i >= 0; --i) CONSOLE::UnregisterVariables(kMagicNames[i]);
}

void VEX_LAYERED_CLOUDS_CONTROLLER::Put(SCENE& scene, CLOUD_LAYER layer, bool in) {
    if (in && nodes_[layer] == nullptr) {
        if (!layers_[layer]) {
            layers_[layer] = std::make_unique<OBJECT>();
            layers_[layer]->SetRenderObject(new R_CLOUD_LAYER(layer));
        }
        nodes_[layer] = scene.AddCamDepended(layers_[layer].get());
    } else if (!in && nodes_[layer] != nullptr) {
        scene.RemoveCamDependedNode(nodes_[layer]);
        nodes_[layer] = nullptr;
    }
}

void VEX_LAYERED_CLOUDS_CONTROLLER::OnCamera(SCENE& scene, const MATRIX4& camera) {
    const float x = camera.m[3][0], y = camera.m[3][1], z = camera.m[3][2];
    WorldWeather().FollowCamera(z);
    if (z > upper_) {
        Put(scene, kLayerUp, true);
        Put(scene, kLayerDown, false);
        Put(scene, kLayerSide, false);
    } else if (z < lower_) {
        Put(scene, kLayerUp, false);
        Put(scene, kLayerDown, true);
        Put(scene, kLayerSide, true);
    }
    const CAM_PARAMS* parameters = scene.GetProjectionParameters();
    const float v = parameters != nullptr ? parameters->farDistance : 4000.0f;
    int shown = 0;
    for (int i = 0; i < kLayers; ++i) shown |= nodes_[i] != nullptr ? 1 << i : 0;
    SkyFrameReport().layersShown = shown;
    // The texture drifts with the wind, a step for each second of the world clock.
    const std::int64_t second = GetCalendarTime();
    if (lastSecond_ >= 0 && second != lastSecond_) {
        const float dt = static_cast<float>(second - lastSecond_);
        wind_->Update(static_cast<std::uint32_t>(second));
        drift_.x += wind_->vector[0] * dt, drift_.y += wind_->vector[1] * dt;
    }
    lastSecond_ = second;
    drift_ = FollowDrift(drift_, VECTOR3{x, y, z});
    for (int i = 0; i < kLayers; ++i)
        if (layers_[i]) {
            layers_[i]->SetLocalMatrix(LayerMatrix(static_cast<CLOUD_LAYER>(i), v, x, y, lower_, upper_));
            static_cast<R_CLOUD_LAYER*>(layers_[i]->robject)->SetTexturing(camera, drift_);
        }
}

void VEX_LAYERED_CLOUDS_CONTROLLER::Leave(SCENE& scene) {
    for (int i = 0; i < kLayers; ++i) Put(scene, static_cast<CLOUD_LAYER>(i), false);
    SkyFrameReport().layersShown = 0;
}

}  // namespace SKY
