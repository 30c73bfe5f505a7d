/*
 * Defines the weather interface's destructor and a wind sampler that looks up the installed
 * weather on every call.
 */
#include "world/atmosphere/world_weather.h"

#include "base/interfaces.h"
#include "scene/particles/force_field.h"

WORLD_WEATHER::~WORLD_WEATHER() = default;

VECTOR3 WeatherWindAt(const VECTOR3& point) {
    if (WORLD_WEATHER* weather = GAME::Installed<WORLD_WEATHER>())
        return weather->WindAt(point);
    return EnvironmentWind();
}
