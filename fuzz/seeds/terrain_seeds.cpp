// Seeds of the terrain targets: terrain files of each record version written
// by the terrain file builder, binary parameter lists, and mesh records of a
// closed cube for the shadow and cutting target.

#include <string>
#include <vector>

#include "scene/testing/bytes_stream.h"
#include "scene/testing/mesh_record_builder.h"
#include "scene_fuzz.h"
#include "seeds.h"
#include "terrain/terrain_file_writer.h"
#include "terrain_fuzz.h"

namespace SEEDS {

namespace {

// A 2 x 1 terrain with meshes, a tagged object and a loose one, whose names
// come from the targets' pool.
TERRAIN_WRITER::TERRAIN Terrain() {
    TERRAIN_WRITER::TERRAIN terrain = TERRAIN_WRITER::FlatTerrain({0, 0, 0}, {200, 100, 50}, 2, 1, 3, 2, 9);
    terrain.squares[0].meshes = {"fine.msh", "coarse.msh"};
    TERRAIN_WRITER::PLACED house;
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

// A closed cube of 8 shared corners and 12 outward triangles, and an open
// triangle, as one mesh record.
SCENE_TESTING::MESH_RECORD ShadowMesh(int generation) {
    SCENE_TESTING::MESH_RECORD mesh;
    mesh.generation = generation;
    mesh.boxMin = VECTOR3{-1, -1, -1};
    mesh.boxMax = VECTOR3{1, 1, 1};
    mesh.radius = 1.8f;
    SCENE_TESTING::MESH_GROUP cube = SCENE_TESTING::TriangleGroup('a');
    cube.positions.clear();
    for (int i = 0; i < 8; ++i)
        cube.positions.push_back({(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f});
    cube.triangles = {{0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}, {0, 1, 5}, {0, 5, 4},
                      {2, 6, 7}, {2, 7, 3}, {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}};
    mesh.groups = {cube, SCENE_TESTING::TriangleGroup('b', false, 0.5f)};
    return mesh;
}

}  // namespace

void WriteTerrainSeeds() {
    std::vector<std::string> pool = FUZZ::TerrainPool();
    const auto names = SCENE_TESTING::PoolInto(pool);
    for (int version : {7, 8, 9}) {
        const char pick = static_cast<char>(version - 7);
        Save("terrain_file", "v" + std::to_string(version),
             pick + TERRAIN_WRITER::EncodeTerrain(version, Terrain(), names));
        Save("terrain_file", "v" + std::to_string(version) + "_empty",
             pick + TERRAIN_WRITER::EncodeTerrain(
                        version, TERRAIN_WRITER::FlatTerrain({0, 0, 0}, {1, 1, 1}, 0, 0, 0, 0), names));
    }
    Save("scene_farsh", "named", Int32(2) + Int32(0x40400000) + Int32(7));
    Save("scene_farsh", "empty_name", Int32(-1) + Int32(0) + Int32(-1));
    std::vector<std::string> recordPool = FUZZ::RecordPool();
    const auto records = SCENE_TESTING::PoolInto(recordPool);
    for (int generation = 10; generation <= 13; ++generation) {
        const char pick = static_cast<char>((generation - 9) | (generation << 4));
        Save("worldfx_shadow_mesh", "cube" + std::to_string(generation),
             pick + SCENE_TESTING::EncodeMesh(ShadowMesh(generation), records));
    }
}

}  // namespace SEEDS
