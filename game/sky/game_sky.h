#pragma once

// The weather and the sky as the rest of the program asks for them: the
// world clock the mission keeps (WORLD_CLOCK), which also places sun, moon
// and stars and blends the light colours on each sky record; the sun and
// ambient light of the world's frame (WORLD_SKY); the current wind made
// from the game definition (WORLD_WEATHER). The shell installs all three.

#include <cstdint>
#include <memory>

#include "core/text/strings.h"
#include "mission/core/mission_world_time.h"
#include "sky/clouds/layered_clouds.h"
#include "sky/clouds/weather.h"
#include "sky/clouds/weather_controller.h"
#include "sky/proto_sky.h"
#include "sky/sky_objects.h"
#include "sky/sky_scenes_stack.h"
#include "sky/sun_moon/sun_blend_overlay.h"
#include "sky/wind.h"
#include "sky/world_time.h"
#include "world/atmosphere/world_sky.h"
#include "world/atmosphere/world_weather.h"

namespace SKY {

class GAME_WORLD_CLOCK : public WORLD_CLOCK {
public:
    // The newest clock is the program's (ProgramClock).
    GAME_WORLD_CLOCK();
    ~GAME_WORLD_CLOCK() override;
    GAME_WORLD_CLOCK(const GAME_WORLD_CLOCK&) = delete;
    GAME_WORLD_CLOCK& operator=(const GAME_WORLD_CLOCK&) = delete;
    void Init(const WORLD_CLOCK_START& start) override;
    WORLD_CLOCK_NOW Update(std::uint32_t calendarSecond) override;
    // Computes the sky for the place and time (the definition's time zone)
    // and the light colours from the sun's direction.
    void SetSky(double latitude, double longitude, const WORLD_CLOCK_NOW& now) override;

    const WORLD_TIME& Time() const { return time_; }
    // Null until the first sky record.
    const ASTROLOGY::PROTO_SKY* Sky() const { return sky_.get(); }

    const VEX_SUN& SunObject() const { return sun_; }
    const VEX_MOON& MoonObject() const { return moon_; }
    VEX_SUN& SunObject() { return sun_; }
    VEX_MOON& MoonObject() { return moon_; }
    // The sun and then the moon refreshed for a camera at the height with
    // the world camera's far distance (the horizon they are seen against);
    // later sky records keep both.
    void RefreshBodies(float cameraHeight, float farDistance);
    // The sun and moon refreshed again for the world's weather just made: a
    // sky set before it (a film's) took the reflections of a clear sky.
    void RefreshForWeather();

private:
    void Refresh();

    WORLD_TIME time_;
    int hour_ = 12;
    float cameraHeight_ = 0.0f;
    float farDistance_ = kSkyViewFarDistance;
    std::unique_ptr<ASTROLOGY::PROTO_SKY> sky_;
    VEX_SUN sun_;
    VEX_MOON moon_;
};

// The sky the clock's last sky record computed (null before the first).
const ASTROLOGY::PROTO_SKY* const* ProgramSky();
// The program's world clock (null when none exists).
GAME_WORLD_CLOCK* ProgramClock();

class GAME_WORLD_SKY : public WORLD_SKY {
public:
    // The colour variables refuse changes while a network session runs.
    GAME_WORLD_SKY();
    ~GAME_WORLD_SKY() override;
    bool Sun(SUN& sun) override;
    std::uint32_t CockpitAmbient(std::uint32_t ambient) override;
    void Tint(float rgba[4]) override;
    // The glare, the washes and the blackout over the world's picture.
    void DrawSunGlare(const MATRIX4& camera) override;
    void DrawRain(const MATRIX4& camera) override;
    // The first world made builds the weather of the current definition,
    // the last one gone takes it down.
    void WorldMade() override;
    void WorldGone() override;
    // The first world's scene gets the weather's camera-following parts.
    void SceneMade(SCENE& scene) override;
    void SceneGone(SCENE& scene) override;
    // The clouds and rain of the current definition built again while a
    // world exists, their scene parts with them.
    void RebuildWeather();
    // RebuildWeather when the definition's weather is not the one built.
    void FollowDefinition();

private:
    void AddWeatherParts(SCENE& scene);
    void RemoveWeatherParts(SCENE& scene);
    void MakeWeather();

    int worlds_ = 0;
    WEATHER_DEFINITION builtFrom_;
    SCENE* weatherScene_ = nullptr;
    std::unique_ptr<VEX_SKY_SCENES_STACK> stack_;
    std::unique_ptr<VEX_LAYERED_CLOUDS_CONTROLLER> layered_;
    std::unique_ptr<VEX_WEATHER_CONTROLLER> particles_;
    std::unique_ptr<SUN_BLEND_OVERLAY> overlay_;
};

class GAME_WORLD_WEATHER : public WORLD_WEATHER {
public:
    void FreeWind(float& x, float& north) override;
    float WindStrengthLimit() override;
    VECTOR3 WindAt(const VECTOR3& point) override;
    void SetWindClock(std::uint32_t clockMs) override;
    bool InClouds(const VECTOR3& point) override;
    // The built weather's factor; before a world is made, the one its
    // definition will give.
    float ViewRangeFactor() override;
    void ReplaceWind(const char* name, const char* parameters) override;
    // Through the newest sky of the program (nothing without one).
    void RebuildWeather() override;
    void SetCloudsVisible(bool visible) override;

    // The wind of the current definition (a calm one without).
    const WIND& Current();

private:
    std::unique_ptr<WIND> wind_;
    CORE::STRING name_, parameters_;
    std::uint32_t clock_ = 0;
};

}  // namespace SKY
