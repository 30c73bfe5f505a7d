#pragma once

// Shared within the planes' code: the installed plane world (a neutral one
// when none is installed) and the list of the planes in the world.

#include <vector>

namespace TERRAIN_WORLD {
class AIRFIELD;
}

namespace PLANES {

class PLANE;
struct PLANE_WORLD;

PLANE_WORLD& PlaneWorld();
std::vector<PLANE*>& InWorldList();
// Whether the airfield is still in the world's list (a ship's deck goes
// with its ship).
bool AirfieldExists(const TERRAIN_WORLD::AIRFIELD* airfield);

}  // namespace PLANES
