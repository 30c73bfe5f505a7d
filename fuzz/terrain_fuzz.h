#pragma once

// What the terrain targets share: the string pool their inputs point into.

#include <string>
#include <vector>

namespace FUZZ {

// Mesh, model, controller and tag names, and one that leaves its folder.
inline std::vector<std::string> TerrainPool() {
    return {"fine.msh", "coarse.msh", "house.o6", "smoke.txt", "night", "..\\..\\x.o6"};
}

}  // namespace FUZZ
