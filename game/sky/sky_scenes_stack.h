#pragma once

// The world's sky: one camera-dependent part of the world's scene that,
// before the world is drawn, draws six small scenes round the camera: the
// hole finder, the stars, the moon's underlay, the horizon haze, the sun's
// disc and the moon's picture. They are built on the first frame (the
// stars the device can afford chosen at the first sky record), drawn with near 100 and
// far 1500, without fog or depth test, the underlay after the sun while sun
// and moon are aligned and before it otherwise. The current camera, the
// world camera's near and far and the fog and depth switches are as before
// after the frame.

#include <array>
#include <functional>
#include <memory>

#include "core/runtime/referenceable.h"
#include "render/frontend/device_caps.h"
#include "scene/view/scene.h"
#include "sky/proto_sky.h"

class CAM_PARAMS_PROJECTED;
class VEX_HOLE_FINDER_SCENE;

namespace SKY {

class VEX_SUN;
class VEX_MOON;
class STAR_SKY;
class HAZE_BAND;
class SKY_MODEL_SCENE;
class MOON_UNDERLAY_SCENE;
class MOON_PICTURE_SCENE;
class SUN_SCENE;

// The faintest star drawn: 4.0, 5.0 on a device that transforms on the
// graphics processor, 6.1 when it is a pure one as well.
double StarMagnitudeLimit(const RENDER::DEVICE_NAME_FLAGS& flags);

// The model files of the stack's scenes (tests give their own).
struct SKY_STACK_FILES {
    const char* holeFinder;
    const char* underlay;
    const char* moonPicture;
    const char* sun;
    SKY_STACK_FILES();
};

class VEX_SKY_SCENES_STACK : public SCENE::CAMDEPENDED {
public:
    enum LAYER { kHoleFinder = 0, kStars, kUnderlay, kHaze, kSun, kMoonPicture, kLayers };
    static constexpr float kNear = 100.0f, kFar = 1500.0f;
    static constexpr float kRefreshRise = 100.0f;

    VEX_SKY_SCENES_STACK(const ASTROLOGY::PROTO_SKY* const* sky, VEX_SUN& sun, VEX_MOON& moon,
                         const SKY_STACK_FILES& files = SKY_STACK_FILES());
    ~VEX_SKY_SCENES_STACK() override;
    VEX_SKY_SCENES_STACK(const VEX_SKY_SCENES_STACK&) = delete;
    VEX_SKY_SCENES_STACK& operator=(const VEX_SKY_SCENES_STACK&) = delete;

    void OnCamera(SCENE& scene, const MATRIX4& camera) override;

    // While reflectionsOn answers true, a camera that rose or sank by more
    // than 100 since the last refresh has the sun and moon refreshed for
    // its height and the world camera's far distance (the horizon they are
    // seen against).
    void SetBodyRefresh(std::function<bool()> reflectionsOn, std::function<void(float, float)> refresh);

    int enabled = 1;
    bool Built() const { return built_; }
    double MagnitudeLimit() const { return magnitudeLimit_; }
    SCENE* Layer(LAYER layer) const { return layers_[layer]; }
    // The layers in the order the last frame drew them.
    const std::array<LAYER, kLayers>& LastOrder() const { return order_; }
    float LastCameraHeight() const { return lastHeight_; }

private:
    void Build();
    void DrawLayers(const MATRIX4& camera);
    // The layer's model exists and was not hidden this frame.
    static bool ModelShown(const SKY_MODEL_SCENE* scene);

    const ASTROLOGY::PROTO_SKY* const* sky_;
    VEX_SUN& sun_;
    VEX_MOON& moon_;
    SKY_STACK_FILES files_;
    // SCENE's destructor is not virtual: each scene is held by its own type.
    std::unique_ptr<VEX_HOLE_FINDER_SCENE> holeFinder_;
    std::unique_ptr<SCENE> starScene_, hazeScene_;
    std::unique_ptr<MOON_UNDERLAY_SCENE> underlay_;
    std::unique_ptr<MOON_PICTURE_SCENE> moonPicture_;
    std::unique_ptr<SUN_SCENE> sunScene_;
    std::array<SCENE*, kLayers> layers_{};
    std::unique_ptr<STAR_SKY> stars_;
    std::unique_ptr<HAZE_BAND> haze_;
    GCPTR<CAM_PARAMS_PROJECTED> parameters_;
    std::array<LAYER, kLayers> order_{};
    std::function<bool()> reflectionsOn_;
    std::function<void(float, float)> refresh_;
    double magnitudeLimit_ = 4.0;
    float lastHeight_ = 0.0f;
    bool built_ = false;
};

}  // namespace SKY
