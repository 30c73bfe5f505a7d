#pragma once

// Shared within the planes' code: the installed plane world (a neutral one
// when none is installed) and the list of the planes in the world.

#include <vector>

namespace PLANES {

class PLANE;
struct PLANE_WORLD;

PLANE_WORLD& PlaneWorld();
std::vector<PLANE*>& InWorldList();

}  // namespace PLANES
