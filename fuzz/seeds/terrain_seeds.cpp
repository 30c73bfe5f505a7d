// Seeds of the terrain targets: terrain files of each record version written
// by the terrain file builder, and binary parameter lists.

#include <string>
#include <vector>

#include "scene/testing/bytes_stream.h"
#include "seeds.h"
#include "terrain/testing/terrain_file_builder.h"
#include "terrain_fuzz.h"

namespace SEEDS {

namespace {

// A 2 x 1 terrain with meshes, a tagged object and a loose one, whose names
// come from the targets' pool.
TERRAIN_TESTING::TERRAIN Terrain() {
    TERRAIN_TESTING::TERRAIN terrain = TERRAIN_TESTING::FlatTerrain({0, 0, 0}, {200, 100, 50}, 2, 1, 3, 2, 9);
    terrain.squares[0].meshes = {"fine.msh", "coarse.msh"};
    TERRAIN_TESTING::PLACED house;
    house.model = "house.o6";
    house.controller = "smoke.txt";
    house.tags = {"night"};
    house.flags = 1;
    terrain.squares[1].objects = {house, house};
    terrain.loose = {house};
    return terrain;
}

std::string Int32(int value) {
    std::string out;
    for (int i = 0; i < 4; ++i) out += static_cast<char>((static_cast<unsigned>(value) >> (8 * i)) & 0xFF);
    return out;
}

}  // namespace

void WriteTerrainSeeds() {
    std::vector<std::string> pool = FUZZ::TerrainPool();
    const auto names = SCENE_TESTING::PoolInto(pool);
    for (int version : {7, 8, 9}) {
        const char pick = static_cast<char>(version - 7);
        Save("terrain_file", "v" + std::to_string(version),
             pick + TERRAIN_TESTING::EncodeTerrain(version, Terrain(), names));
        Save("terrain_file", "v" + std::to_string(version) + "_empty",
             pick + TERRAIN_TESTING::EncodeTerrain(
                        version, TERRAIN_TESTING::FlatTerrain({0, 0, 0}, {1, 1, 1}, 0, 0, 0, 0), names));
    }
    Save("terrain_farsh", "named", Int32(2) + Int32(0x40400000) + Int32(7));
    Save("terrain_farsh", "empty_name", Int32(-1) + Int32(0) + Int32(-1));
}

}  // namespace SEEDS
