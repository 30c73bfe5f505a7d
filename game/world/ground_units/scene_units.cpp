/*
 * Looks the interface up on each call, so callers see later changes.
 */
#include "world/ground_units/scene_units.h"

#include "base/interfaces.h"

SCENE_UNITS::~SCENE_UNITS() = default;

SCENE_UNITS* SceneUnits() {
    return GAME::IsInstalled<SCENE_UNITS>() ? &GAME::Use<SCENE_UNITS>() : nullptr;
}
