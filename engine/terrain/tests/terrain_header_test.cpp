// The 32-byte header of a "TerrainWorld" file is read in one piece: a file
// cut anywhere inside it names the whole header in its read error.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/runtime/exception.h"
#include "scene/testing/bytes_stream.h"
#include "terrain/terrain_file.h"

namespace {

void Put16(std::string& out, int value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void PutFloat(std::string& out, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    for (int i = 0; i < 4; ++i) out += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

// Header field by field: box min (1, 2, 3), box max (10, 20, 30), 0 x 0
// height samples, 0 x 0 squares; then the loose-object count 0.
std::string EmptyTerrain() {
    std::string out;
    for (float value : {1.0f, 2.0f, 3.0f, 10.0f, 20.0f, 30.0f}) PutFloat(out, value);
    for (int count : {0, 0, 0, 0}) Put16(out, count);
    out.append(4, '\0');
    return out;
}

void Read(const std::string& bytes, OTERRAIN& terrain) {
    GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(bytes, {}));
    ReadTerrainFile(
        *stream, OTERRAIN::LOADTERWORLDOBJECT9(),
        {terrain.folder, terrain.squares, terrain.heights, terrain.min, terrain.max, terrain.heightsX,
         terrain.heightsY, terrain.width, terrain.height, terrain.looseObjects});
}

TEST(TerrainHeaderTest, AHeaderCutAnywhereNamesItsThirtyTwoBytes) {
    const std::string whole = EmptyTerrain();
    for (std::size_t kept : {0u, 3u, 24u, 30u, 31u}) {
        SCOPED_TRACE(std::to_string(kept) + " header bytes");
        try {
            OTERRAIN terrain;
            Read(whole.substr(0, kept), terrain);
            ADD_FAILURE() << "read";
        } catch (const CORE::IOException& error) {
            const std::string expected =
                "!MEM\\bytes: cant read 32 bytes (actually can read " + std::to_string(kept) + " bytes)";
            EXPECT_NE(std::string(error.Message().c_str()).find(expected), std::string::npos)
                << error.Message().c_str();
        }
    }
}

TEST(TerrainHeaderTest, AWholeHeaderGivesTheBoxAndNoSquares) {
    OTERRAIN terrain;
    Read(EmptyTerrain(), terrain);
    EXPECT_EQ(terrain.min.x, 1.0f);
    EXPECT_EQ(terrain.min.z, 3.0f);
    EXPECT_EQ(terrain.max.y, 20.0f);
    EXPECT_EQ(terrain.width, 0);
    EXPECT_EQ(terrain.squares.Count(), 0);
}

}  // namespace
