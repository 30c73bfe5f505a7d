#include "world/atmosphere/world_weather.h"

WORLD_WEATHER::~WORLD_WEATHER() = default;
