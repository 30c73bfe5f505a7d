// "TerrainWorld" files: the three object-record versions, the square and
// loose-object layout, the shadow file and its checks, damaged files.

#include "terrain/terrain_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/runtime/exception.h"
#include "core/runtime/factory.h"
#include "scene/testing/bytes_stream.h"
#include "terrain/terrain_file_writer.h"
#include "terrain_test_support.h"
#include "testing/corruption_sweep.h"
#include "vfs/vfs.h"

namespace {

using TERRAIN_WRITER::PLACED;

// A 2 x 2 terrain over [0, 200] x [0, 100] with 4 x 2 samples.
TERRAIN_WRITER::TERRAIN Sample() {
    TERRAIN_WRITER::TERRAIN terrain = TERRAIN_WRITER::FlatTerrain({0, 0, 0}, {200, 100, 50}, 2, 2, 4, 2, 7);
    // Differs from the fill value 7, so height bytes read at a wrong offset show up. 200 also lies
    // above 127 and would turn negative if read as a signed byte.
    terrain.samples[5] = 200;
    // The last of the four squares. Each is 100 x 50 units, so its centre is at (150, 75), and the
    // base gives its height.
    terrain.squares[3].base = 12.5f;
    terrain.squares[3].meshes = {"fine.msh", "coarse.msh"};
    PLACED house;
    house.matrix.m[3][2] = 3.0f;  // at the square's centre
    house.model = "house.o6";
    house.controller = "smoke.txt";
    house.tags = {"night"};
    house.flags = 1;
    terrain.squares[3].objects.push_back(house);
    PLACED tree;
    tree.matrix.m[3][0] = 100.0f;
    tree.matrix.m[3][1] = 50.0f;
    tree.model = "tree.o6";
    // Two tags, because version 7 can store only one and the versions then differ visibly.
    tree.tags = {"winter", "summer"};
    terrain.loose.push_back(tree);
    return terrain;
}

// The terrain of an O6 file pair read through the registered factory.
std::unique_ptr<OTERRAIN> ReadPair(int version, const TERRAIN_WRITER::TERRAIN& main,
                                   const TERRAIN_WRITER::TERRAIN& shadow) {
    const std::string path = TERRAIN_TEST::FreshFolder() + "Trn.o6";
    TERRAIN_WRITER::WriteTerrainFiles(path, version, main, shadow);
    GCPTR<VFS::ISTREAM> stream = VFS::OpenInputStream((path + "\\TerrainWorld").c_str());
    // The class recorded in the file selects what the factory creates, so the version is never
    // passed to the reading side directly.
    return std::unique_ptr<OTERRAIN>(
        CORE::CreateObjectAs<OTERRAIN>(stream->GetFolderClass(), stream->GetFolderClass6(), stream));
}

// One file read from bytes with the pool the encoder filled.
void ReadBytes(const OTERRAIN::LOADTERWORLDOBJECT& reader, const std::string& bytes,
               const std::vector<std::string>& pool, OTERRAIN& into) {
    // Needs no file on disk. The reader argument alone decides which object-record version is
    // expected, and it must match the version the bytes were encoded with.
    GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(bytes, pool));
    ReadTerrainFile(*stream, reader,
                    {into.folder, into.squares, into.heights, into.min, into.max, into.heightsX,
                     into.heightsY, into.width, into.height, into.looseObjects});
}

