/*
 * Turns terrain descriptions into the bytes of "TerrainWorld" entries and writes them as a main
 * and shadow pair. A caller starts from a flat terrain, changes single fields and has it encoded
 * as version 7, 8 or 9. Strings are not written in place: each goes through the pool, and the
 * index it returns is stored. The order of the Put calls is the file layout, so it can change only
 * together with the reader.
 */
#include "terrain/testing/terrain_file_builder.h"

#include <cstring>

namespace TERRAIN_TESTING {

namespace {

// Copies the bit pattern instead of converting the value: 1.0f is written as the integer
// 0x3F800000.
void PutFloat(std::string& out, float value) {
    int bits;
    std::memcpy(&bits, &value, 4);
    SCENE_TESTING::PutInt32(out, bits);
}

void PutVector(std::string& out, const VECTOR3& v) {
    PutFloat(out, v.x);
    PutFloat(out, v.y);
    PutFloat(out, v.z);
}

// Version 7 stores a single tag index ahead of the controller. Versions 8 and 9 store the
// controller first and a counted tag list last, and only 9 puts the flags between them.
void PutObject(std::string& out, int version, const PLACED& object, const SCENE_TESTING::POOL& pool) {
    SCENE_TESTING::PutMatrix(out, object.matrix);
    SCENE_TESTING::PutInt32(out, 0);
    SCENE_TESTING::PutInt32(out, pool(object.model));
    if (version == 7) {
        // A tagIndex7 of -2 means "take the first tag, or -1 if there is none"; other values are
        // written as they are. Tags {"winter", "summer"} therefore keep only "winter".
        const int tag = object.tagIndex7 != -2 ? object.tagIndex7
                                               : (object.tags.empty() ? -1 : pool(object.tags.front()));
        SCENE_TESTING::PutInt32(out, tag);
        SCENE_TESTING::PutInt32(out, pool(object.controller));
        return;
    }
    SCENE_TESTING::PutInt32(out, pool(object.controller));
    if (version == 9)
        SCENE_TESTING::PutInt32(out, object.flags);
    SCENE_TESTING::PutInt16(out, static_cast<int>(object.tags.size()));
    for (const std::string& tag : object.tags) SCENE_TESTING::PutInt32(out, pool(tag));
}

}  // namespace

TERRAIN FlatTerrain(VECTOR3 min, VECTOR3 max, int w, int h, int hx, int hy, unsigned char sample) {
    TERRAIN terrain;
    terrain.min = min;
    terrain.max = max;
    terrain.width = w;
    terrain.height = h;
    terrain.heightsX = hx;
    terrain.heightsY = hy;
    // Widened before multiplying, so the product is not computed in int. 4 x 2 gives 8 samples; a
    // zero size gives none.
    terrain.samples.assign(static_cast<std::size_t>(hx) * static_cast<std::size_t>(hy), sample);
    terrain.squares.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    return terrain;
}

std::string EncodeTerrain(int version, const TERRAIN& terrain, const SCENE_TESTING::POOL& pool) {
    std::string out;
    PutVector(out, terrain.min);
    PutVector(out, terrain.max);
    SCENE_TESTING::PutInt16(out, terrain.heightsX);
    SCENE_TESTING::PutInt16(out, terrain.heightsY);
    SCENE_TESTING::PutInt16(out, terrain.width);
    SCENE_TESTING::PutInt16(out, terrain.height);
    // The bases of all squares come first, then all samples, and only then the per-square records.
    for (const SQUARE& square : terrain.squares) PutFloat(out, square.base);
    out.append(terrain.samples.begin(), terrain.samples.end());
    for (const SQUARE& square : terrain.squares) {
        // Both counts precede both lists, the mesh count in 16 bits and the object count in 32.
        SCENE_TESTING::PutInt16(out, static_cast<int>(square.meshes.size()));
        SCENE_TESTING::PutInt32(out, static_cast<int>(square.objects.size()));
        for (const std::string& mesh : square.meshes) SCENE_TESTING::PutInt32(out, pool(mesh));
        for (const PLACED& object : square.objects) PutObject(out, version, object, pool);
    }
    SCENE_TESTING::PutInt32(out, static_cast<int>(terrain.loose.size()));
    for (const PLACED& object : terrain.loose) PutObject(out, version, object, pool);
    return out;
}

void WriteTerrainFiles(const std::string& path, int version, const TERRAIN& main, const TERRAIN& shadow) {
    const std::string className = "TERWORLD" + std::to_string(version);
    SCENE_TESTING::OBJECT_FILE(path).Entry(
        "TerrainWorld", "TERRAIN", className,
        [&](const SCENE_TESTING::POOL& pool) { return EncodeTerrain(version, main, pool); });
    // The shadow entry lies below the main file's own path and carries the same class name, such
    // as TERWORLD9 for version 9.
    SCENE_TESTING::OBJECT_FILE(path + "\\Shadow.O6")
        .Entry("TerrainWorld", "TERRAIN", className,
               [&](const SCENE_TESTING::POOL& pool) { return EncodeTerrain(version, shadow, pool); });
}

}  // namespace TERRAIN_TESTING
