/*
 * Defines the weather interface's virtual destructor out of line, in one translation unit.
 */
#include "world/world_weather.h"

WORLD_WEATHER::~WORLD_WEATHER() = default;
