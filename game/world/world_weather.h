#pragma once

// What the world's objects ask of the weather, which comes with its own
// module: the free-air wind (its horizontal vector and the strength that
// limits the wind bent along the ground), the wind at a point and the clock
// the wind model runs on. The shell installs it at start.

#include <cstdint>

#include "core/maths/vector.h"

struct WORLD_WEATHER {
    static constexpr const char* kInterfaceName = "WORLD_WEATHER";
    static constexpr int kInterfaceVersion = 1;
    virtual ~WORLD_WEATHER();

    // The free wind's horizontal vector (x, north).
    virtual void FreeWind(float& x, float& north) = 0;
    // The wind model's current speed, the limit of the bent surface wind.
    virtual float WindStrengthLimit() = 0;
    // The free wind at a point of the world (x, north, up).
    virtual VECTOR3 WindAt(const VECTOR3& point) = 0;
    // Advances the wind model to the mission clock (ms).
    virtual void SetWindClock(std::uint32_t clockMs) = 0;
};
