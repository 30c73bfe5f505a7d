/*
 * Turns the game definition's cloud settings into the world's weather state.
 * CurrentWeatherDefinition reads the settings, Create sets up the state from them, FollowCamera
 * refreshes the immersion as the camera moves, and Destroy clears the flags that Create checks
 * before building the same kind again. The weather, the frame report and the visibility switch are
 * function-local statics, so all callers share one of each.
 */
#include "sky/clouds/weather.h"

#include <algorithm>

#include "core/base/debug_log.h"
#include "defs/game_def.h"
#include "files/fatal_report.h"
#include "sky/clouds/weather_controller.h"

namespace SKY {

namespace {

constexpr int kNoClouds = 0, kParticleClouds = 1, kLayeredCloudType = 2;
constexpr std::int32_t kLowestDeck = 1000;
// How far above and below the deck the camera starts to feel it.
constexpr float kFringe = 110.0f, kCore = 10.0f;

}  // namespace

WEATHER_DEFINITION CurrentWeatherDefinition() {
    WEATHER_DEFINITION w;
    if (const GAME_DEF* d = CurrentGameDef()) {
        w.cloudsType = d->cloudsType;
        w.cloudsMinHeight = d->cloudsMinHeight;
        w.cloudsMaxHeight = d->cloudsMaxHeight;
        w.cloudsDensity = d->cloudsDensity;
        w.rain = d->rain;
    }
    return w;
}

// The ramp covers the 100 units between kFringe and kCore, hence the factor 0.01. For a deck from
// 2000 to 2200, immersion is 0 at 1890, 0.5 at 1940, 1 from 1990 to 2210, 0.5 at 2260 and 0 at
// 2310; aboveFactor rises from 0 to 1 over the upper ramp only.
CLOUD_IMMERSION LayeredImmersion(float z, float lower, float upper) {
    CLOUD_IMMERSION c;
    if (z <= lower - kFringe) {
        c = {0.0f, 0, 0.0f};
    } else if (z >= upper + kFringe) {
        c = {0.0f, 1, 1.0f};
    } else if (z >= lower - kCore && z <= upper + kCore) {
        c = {1.0f, 0, 0.0f};
    } else if (z > upper + kCore) {
        c.above = 1;
        c.immersion = (upper + kFringe - z) * 0.01f;
        c.aboveFactor = 1.0f - c.immersion;
    } else {
        c.immersion = (z - (lower - kFringe)) * 0.01f;
        c.above = 0;
        c.aboveFactor = 0.0f;
    }
    return c;
}

void WORLD_WEATHER_STATE::Create(const WEATHER_DEFINITION& definition) {
    int type = definition.cloudsType;
    if (type < kNoClouds || type > kLayeredCloudType) {
        // Once the end of the program, now no clouds: the definition comes from outside.
        DebugLogPrintf(nullptr, "Unknown CloudsType %d: no clouds\n", type);
        type = kNoClouds;
    }
    cloudsType_ = type;
    // Set before the branches, so that other kinds do not inherit the factor of an earlier layered
    // deck.
    viewFactor_ = 6.0f;
    if (type == kParticleClouds) {
        if (particleClouds_)
            GAME::FatalError("attempt to create multiple VEX_WEATHER_CONTROLLERs !");
        particleClouds_ = true;
        density_ = static_cast<float>(definition.cloudsDensity) * 0.01f;
        lower_ = static_cast<float>(definition.cloudsMinHeight);
        upper_ = static_cast<float>(definition.cloudsMaxHeight);
    } else if (type == kLayeredCloudType) {
        if (layeredClouds_)
            GAME::FatalError("attempt to create multiple VEX_LAYERED_CLOUDS_CONTROLLERs!");
        layeredClouds_ = true;
        // A deck defined at 800 is raised to 1000.
        lower_ = static_cast<float>(std::max(definition.cloudsMinHeight, kLowestDeck));
        upper_ = static_cast<float>(std::max(definition.cloudsMaxHeight, kLowestDeck));
        viewFactor_ = definition.rain != 0 ? 3.0f : 4.5f;
    }
    immersion_ = CLOUD_IMMERSION{};
    built_ = true;
}

void WORLD_WEATHER_STATE::Destroy() {
    SkyFrameReport() = SKY_FRAME_REPORT{};
    particleClouds_ = layeredClouds_ = false;
    // Only the pointer is dropped; the controller is not deleted here.
    particles_ = nullptr;
    cloudsType_ = kNoClouds;
    immersion_ = CLOUD_IMMERSION{};
    built_ = false;
}

int WORLD_WEATHER_STATE::IsPointInCloud(const VECTOR3& point) const {
    // Only particle clouds hold a point.
    return particleClouds_ && particles_ != nullptr ? particles_->IsPointInCloud(point) : 0;
}

// Without a deck the immersion stays as Create or Destroy left it.
void WORLD_WEATHER_STATE::FollowCamera(float height) {
    if (layeredClouds_)
        immersion_ = LayeredImmersion(height, lower_, upper_);
}

SKY_FRAME_REPORT& SkyFrameReport() {
    static SKY_FRAME_REPORT report;
    return report;
}

WORLD_WEATHER_STATE& WorldWeather() {
    static WORLD_WEATHER_STATE weather;
    return weather;
}

int& CloudsVisible() {
    static int visible = 1;
    return visible;
}

}  // namespace SKY
