#pragma once

// The world's weather from its game definition: at most one kind of clouds
// ("CloudsType" 0 none, 1 particle clouds, 2 a layered deck), the view
// distance factor the view camera scales its range by, whether a point is
// inside a cloud, and how deep the camera is in a layered deck.

#include <cstdint>

#include "core/maths/vector.h"

namespace SKY {

class VEX_WEATHER_CONTROLLER;

struct WEATHER_DEFINITION {
    std::int32_t cloudsType = 0;
    std::int32_t cloudsMinHeight = 0, cloudsMaxHeight = 0;
    std::int32_t cloudsDensity = 0;
    std::int32_t rain = 0;
};

// The current game definition's weather (none without one).
WEATHER_DEFINITION CurrentWeatherDefinition();

// How deep a camera at height z is in the deck between lower and upper.
struct CLOUD_IMMERSION {
    float immersion = 0.0f;  // 0 outside, 1 inside
    int above = 1;           // above the deck
    float aboveFactor = 1.0f;
};
CLOUD_IMMERSION LayeredImmersion(float z, float lower, float upper);

class WORLD_WEATHER_STATE {
public:
    // Builds the weather of the definition. A second build of particle or
    // layered clouds without a destruction between is fatal; a cloud type
    // beyond the three means no clouds, with a log line.
    void Create(const WEATHER_DEFINITION& definition);
    void Destroy();

    bool Built() const { return built_; }
    int CloudsType() const { return cloudsType_; }
    float ViewDistanceFactor() const { return viewFactor_; }
    float LowerHeight() const { return lower_; }
    float UpperHeight() const { return upper_; }
    float Density() const { return density_; }
    // 1 when the point is inside a particle cloud; always 0 without them.
    int IsPointInCloud(const VECTOR3& point) const;

    // The particle clouds' controller that answers the inside question (null: none).
    void SetParticleClouds(const VEX_WEATHER_CONTROLLER* controller) { particles_ = controller; }
    const VEX_WEATHER_CONTROLLER* ParticleClouds() const { return particles_; }

    // Follows the camera's height through a layered deck.
    void FollowCamera(float height);
    const CLOUD_IMMERSION& Immersion() const { return immersion_; }

private:
    bool built_ = false;
    bool particleClouds_ = false, layeredClouds_ = false;
    int cloudsType_ = 0;
    float viewFactor_ = 6.0f;
    float lower_ = 0.0f, upper_ = 0.0f, density_ = 0.0f;
    CLOUD_IMMERSION immersion_;
    const VEX_WEATHER_CONTROLLER* particles_ = nullptr;
};

// The program's one weather.
WORLD_WEATHER_STATE& WorldWeather();

// Whether the clouds are drawn (1, the start value): 0 takes the layered
// deck out of the scene and draws no particle cloud. The small map's render
// from far above clears it, so no deck hides the ground, and sets it again;
// a flight's first world (GAME_WORLD_SKY::WorldMade) sets it too.
int& CloudsVisible();

// What the sky's parts drew in the last frame (for the state probe).
struct SKY_FRAME_REPORT {
    int starsDrawn = 0;
    int layersShown = 0;       // bit per CLOUD_LAYER in the scene: 1 Up, 2 Down, 4 Side
    int cloudsShown = 0;       // particle clouds in shown cells
    int cloudsDrawn = 0;       // particle cloud layers drawn in the frame before
    int hazeDrawn = 0;         // the horizon haze's band drawn (0 or 1)
    int hazeTextures = 0;      // haze textures made so far (one a change of the sun)
    float glare = 0.0f;        // the sun glare's strength over the picture
    int skyLayers = 0;         // the sky stack's scenes drawn (0..6)
    int sunShown = 0;          // the sun's disc drawn (0 or 1)
    int moonShown = 0;         // the moon's picture drawn (0 or 1)
    int moonPhase = -1;        // the moon picture's phase index (-1: none yet)
    int underlayAfterSun = 0;  // sun and moon aligned: the underlay came after the sun
};
SKY_FRAME_REPORT& SkyFrameReport();

}  // namespace SKY