// Writes the same description in all three versions. Two results may differ: only version 9 keeps
// the flags, and version 7 cuts the tags to one.
TEST(TerrainFileTest, EachVersionReadsSquaresObjectsAndLooseObjects) {
    for (int version : {7, 8, 9}) {
        SCOPED_TRACE(version);
        const auto terrain = ReadPair(version, Sample(), Sample());
        EXPECT_EQ(terrain->width, 2);
        EXPECT_EQ(terrain->heightsX, 4);
        EXPECT_EQ(terrain->max.x, 200.0f);
        EXPECT_EQ(terrain->heights[5], 200);
        EXPECT_EQ(terrain->shadowHeights[0], 7);
        EXPECT_NE(std::string(terrain->folder.c_str()).find("Trn.o6\\"), std::string::npos);
        EXPECT_NE(std::string(terrain->shadowFolder.c_str()).find("Shadow.O6\\"), std::string::npos);

        const OTERRAIN::SQUARE& square = terrain->squares[3];
        ASSERT_EQ(square.meshes.Count(), 2);
        EXPECT_STREQ(square.meshes[1].c_str(), "coarse.msh");
        // Column 1 and row 1 of 100 x 50 squares: 1.5 * 100 = 150 and 1.5 * 50 = 75. The height is
        // the square's base.
        EXPECT_EQ(square.matrix.m[3][0], 150.0f);
        EXPECT_EQ(square.matrix.m[3][1], 75.0f);
        EXPECT_EQ(square.matrix.m[3][2], 12.5f);
        ASSERT_EQ(square.objects.Count(), 1);
        const OTERRAIN::TW_OBJECT& house = *square.objects.First()->value;
        // Stored at (0, 0, 3) in its square: the square's centre at height 3.
        EXPECT_EQ(house.matrix.m[3][0], 150.0f);
        EXPECT_EQ(house.matrix.m[3][1], 75.0f);
        // The base of 12.5 is not added to the object's height; only x and y are moved by the
        // square's centre.
        EXPECT_EQ(house.matrix.m[3][2], 3.0f);
        EXPECT_STREQ(house.modelPath.c_str(), "house.o6");
        EXPECT_STREQ(house.controllerFile.c_str(), "smoke.txt");
        ASSERT_EQ(house.tags.Count(), 1);
        EXPECT_STREQ(house.tags[0].c_str(), "night");
        EXPECT_EQ(house.flags, version == 9 ? 1 : 0);
        // Reading creates no models; BuildObjects does that later.
        EXPECT_EQ(house.model, nullptr);

        // Loose objects keep their stored matrix; the shadow's are dropped.
        ASSERT_EQ(terrain->looseObjects.Count(), 1);
        const OTERRAIN::TW_OBJECT& tree = terrain->looseObjects[0];
        EXPECT_EQ(tree.matrix.m[3][0], 100.0f);
        // The tree has two tags, of which version 7 stored the first.
        EXPECT_EQ(tree.tags.Count(), version == 7 ? 1 : 2);
    }
}

// Sets tagIndex7 directly, which bypasses the encoder's own choice of tag. Index 0 is an ordinary
// pool index and must give one tag, so only -1 may be taken as none.
TEST(TerrainFileTest, AVersion7TagIndexOfMinusOneMeansNoTag) {
    for (int index : {-1, 0}) {
        TERRAIN_WRITER::TERRAIN terrain = TERRAIN_WRITER::FlatTerrain({0, 0, 0}, {10, 10, 10}, 1, 1, 1, 1);
        PLACED object;
        object.model = "a.o6";
        object.tagIndex7 = index;
        terrain.squares[0].objects.push_back(object);
        std::vector<std::string> pool;  // the model takes index 0, which the tag may name too
        const std::string bytes = TERRAIN_WRITER::EncodeTerrain(7, terrain, SCENE_TESTING::PoolInto(pool));
        OTERRAIN read;
        ReadBytes(OTERRAIN::LOADTERWORLDOBJECT7(), bytes, pool, read);
        EXPECT_EQ(read.squares[0].objects.First()->value->tags.Count(), index == -1 ? 0 : 1);
    }
}

// With 0 x 0 squares and no samples, the loose objects follow the header almost directly. IsEmpty
// speaks of the grid, not of the loose objects: it is true here although two were read.
TEST(TerrainFileTest, AnEmptyGridStillReadsItsLooseObjects) {
    TERRAIN_WRITER::TERRAIN terrain = TERRAIN_WRITER::FlatTerrain({0, 0, 0}, {10, 10, 10}, 0, 0, 0, 0);
    PLACED loose;
    loose.model = "rock.o6";
    // The same record twice: equal objects are kept as two, not merged.
    terrain.loose = {loose, loose};
    const auto read = ReadPair(9, terrain, terrain);
    EXPECT_EQ(read->squares.Count(), 0);
    EXPECT_EQ(read->looseObjects.Count(), 2);
    EXPECT_TRUE(read->IsEmpty());
    EXPECT_EQ(read->GetGroundHeight({5, 5, 0}), 0.0f);
}

TEST(TerrainFileTest, BoxesWithinATenthPass) {
    TERRAIN_WRITER::TERRAIN shadow = Sample();
    // 100 against 100.05 differs by 0.05, which is below the tolerance.
    shadow.max.y += 0.05f;
    EXPECT_NE(ReadPair(8, Sample(), shadow), nullptr);
}

