/*
 * Gives the abstract interface its one out-of-line member, a defaulted destructor.
 */
#include "world/terrain_worlds.h"

TERRAIN_WORLDS::~TERRAIN_WORLDS() = default;
