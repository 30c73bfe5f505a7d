/*
 * Defines the sky interface's virtual destructor, its only out-of-line function.
 */
#include "world/atmosphere/world_sky.h"

WORLD_SKY::~WORLD_SKY() = default;