// Each EXPECT_EXIT runs its statement in a child process, since the mismatch ends the process with
// code 3. Every shadow differs from the main terrain in one checked property only, so each message
// is reached by its own check.
TEST(TerrainFileDeathTest, AShadowThatDoesNotMatchIsFatal) {
    TERRAIN_WRITER::TERRAIN box = Sample(), heights = Sample(), squares = Sample();
    // Exactly a tenth already fails, so the tolerance excludes its limit.
    box.min.x = 0.1f;
    // 4 x 3 samples against 4 x 2, with box and squares equal.
    heights = TERRAIN_WRITER::FlatTerrain({0, 0, 0}, {200, 100, 50}, 2, 2, 4, 3);
    // 2 x 1 squares against 2 x 2, with box and samples equal.
    squares = TERRAIN_WRITER::FlatTerrain({0, 0, 0}, {200, 100, 50}, 2, 1, 4, 2);
    EXPECT_EXIT(ReadPair(9, Sample(), box), ::testing::ExitedWithCode(3),
                "Main terrain box is not equal shadow terrain box !");
    EXPECT_EXIT(ReadPair(9, Sample(), heights), ::testing::ExitedWithCode(3),
                "Main terrain heights size is not equal shadow terrain heights size !");
    EXPECT_EXIT(ReadPair(9, Sample(), squares), ::testing::ExitedWithCode(3),
                "Main terrain square size is not equal shadow terrain square size !");
}

// Covers three kinds of damage: bytes cut off at the end, an index outside the string pool, and
// single changed bytes. In each case the only error allowed is IOException.
TEST(TerrainFileTest, DamagedFilesRaiseInputErrorsNamingTheFile) {
    std::vector<std::string> pool;
    const std::string bytes = TERRAIN_WRITER::EncodeTerrain(9, Sample(), SCENE_TESTING::PoolInto(pool));
    const OTERRAIN::LOADTERWORLDOBJECT9 reader;
    TESTING::ForEachTruncation(bytes, [&](const std::string& cut, std::size_t) {
        // A fresh terrain for each cut, so nothing from an earlier partial read carries over.
        OTERRAIN terrain;
        EXPECT_THROW(ReadBytes(reader, cut, pool, terrain), CORE::IOException);
    });
    // A pool one string short: the last index read lies past it.
    std::vector<std::string> shortPool(pool.begin(), pool.end() - 1);
    OTERRAIN terrain;
    try {
        ReadBytes(reader, bytes, shortPool, terrain);
        // Reached only if the read did not throw.
        ADD_FAILURE() << "index past the pool read";
    } catch (const CORE::IOException& error) {
        EXPECT_NE(std::string(error.Message().c_str()).find("!MEM\\bytes: string index"), std::string::npos)
            << error.Message().c_str();
    }
    // Every flipped byte is read or refused with an input error.
    TESTING::ForEachFlippedByte(bytes, [&](const std::string& damaged, std::size_t) {
        OTERRAIN flipped;
        // Some flips still give a readable file, so not throwing is fine too. An exception of
        // another type is not caught here and fails the test.
        try {
            ReadBytes(reader, damaged, pool, flipped);
        } catch (const CORE::IOException&) {
        }
    });
}

TEST(TerrainFileTest, SquaresWithoutMeshesOrWithMoreThanSixAreHandled) {
    TERRAIN_WRITER::TERRAIN terrain = TERRAIN_WRITER::FlatTerrain({0, 0, 0}, {10, 10, 10}, 1, 1, 1, 1);
    std::vector<std::string> pool;
    OTERRAIN read;
    ReadBytes(OTERRAIN::LOADTERWORLDOBJECT9(),
              TERRAIN_WRITER::EncodeTerrain(9, terrain, SCENE_TESTING::PoolInto(pool)), pool, read);
    // Returns at once for a square without meshes, before a path is put together or loaded.
    read.squares[0].BuildModel(read.folder);
    EXPECT_EQ(read.squares[0].model, nullptr);

    // Six meshes use lodDistances up to index 4 in BuildModel; a seventh would need index 5. The
    // reader refuses the file, so these names are never loaded.
    terrain.squares[0].meshes = {"1", "2", "3", "4", "5", "6", "7"};
    EXPECT_THROW(
        ReadBytes(OTERRAIN::LOADTERWORLDOBJECT9(),
                  TERRAIN_WRITER::EncodeTerrain(9, terrain, SCENE_TESTING::PoolInto(pool)), pool, read),
        CORE::IOException);
}

}  // namespace
