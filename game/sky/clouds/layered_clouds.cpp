/*
 * Draws an overcast as up to three models that move with the camera, and keeps their scene
 * membership, matrices, colours and texture drift up to date. OnCamera drives it all: it loads the
 * models on its first call, chooses layers by camera height, puts them in or out, advances the
 * drift with the wind and writes matrix and colour into each loaded mesh. The scale factors sit in
 * one shared CLOUD_MAGIC that the console variables point into, so a changed value shows at the
 * next frame. Leave takes the layers out again.
 */
#include "sky/clouds/layered_clouds.h"

#include <cmath>
#include <cstdio>
#include <exception>

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "console/output/console_output.h"
#include "core/base/debug_log.h"
#include "defs/game_def.h"
#include "render/shaders/render_pass.h"
#include "scene/meshes/mesh.h"
#include "scene/records/corpus_loader.h"
#include "scene/view/camera.h"
#include "sky/clouds/weather.h"
#include "sky/sky_colours.h"
#include "sky/sky_locked_variable.h"
#include "sky/sun_moon/sky_pictures.h"

namespace SKY {

namespace {

constexpr float kLowestLayer = 1000.0f;
constexpr int kSelectFirst = 1, kModulate = 2, kFactorArgument = 1;

// The order is that of CLOUD_MAGIC's values, two each for Down, Up and Side, which differs from
// the order of the CLOUD_LAYER enumerators.
const char* const kMagicNames[6] = {"vex_cloudmagic1", "vex_cloudmagic2", "vex_cloudmagic3",
                                    "vex_cloudmagic4", "vex_cloudmagic5", "vex_cloudmagic6"};

constexpr float kDeckPeriod = 5000.0f;
// Also serves as a mark: MakeCloudLayerShaders sets it on pictured stages, and SetCloudLayerPasses
// gives the stage matrix only to stages that carry it.
constexpr int kCameraSpacePosition = -98;

}  // namespace

// With the drift point at x = 10000, a world x of 12500 gets the texture coordinate 0.5.
MATRIX4 LayerTextureMatrix(const MATRIX4& camera, const VECTOR3& drift) {
    MATRIX4 t = MATRIX4::Identity;
    t.m[0][0] = t.m[1][1] = 1.0f / kDeckPeriod;
    t.m[3][0] = -drift.x / kDeckPeriod;
    t.m[3][1] = -drift.y / kDeckPeriod;
    MATRIX4 out;
    MatrixMultiply(out, camera, t);
    return out;
}

// Moves the drift point by whole periods, which leaves a repeating texture where it was while the
// coordinates near the camera stay small. Camera 12000 and drift 1000 give 2.2 periods, so the
// result is 12000 - 0.2 * 5000 = 11000. Using floor keeps the fraction between 0 and 1 for
// negative offsets too: camera 0 and drift 1000 give -4000.
VECTOR3 FollowDrift(const VECTOR3& drift, const VECTOR3& camera) {
    const float rx = (camera.x - drift.x) / kDeckPeriod, ry = (camera.y - drift.y) / kDeckPeriod;
    const float fx = rx - std::floor(rx), fy = ry - std::floor(ry);
    return {camera.x - kDeckPeriod * fx, camera.y - kDeckPeriod * fy, 0.0f};
}

CLOUD_MAGIC& CloudMagic() {
    static CLOUD_MAGIC magic;
    return magic;
}

// In the middle range the height is blended between 1000 and x: x = 3000 at v = 5995 is halfway,
// so 2000. At v = 3000 and under it is x itself, but no less than 1000.
float LayerHeight(float x, float v) {
    if (v >= 8990.0f)
        return x;
    if (v > 3000.0f)
        return kLowestLayer + (x - kLowestLayer) * (v - 3000.0f) / 5990.0f;
    return std::max(x, kLowestLayer);
}

// The height enters as a vertical scale and the vertical translation stays 0, so the layer keeps
// its world height however high the camera is. For Down with v = 10000, a lower height of 2000 and
// the default factors, the scales are 285 across and 51 up. Up takes the upper height as it is,
// while Side passes it through LayerHeight.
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

int MakeCloudLayerShaders(RMESH& mesh) {
    return MakeUnlitMaterials(mesh, false, [](RENDER::SHADER_UNIVERSAL& universal) {
        // A shader without a first pass and stage is turned down here, since the code below writes
        // to both.
        if (universal.passes.IsEmpty() || universal.passes[0] == nullptr ||
            universal.passes[0]->stages.Count() == 0)
            return false;
        // One opaque pass: the picture times the cloud colour, or the
        // colour alone.
        RENDER::PASS& pass = *universal.passes[0];
        RENDER::PASS::STAGE& stage = pass.stages[0];
        if (stage.texture != nullptr) {
            stage.colorOperation = kModulate;
            stage.colorArgument1 = 0;
            stage.colorArgument2 = 2;
            pass.stage0CurrentSource = 1;  // which in stage 0 is the texture factor
            stage.alphaOperation = 0;
            stage.coordinateSource = kCameraSpacePosition;
            stage.matrixSwitch = 1;
        } else {
            stage.colorOperation = stage.alphaOperation = kSelectFirst;
            stage.colorArgument1 = stage.alphaArgument1 = kFactorArgument;
        }
        // One for the source and zero for the destination replace what was drawn before, which
        // makes the pass opaque.
        pass.sourceBlend = RENDER::PASS::kBlendOne;
        pass.destinationBlend = RENDER::PASS::kBlendZero;
        pass.textureFactor = 0xFFFFFFFFu;
        universal.OnPassesChanged(universal.passes, 0);
        return true;
    });
}

// Called every frame for each loaded mesh. Shaders of other kinds are skipped, and the colour's
// top byte is replaced by full alpha: 0x12345678 becomes 0xFF345678.
void SetCloudLayerPasses(RMESH& mesh, std::uint32_t colour, const MATRIX4& stageMatrix) {
    if (!mesh.groups)
        return;
    for (int i = mesh.groups->groups.Count() - 1; i >= 0; --i) {
        auto* universal = dynamic_cast<RENDER::SHADER_UNIVERSAL*>(mesh.groups->groups[i].shader.Get());
        if (universal == nullptr)
            continue;
        for (int p = 0; p < universal->passes.Count(); ++p) {
            RENDER::PASS& pass = *universal->passes[p];
            pass.textureFactor = 0xFF000000u | (colour & 0x00FFFFFFu);
            for (int s = 0; s < pass.stages.Count(); ++s)
                if (pass.stages[s].coordinateSource == kCameraSpacePosition)
                    pass.stages[s].textureMatrix = stageMatrix;
        }
        // Reports the passes after they were edited in place, as MakeCloudLayerShaders does too.
        universal->OnPassesChanged(universal->passes, 0);
    }
}

VEX_LAYERED_CLOUDS_CONTROLLER::VEX_LAYERED_CLOUDS_CONTROLLER(float lower, float upper, const WIND& wind)
    : VEX_LAYERED_CLOUDS_CONTROLLER(lower, upper, wind, CLOUD_LAYER_FILES{}) {}

// The wind is cloned because OnCamera updates it. Copying files copies only the pointers, so the
// name strings must live at least until Load has run.
VEX_LAYERED_CLOUDS_CONTROLLER::VEX_LAYERED_CLOUDS_CONTROLLER(float lower, float upper, const WIND& wind,
                                                             const CLOUD_LAYER_FILES& files)
    : lower_(lower), upper_(upper), wind_(wind.Clone()), files_(files) {
    for (int i = 0; i < 6; ++i)
        CONSOLE::RegisterVariable(
            kMagicNames[i], "",
            SKY_LOCKED_FLOAT(&CloudMagic().values[i], kMagicNames[i], kCloudsSetBySession), 1);
}

VEX_LAYERED_CLOUDS_CONTROLLER::~VEX_LAYERED_CLOUDS_CONTROLLER() {
    for (int i = 5; i >= 0; --i) CONSOLE::UnregisterVariables(kMagicNames[i]);
}

// Each layer's model with its "clouds" mesh drawn by the deck's shaders; a
// model that does not load leaves its layer out.
void VEX_LAYERED_CLOUDS_CONTROLLER::Load() {
    // Set before the attempts, so a model that fails is not tried again every frame.
    loaded_ = true;
    for (int i = 0; i < kLayers; ++i) {
        try {
            layers_[i].reset(LoadCorpus(files_.files[i], OBJECT::RootName(), OBJECT::RootIntentionName()));
        } catch (const std::exception& error) {
            DebugLogPrintf(nullptr, "Cloud layer %s not loaded: %s\n", files_.files[i], error.what());
            // The mesh pointer stays null, which is what Put and OnCamera test to pass over this
            // layer.
            continue;
        }
        meshes_[i] = MeshOf(FindSkyMesh(*layers_[i], "clouds"));
        if (meshes_[i] == nullptr)
            DebugLogPrintf(nullptr, "Cloud layer %s: no mesh \"clouds\"\n", files_.files[i]);
        else
            MakeCloudLayerShaders(*meshes_[i]);
    }
}

// Can be called every frame: a non-null node means the layer is in the scene, so repeated requests
// do nothing. Clearing the node after removal lets the layer be added again later.
void VEX_LAYERED_CLOUDS_CONTROLLER::Put(SCENE& scene, CLOUD_LAYER layer, bool in) {
    if (in && nodes_[layer] == nullptr) {
        if (meshes_[layer] == nullptr)
            return;
        nodes_[layer] = scene.AddCamDepended(layers_[layer].get());
    } else if (!in && nodes_[layer] != nullptr) {
        scene.RemoveCamDependedNode(nodes_[layer]);
        nodes_[layer] = nullptr;
    }
}

void VEX_LAYERED_CLOUDS_CONTROLLER::OnCamera(SCENE& scene, const MATRIX4& camera) {
    const float x = camera.m[3][0], y = camera.m[3][1], z = camera.m[3][2];
    WorldWeather().FollowCamera(z);
    if (!loaded_)
        Load();
    // The set that fits the height (inside the deck the one before); hidden
    // clouds take every layer out and keep the set for when they show again,
    // whatever camera looks meanwhile.
    const bool visible = CloudsVisible() != 0;
    // With a deck from 2000 to 3000, a camera at 3200 selects Up, keeps it while sinking through
    // 2500 and changes to Down and Side below 2000. A camera that starts inside the deck shows no
    // layer until it leaves, as all the flags begin false.
    if (visible && z > upper_) {
        wanted_[kLayerUp] = true;
        wanted_[kLayerDown] = wanted_[kLayerSide] = false;
    } else if (visible && z < lower_) {
        wanted_[kLayerUp] = false;
        wanted_[kLayerDown] = wanted_[kLayerSide] = true;
    }
    for (int i = 0; i < kLayers; ++i) Put(scene, static_cast<CLOUD_LAYER>(i), visible && wanted_[i]);
    const CAM_PARAMS* parameters = scene.GetProjectionParameters();
    const float v = parameters != nullptr ? parameters->farDistance : 4000.0f;
    int shown = 0;
    // One bit for each layer by its enumerator: Up alone gives 1, Down and Side together 6.
    for (int i = 0; i < kLayers; ++i) shown |= nodes_[i] != nullptr ? 1 << i : 0;
    SkyFrameReport().layersShown = shown;
    // The texture drifts with the wind, a step for each second of the world clock.
    const std::int64_t second = GetCalendarTime();
    // The starting value -1 makes the first frame only note the time. If several seconds pass
    // between frames, the wind is updated once and its new vector is applied for the whole gap.
    if (lastSecond_ >= 0 && second != lastSecond_) {
        const float dt = static_cast<float>(second - lastSecond_);
        wind_->Update(static_cast<std::uint32_t>(second));
        drift_.x += wind_->vector[0] * dt, drift_.y += wind_->vector[1] * dt;
    }
    lastSecond_ = second;
    // Runs every frame, not just when the second changes, because the camera may have moved away
    // from the drift point.
    drift_ = FollowDrift(drift_, VECTOR3{x, y, z});
    const SKY_LIGHT_STATE& sky = SkyLight();
    const MATRIX4 stage = LayerTextureMatrix(camera, drift_);
    // Layers out of the scene are updated too, as long as they have a mesh. Side shares the lower
    // cloud colour with Down.
    for (int i = 0; i < kLayers; ++i)
        if (meshes_[i] != nullptr) {
            layers_[i]->SetLocalMatrix(LayerMatrix(static_cast<CLOUD_LAYER>(i), v, x, y, lower_, upper_));
            const std::uint32_t colour =
                i == kLayerUp ? sky.PackedUpperCloudColor : sky.PackedLowerCloudColor;
            SetCloudLayerPasses(*meshes_[i], colour, stage);
        }
}

// The models and the wanted set are kept, so a later OnCamera call can put the layers back without
// loading again.
void VEX_LAYERED_CLOUDS_CONTROLLER::Leave(SCENE& scene) {
    for (int i = 0; i < kLayers; ++i) Put(scene, static_cast<CLOUD_LAYER>(i), false);
    SkyFrameReport().layersShown = 0;
}

}  // namespace SKY
