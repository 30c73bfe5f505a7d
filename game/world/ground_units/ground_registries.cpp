/*
 * Tests for an installed interface before using it, so callers can check a pointer.
 */
#include "world/ground_units/ground_registries.h"

#include "base/interfaces.h"

GROUND_REGISTRIES::~GROUND_REGISTRIES() = default;

GROUND_REGISTRIES* GroundRegistries() {
    return GAME::IsInstalled<GROUND_REGISTRIES>() ? &GAME::Use<GROUND_REGISTRIES>() : nullptr;
}
