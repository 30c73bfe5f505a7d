// Seeds of the terrain world tables: a small terrain with two scenes of
// different camps, a runway airfield and a few objects, and one whose
// records name indices outside their tables.

#include <cstring>

#include "seeds.h"
#include "world/grids/surface_type_map_writer.h"
#include "world/terrain_world/world_file_writer.h"

namespace SEEDS {

namespace {

using namespace TERRAIN_WORLD;

// Puts the byte count in front of the bytes as four bytes, lowest first, whatever the host's byte
// order. A table of 300 bytes starts 2C 01 00 00, and an empty one is still four zero bytes.
std::string Chunk(const std::string& bytes) {
    std::string out;
    const auto length = static_cast<std::uint32_t>(bytes.size());
    for (int i = 0; i < 4; ++i) out += static_cast<char>((length >> (8 * i)) & 0xFF);
    return out + bytes;
}

// Any nonzero badIndex gives the broken variant. Both variants have the same tables and record
// counts and differ only in four index fields.
std::string Terrain(int badIndex) {
    TERRAIN_DESCRIPTION d;
    std::strcpy(d.name, "Seed");
    d.sizeExponent = 14;
    d.airfieldScenes[0] = 1;
    SCENE_TYPE town;
    town.radius = 1500;
    town.kind = 0;
    // The airfield table below has one entry, so 0 is its only valid index and 9 lies outside it.
    town.airfieldType = badIndex != 0 ? 9 : 0;
    AIRFIELD_TYPE airfield;
    airfield.spotCount = 8;
    airfield.spotSpacing = 20;
    airfield.rowDepth = 10;
    TRN_OBJECT_TYPE runway, house;
    std::strcpy(runway.model, "runway.o6");
    runway.value = -1;
    std::strcpy(house.model, "house.o6");
    house.value = 5;
    SCENE_INSTANCE a, b;
    a.centre = {-3000, 0, 0};
    b.type = badIndex != 0 ? 7 : 0;
    b.campCode = 1;
    b.centre = {3000, 2000, 0};
    TRN_OBJECT_RECORD r1, r2, r3;
    r1.type = 0;
    r1.scene = 0;
    r1.position = a.centre;
    r2.type = 1;
    r2.scene = badIndex != 0 ? 12 : 1;
    r2.position = {3100, 2000, 0};
    // Two object types are written, so 1 is the last valid index and 40 is outside. The scene of
    // r3 keeps its default in both variants.
    r3.type = badIndex != 0 ? 40 : 1;
    r3.position = {0, 0, 0};
    SURFACE_TYPE_FILE::MAP map;
    map.width = 4;
    map.height = 4;
    map.world[0] = -8192;
    map.world[1] = 8192;
    map.world[2] = -8192;
    map.world[3] = 8192;
    // One value for each cell of the map, 4 * 4 = 16, so a change of width or height needs a
    // matching list.
    map.cells = {1, 1, 3, 3, 1, 6, 3, 3, 3, 3, 4, 4, 3, 3, 4, 4};
    map.blockRoots = {0};
    // The chunks carry a length but no tag, so only their order tells the tables apart.
    return Chunk(EncodeDescription(d)) + Chunk(EncodeTable<SCENE_TYPE>({town}, EncodeSceneType)) +
           Chunk(EncodeTable<AIRFIELD_TYPE>({airfield}, EncodeAirfieldType)) +
           Chunk(EncodeTable<TRN_OBJECT_TYPE>({runway, house}, EncodeObjectType)) +
           Chunk(EncodeTable<SCENE_INSTANCE>({a, b}, EncodeSceneInstance)) +
           Chunk(EncodeTable<TRN_OBJECT_RECORD>({r1, r2, r3}, EncodeObjectRecord)) +
           Chunk(SURFACE_TYPE_FILE::Write(map));
}

}  // namespace

void WriteWorldTableSeeds() {
    Save("world_tables", "two_scenes.bin", Terrain(0));
    Save("world_tables", "bad_indices.bin", Terrain(1));
}

}  // namespace SEEDS
