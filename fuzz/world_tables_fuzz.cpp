// Terrain world tables: a description, the five tables and a type map, each
// a little-endian 32-bit length and its bytes, loaded as terrain 1 (counts
// against sizes, indices against tables), then a light load and the
// position queries over and beyond the terrain (a read out of range or a
// hang is a finding).

#include <map>
#include <string>
#include <vector>

#include "fuzz_engine.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_files.h"
#include "world/terrain_world/world_tables.h"

namespace {

const char* const kFiles[] = {"TrnDescr.dat", "table.gst", "table.gat",  "table.got",
                              "table.gsi",    "table.goi", "TypeMap.sft"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace TERRAIN_WORLD;
    std::map<std::string, std::vector<std::uint8_t>> files;
    std::size_t at = 0;
    for (const char* name : kFiles) {
        if (size - at < 4)
            break;
        std::size_t length =
            static_cast<std::size_t>(data[at]) | (static_cast<std::size_t>(data[at + 1]) << 8) |
            (static_cast<std::size_t>(data[at + 2]) << 16) | (static_cast<std::size_t>(data[at + 3]) << 24);
        at += 4;
        if (length > size - at)
            length = size - at;
        files[TerrainFilePath(1, name)].assign(data + at, data + at + length);
        at += length;
    }
    WorldFileSource() = [&files](const std::string& path, std::vector<std::uint8_t>& bytes) {
        auto it = files.find(path);
        if (it == files.end())
            return false;
        bytes = it->second;
        return true;
    };
    LoadTerrainDescriptions();
    CountGroundObjects(1);
    GetTerrainCampMask(1);
    GetTerrainAirfieldSceneCount(1);
    // The scene grid costs squares x scenes: worlds beyond 2^18 units (a
    // 128 x 128 grid) are left out so that one input stays quick.
    if (FindTerrainDescription(1)->sizeExponent > 18) {
        WorldFileSource() = nullptr;
        return 0;
    }
    try {
        LoadWorld(1, 1);
    } catch (const WORLD_FILE_ERROR&) {
        // A refused world is the reader's answer to a damaged file.
        WorldFileSource() = nullptr;
        return 0;
    }
    const float half = WorldTables().sizeExponent > 0 && WorldTables().sizeExponent < 30
                           ? static_cast<float>(1 << (WorldTables().sizeExponent - 1))
                           : 65536.0f;
    for (int i = -6; i <= 6; ++i) {
        for (int j = -6; j <= 6; ++j) {
            const VECTOR3 p{half * static_cast<float>(i) / 4.0f, half * static_cast<float>(j) / 4.0f, 0};
            GetSurfaceTypeAt(p);
            GetTerritoryCampAt(p);
            FindSceneContaining(p);
            FindNearestScene(p, -1);
        }
    }
    GetSurfaceTypeAt({1e30f, -1e30f, 0});
    GetTerritoryCampAt({1e30f, -1e30f, 0});
    UnloadWorld();
    WorldFileSource() = nullptr;
    return 0;
}
