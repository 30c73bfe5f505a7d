#pragma once

// What the world's objects ask of the weather, which comes with its own
// module: the free-air wind (its horizontal vector and the strength that
// limits the wind bent along the ground), the wind at a point (bent along
// low ground), the clock the wind model runs on, whether a point is inside a
// cloud and the factor the clouds put on the view camera's range, and
// whether the clouds are drawn. The shell installs it at start.

#include <cstdint>

#include "core/maths/vector.h"

struct WORLD_WEATHER {
    static constexpr const char* kInterfaceName = "WORLD_WEATHER";
    static constexpr int kInterfaceVersion = 4;
    virtual ~WORLD_WEATHER();

    // The free wind's horizontal vector (x, north).
    virtual void FreeWind(float& x, float& north) = 0;
    // The wind model's current speed, the limit of the bent surface wind.
    virtual float WindStrengthLimit() = 0;
    // The wind at a point of the world (x, north, up): the free wind, bent
    // along the ground and slowed where the ground under it is low.
    virtual VECTOR3 WindAt(const VECTOR3& point) = 0;
    // Advances the wind model to the mission clock (ms).
    virtual void SetWindClock(std::uint32_t clockMs) = 0;
    // Whether the point (x, north, up) lies inside a cloud.
    virtual bool InClouds(const VECTOR3& point) = 0;
    // The factor on the view camera's range: 6 under open sky, less under a
    // layered deck (less still in its rain).
    virtual float ViewRangeFactor() = 0;
    // The running mission's wind replaced by the model of that name made
    // from the parameter string (none when no model has the name).
    virtual void ReplaceWind(const char* name, const char* parameters) = 0;
    // The loaded world's clouds and rain taken down and built again from
    // the current game definition (nothing without a world).
    virtual void RebuildWeather() = 0;
    // Whether the clouds are drawn: the small map's render from far above
    // hides them, so no deck covers the ground it shows.
    virtual void SetCloudsVisible(bool visible) = 0;
};

// The installed weather's wind at a point; the engine's environment wind
// while none is installed (tools and tests without a sky). The effects and
// the wind socks sample it.
VECTOR3 WeatherWindAt(const VECTOR3& point);
