/*
 * Draws the sky as a stack of small scenes around the camera, each frame the world's scene calls
 * OnCamera. The first call builds the scenes, even while the stack is disabled. A frame then
 * refreshes the sun and moon if the camera's height has changed enough, saves the render state,
 * sets the sky's own projection and draws the layers in an order chosen by the eclipse. Depth
 * testing is off, so that order alone decides what covers what. SkyFrameReport receives what was
 * drawn.
 */
#include "sky/sky_scenes_stack.h"

#include <cmath>

#include "core/base/debug_log.h"
#include "render/frontend/render_frontend.h"
#include "scene/objects/scene_object.h"
#include "scene/view/camera.h"
#include "sky/clouds/weather.h"
#include "sky/haze/haze_band.h"
#include "sky/sky_colours.h"
#include "sky/stars/star_sky.h"
#include "sky/sun_moon/moon_picture.h"
#include "sky/sun_moon/moon_underlay.h"
#include "sky/sun_moon/sun_disc.h"
#include "world/atmosphere/hole_finder.h"

namespace SKY {

namespace {

// What the frame changes, put back however it ends.
class SAVED_STATE {
public:
    // Reads the switches and distances as they are now, so it has to be constructed before the
    // frame changes any of them. The world's parameters may be null; then there are no distances
    // to put back.
    explicit SAVED_STATE(CAM_PARAMS* world)
        : world_(world),
          current_(CurrentProjectedCamera()),
          fog_(RENDER::IsFogEnabled()),
          depth_(RENDER::IsZBufferEnabled()) {
        if (world_ != nullptr)
            near_ = world_->nearDistance, far_ = world_->farDistance;
    }
    ~SAVED_STATE() {
        RENDER::EnableFog(fog_);
        CurrentProjectedCamera() = current_;
        if (world_ != nullptr)
            world_->nearDistance = near_, world_->farDistance = far_;
        RENDER::EnableZBuffer(depth_);
    }
    SAVED_STATE(const SAVED_STATE&) = delete;
    SAVED_STATE& operator=(const SAVED_STATE&) = delete;

private:
    CAM_PARAMS* world_;
    CAM_PARAMS* current_;
    int fog_, depth_;
    float near_ = 0.0f, far_ = 0.0f;
};

}  // namespace

double StarMagnitudeLimit(const RENDER::DEVICE_NAME_FLAGS& flags) {
    double limit = 4.0;
    if (flags.gpu) {
        DebugLogPrintf(nullptr, "STARS: Working on GPU\n");
        limit = 5.0;
        // Counts only together with the graphics processor flag: a pure device without it keeps
        // 4.0.
        if (flags.pure) {
            DebugLogPrintf(nullptr, "STARS: Working on PURE device\n");
            limit = 6.1f;
        }
    }
    DebugLogPrintf(nullptr, "STARS: MagnitudeLimit = %1.1f\n", limit);
    return limit;
}

SKY_STACK_FILES::SKY_STACK_FILES()
    : holeFinder(VEX_HOLE_FINDER_SCENE::kModelFile),
      underlay(MOON_UNDERLAY_SCENE::kModelFile),
      moonPicture(MOON_PICTURE_SCENE::kModelFile),
      sun(SUN_SCENE::kModelFile) {}

VEX_SKY_SCENES_STACK::VEX_SKY_SCENES_STACK(const ASTROLOGY::PROTO_SKY* const* sky, VEX_SUN& sun,
                                           VEX_MOON& moon, const SKY_STACK_FILES& files)
    : sky_(sky), sun_(sun), moon_(moon), files_(files), parameters_(new CAM_PARAMS_PROJECTED) {
    parameters_->ownSettings = 1;
    for (int i = 0; i < kLayers; ++i) order_[i] = static_cast<LAYER>(i);
}

VEX_SKY_SCENES_STACK::~VEX_SKY_SCENES_STACK() {
    // The scenes go before the parts they draw.
    sunScene_.reset();
    // Reset by hand because members are destroyed in reverse order of declaration, which would end
    // haze_ and stars_ before the scenes that were given plain pointers to them.
    moonPicture_.reset();
    hazeScene_.reset();
    underlay_.reset();
    holeFinder_.reset();
    starScene_.reset();
}

// Either function may be empty: without the first nothing is refreshed, without the second only
// the height is noted.
void VEX_SKY_SCENES_STACK::SetBodyRefresh(std::function<bool()> reflectionsOn,
                                          std::function<void(float, float)> refresh) {
    reflectionsOn_ = std::move(reflectionsOn);
    refresh_ = std::move(refresh);
}

void VEX_SKY_SCENES_STACK::Build() {
    magnitudeLimit_ = StarMagnitudeLimit(RENDER::GetDeviceNameFlags());
    stars_ = std::make_unique<STAR_SKY>(sky_, magnitudeLimit_);
    starScene_ = std::make_unique<SCENE>();
    starScene_->AddCamDependedPart(stars_.get());
    holeFinder_ = std::make_unique<VEX_HOLE_FINDER_SCENE>(files_.holeFinder);
    underlay_ = std::make_unique<MOON_UNDERLAY_SCENE>(moon_, files_.underlay);
    haze_ = std::make_unique<HAZE_BAND>();
    hazeScene_ = std::make_unique<SCENE>();
    hazeScene_->AddCamDependedPart(haze_.get());
    moonPicture_ = std::make_unique<MOON_PICTURE_SCENE>(sun_, moon_, files_.moonPicture);
    sunScene_ = std::make_unique<SUN_SCENE>(sun_, files_.sun);
    // Indexed by LAYER, so this list must keep the order of the enum, whatever order the layers
    // are drawn in.
    layers_ = {holeFinder_.get(), starScene_.get(), underlay_.get(),
               hazeScene_.get(),  sunScene_.get(),  moonPicture_.get()};
    built_ = true;
}

void VEX_SKY_SCENES_STACK::OnCamera(SCENE& scene, const MATRIX4& camera) {
    // Built on the first frame, with a sky record or without (a film's
    // world has none): the stars wait for one themselves.
    if (!built_)
        Build();
    if (enabled == 0)
        return;
    const float height = camera.m[3][2];
    CAM_PARAMS* world = scene.GetProjectionParameters();
    // Compared with the height of the last refresh, not of the last frame, so a slow climb adds
    // up. From 0, a camera at 90 changes nothing; at 150 it refreshes, and the next refresh comes
    // above 250 or below 50. This runs before the layers are drawn, so they use the new
    // directions.
    if (reflectionsOn_ && reflectionsOn_() && std::fabs(lastHeight_ - height) > kRefreshRise) {
        if (refresh_)
            refresh_(height, world != nullptr ? world->farDistance : kSkyViewFarDistance);
        lastHeight_ = height;
    }
    SAVED_STATE saved(world);
    // The world camera's view and aspect with the sky's own near and far.
    if (auto* projected = dynamic_cast<CAM_PARAMS_PROJECTED*>(world)) {
        MATRIX4 projection;
        projected->GetProjection(projection);
        parameters_->scale = projected->scale;
        parameters_->aspect = projected->aspect;
    }
    parameters_->nearDistance = kNear;
    parameters_->farDistance = kFar;
    RENDER::EnableFog(0);
    RENDER::EnableZBuffer(0);
    DrawLayers(camera);
}

void VEX_SKY_SCENES_STACK::DrawLayers(const MATRIX4& camera) {
    if (IsSunMoonAligned())
        order_ = {kHoleFinder, kStars, kHaze, kSun, kUnderlay, kMoonPicture};
    else
        order_ = {kHoleFinder, kStars, kUnderlay, kHaze, kSun, kMoonPicture};
    SKY_FRAME_REPORT& report = SkyFrameReport();
    report.skyLayers = 0;
    // Here kSun serves as a position in the order: slot 4 holds the underlay when sun and moon are
    // aligned, and the sun otherwise.
    report.underlayAfterSun = order_[kSun] == kUnderlay ? 1 : 0;
    // The bodies' scenes wait for the first sky record: before it the sun
    // and moon stand at their defaults, whose eclipse would darken the day.
    const ASTROLOGY::PROTO_SKY* sky = *sky_;
    const bool placed = sky != nullptr && sky->Updated();
    for (const LAYER layer : order_) {
        SCENE* scene = layers_[layer];
        // Without a placed sky the hole finder, stars and haze are still drawn, so the report
        // counts 3 layers instead of 6.
        if (scene == nullptr || (!placed && (layer == kUnderlay || layer == kSun || layer == kMoonPicture)))
            continue;
        scene->SetCamera(camera, parameters_.Get());
        scene->Render(0);
        ++report.skyLayers;
    }
    // Asks the models themselves, whether or not their layers were drawn in this frame.
    report.sunShown = ModelShown(sunScene_.get()) ? 1 : 0;
    report.moonShown = ModelShown(moonPicture_.get()) ? 1 : 0;
}

bool VEX_SKY_SCENES_STACK::ModelShown(const SKY_MODEL_SCENE* scene) {
    return scene != nullptr && scene->Model() != nullptr && !scene->Model()->IsHidden();
}

}  // namespace SKY
