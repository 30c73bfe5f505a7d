#pragma once

// Writers of "TerrainWorld" files: the bytes of a terrain of record version
// 7, 8 or 9 with its strings put into a string pool, and the writing of a
// main file with the "Shadow.O6\TerrainWorld" beside it into the engine's
// file system. The data tool makes the game's terrains with them; tests,
// benchmarks and fuzz seeds make theirs.

#include <functional>
#include <string>
#include <vector>

#include "core/maths/matrix.h"

namespace TERRAIN_WRITER {

// Turns a string into its index in the entry's string pool (-1 for "").
using POOL = std::function<int(const std::string&)>;

struct PLACED {
    MATRIX4 matrix = MATRIX4::Identity;  // relative to the square's centre in a square
    std::string model;
    std::string controller;
    std::vector<std::string> tags;  // version 7 keeps the first one only
    int flags = 0;                  // version 9 only
    int tagIndex7 = -2;             // version 7: a raw tag index instead of tags[0] (-2: none given)
};

struct SQUARE {
    float base = 0;
    std::vector<std::string> meshes;
    std::vector<PLACED> objects;
};

struct TERRAIN {
    VECTOR3 min{0, 0, 0};
    VECTOR3 max{0, 0, 0};
    int heightsX = 0;
    int heightsY = 0;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> samples;  // heightsX x heightsY, row by row
    std::vector<SQUARE> squares;         // width x height, row by row
    std::vector<PLACED> loose;
};

// A terrain of w x h squares over the box, hx x hy samples of value sample,
// squares without meshes or objects.
TERRAIN FlatTerrain(VECTOR3 min, VECTOR3 max, int w, int h, int hx, int hy, unsigned char sample = 0);

// The file's bytes; strings go through pool.
std::string EncodeTerrain(int version, const TERRAIN& terrain, const POOL& pool);

// Writes the entry "TerrainWorld" (category TERRAIN, class TERWORLD<version>)
// of the O6 folder file at path ("!MEM\trn1\Trn.o6") and the same entry of
// the folder file "Shadow.O6" inside it, each with its own string pool.
void WriteTerrainFiles(const std::string& path, int version, const TERRAIN& main, const TERRAIN& shadow);

}  // namespace TERRAIN_WRITER
