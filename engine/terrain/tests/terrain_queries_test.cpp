// Ground heights from the grid and the square models, segment hits, the
// cached queries and the models the world places on the terrain.

#include <gtest/gtest.h>

#include <string>

#include "terrain/terrain.h"
#include "terrain_test_support.h"

namespace {

using TERRAIN_TEST::FLAT;

// Fixture for the height, segment, cache and placement tests: SetUp lays out the terrain, Model
// gives one square a surface. Until a test calls Model or BuildSquaresAround, the squares have no
// model and heights come from the grid samples alone.
class TerrainQueriesTest : public ::testing::Test {
protected:
    // Two squares of 100 x 100 over [0, 200] x [0, 100]; 4 x 2 height samples.
    void SetUp() override {
        folder_ = TERRAIN_TEST::FreshFolder();
        terrain_ = TERRAIN_TEST::MakeTerrain(2, 1, 100.0f, 4, 2, folder_);
    }
    // The terrain variables outlive the fixture, so a test that sets highestGroundLevel to 0 would
    // change the answers of later tests without this reset.
    void TearDown() override { GetTerrainVariables().highestGroundLevel = 1; }

    // Gives square i the mesh made of the flats (in the square's own space).
    void Model(int i, const std::vector<FLAT>& flats, int twoSided = 0) {
        // The mesh is cached under folder_ + name while the square lists the bare name, which
        // BuildModel resolves against terrain_->folder. The mesh has to be in the cache before
        // BuildModel runs.
        const std::string name = "square" + std::to_string(i) + ".msh";
        TERRAIN_TEST::PutFlatMesh(folder_ + name, flats, twoSided);
        terrain_->squares[i].meshes.Add(name.c_str());
        terrain_->squares[i].BuildModel(terrain_->folder);
    }

    std::string folder_;
    std::unique_ptr<OTERRAIN> terrain_;
};

TEST_F(TerrainQueriesTest, GridHeightsAreBilinearAndJoinTheShadowSamples) {
    // Sample (i, j) stands at (50 i, 50 j); heights span 0..255.
    terrain_->heights[1] = 100;        // (1, 0)
    terrain_->heights[3] = 40;         // (3, 0), the last main sample of the row
    terrain_->shadowHeights[0] = 200;  // (0, 0) of the shadow: follows (3, 0)
    // Along the row y = 0 the samples read 0, 100, 0, 40, then the shadow's 200 at x = 200. So x =
    // 75 is halfway from 100 to 0 and gives 50, and x = 175 is halfway from 40 to 200 and gives
    // 120.
    EXPECT_FLOAT_EQ(terrain_->GetGroundHeight({50, 0, 0}), 100.0f);
    EXPECT_FLOAT_EQ(terrain_->GetGroundHeight({75, 0, 0}), 50.0f);
    EXPECT_FLOAT_EQ(terrain_->GetGroundHeight({150, 0, 0}), 40.0f);
    EXPECT_FLOAT_EQ(terrain_->GetGroundHeight({175, 0, 0}), 120.0f);
}

TEST_F(TerrainQueriesTest, AProbeOverAnUnbuiltSquareGivesTheGridHeightAndUp) {
    // The box is 255 high, so a sample of 51 is also a height of 51.
    for (unsigned char& sample : terrain_->heights) sample = 51;
    VECTOR3 normal{0, 0, 0};
    // The preset text shows that a grid answer leaves the part name alone, while the normal is
    // overwritten with straight up.
    CORE::STRING part = "untouched";
    EXPECT_FLOAT_EQ(terrain_->GetGroundHeightNormal({30, 30, 500}, normal, part), 51.0f);
    EXPECT_EQ(normal.z, 1.0f);
    EXPECT_STREQ(part.c_str(), "untouched");
}

TEST_F(TerrainQueriesTest, SurfacesUnderAnOverhang) {
    // Both flats cover the whole square, at heights 10 and 100, so the probe at z = 50 stands
    // between them.
    Model(0, {{0, 0, 50, 10}, {0, 0, 50, 100}});
    VECTOR3 normal;
    CORE::STRING part;
    EXPECT_FLOAT_EQ(terrain_->GetGroundHeightNormal({30, 30, 50}, normal, part), 100.0f);
    // At 1 the probe got the top surface, though it lies above the probe. At 0 the probe's own
    // height counts: from 50 it gets 10 below it, from 200 it gets 100, and from -100, under both,
    // it still gets 10.
    GetTerrainVariables().highestGroundLevel = 0;
    EXPECT_FLOAT_EQ(terrain_->GetGroundHeightNormal({30, 30, 50}, normal, part), 10.0f);
    EXPECT_NEAR(normal.z, 1.0f, 0.001f);
    EXPECT_FLOAT_EQ(terrain_->GetGroundHeightNormal({30, 30, -100}, normal, part), 10.0f);
    EXPECT_FLOAT_EQ(terrain_->GetGroundHeightNormal({30, 30, 200}, normal, part), 100.0f);
}

TEST_F(TerrainQueriesTest, ShortSegmentsAndSegmentsAboveTheBoxMiss) {
    Model(0, {{0, 0, 50, 10}});
    VECTOR3 point, normal;
    // The first segment crosses the flat at z = 10 but is only millionths of a unit long, and
    // counts as a miss. The second ends at 256, just above the box top of 255; the third runs on
    // down to 0 and hits.
    CORE::STRING part;
    EXPECT_EQ(
        terrain_->IntersectSegment({50, 50, 10.000002f}, {50.000005f, 50, 9.999998f}, point, normal, part),
        0);
    EXPECT_EQ(terrain_->IntersectSegment({50, 50, 300}, {50, 50, 256}, point, normal, part), 0);
    EXPECT_EQ(terrain_->IntersectSegment({50, 50, 300}, {50, 50, 0}, point, normal, part), 1);
    EXPECT_FLOAT_EQ(point.z, 10.0f);
}

TEST_F(TerrainQueriesTest, ASegmentOverTwoSquaresHitsNearestItsStart) {
    // Two-sided, because the segment back climbs from -10 to 10 and meets the flats from below,
    // where a face fronting up shows its back.
    Model(0, {{0, 0, 50, 4}}, 1);
    Model(1, {{0, 0, 50, -4}}, 1);
    // MakeTerrain puts the box floor at 0; lowering it takes in the flat at -4 and the segment's
    // low end.
    terrain_->min.z = -10;
    VECTOR3 point, normal;
    CORE::STRING part;
    // z falls by 1 every 8 along x: z = 4 at x = 68, z = -4 at x = 132.
    ASSERT_EQ(terrain_->IntersectSegment({20, 50, 10}, {180, 50, -10}, point, normal, part), 1);
    EXPECT_NEAR(point.x, 68.0f, 0.01f);
    ASSERT_EQ(terrain_->IntersectSegment({180, 50, -10}, {20, 50, 10}, point, normal, part), 1);
    EXPECT_NEAR(point.x, 132.0f, 0.01f);
    // This one enters the box, passing z = 255 at x = 92, but stays at 200 or higher, far above
    // both flats.
    EXPECT_EQ(terrain_->IntersectSegment({20, 50, 300}, {180, 50, 200}, point, normal, part), 0);
    EXPECT_TRUE(part.IsEmpty());
}

TEST_F(TerrainQueriesTest, ACachedQueryOffItsFaceRefillsTheCache) {
    // In world space the flats cover x from 0 to 50 at height 5 and from 50 to 100 at height 15,
    // both with y from 25 to 75.
    Model(0, {{-25, 0, 25, 5}, {25, 0, 25, 15}});  // two flats side by side
    OTERRAIN::HEIGHT_CACHE cache;
    EXPECT_FLOAT_EQ(terrain_->GetGroundHeightCached({30, 50, 0}, cache), 5.0f);
    ASSERT_NE(cache.face, nullptr);
    EXPECT_EQ(cache.model, terrain_->squares[0].model.get());
    // Points (30, 50) and (31, 51) lie in the same triangle of the first flat, so the face must
    // stay the same; (80, 50) lies on the other flat and must replace it.
    const auto* first = cache.face;
    EXPECT_FLOAT_EQ(terrain_->GetGroundHeightCached({31, 51, 0}, cache), 5.0f);
    EXPECT_EQ(cache.face, first);
    VECTOR3 normal;
    EXPECT_FLOAT_EQ(terrain_->GetGroundHeightNormalCached({80, 50, 0}, cache, normal), 15.0f);
    EXPECT_NE(cache.face, first);
    EXPECT_NEAR(normal.z, 1.0f, 0.001f);
    // Off every model: the grid, and an empty cache.
    EXPECT_FLOAT_EQ(terrain_->GetGroundHeightCached({150, 50, 0}, cache), 0.0f);
    EXPECT_EQ(cache.face, nullptr);
}

TEST_F(TerrainQueriesTest, SquaresAroundAPointAreBuiltAheadOfTime) {
    TERRAIN_TEST::PutFlatMesh(folder_ + "a.msh", {{0, 0, 50, 0}});
    TERRAIN_TEST::PutFlatMesh(folder_ + "shadow\\a.msh", {{0, 0, 50, 0}});
    for (auto* squares : {&terrain_->squares, &terrain_->shadowSquares})
        for (OTERRAIN::SQUARE& square : *squares) square.meshes.Add("a.msh");
    // Even with 0 as the second argument, square 1 is built, though it starts 90 units from the
    // point. The shadow square finds its mesh through the shadow folder, hence the second
    // PutFlatMesh.
    terrain_->BuildSquaresAround({10, 10, 0}, 0);
    EXPECT_NE(terrain_->squares[0].model, nullptr);
    EXPECT_NE(terrain_->squares[1].model, nullptr);
    EXPECT_NE(terrain_->shadowSquares[0].model, nullptr);
    EXPECT_TRUE(terrain_->activatedMain.IsEmpty());
}

TEST_F(TerrainQueriesTest, WorldObjectsArePlacedAndRemovedInsideTheBoxOnly) {
    const std::string model = TERRAIN_TEST::PutDummyModel(folder_, "crate.o6");
    MATRIX4 at = MATRIX4::Identity;
    at.m[3][0] = 150;
    at.m[3][1] = 20;
    // x = 150 with squares of 100 falls in square 1. That square's centre is also at x = 150, so a
    // localMatrix still holding 150 shows that the position is kept in terrain space, not relative
    // to the square.
    OBJECT* placed = terrain_->CreateObjectModel(model.c_str(), at);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(terrain_->squares[1].objects.Count(), 1);
    EXPECT_EQ(placed->localMatrix.m[3][0], 150.0f);
    // The box ends at x = 200, so 250 belongs to no square and nothing is placed.
    at.m[3][0] = 250;
    EXPECT_EQ(terrain_->CreateObjectModel(model.c_str(), at), nullptr);

    // Removing an object that was never placed must leave the square's list as it is.
    OBJECT stranger;
    terrain_->RemoveObjectModel(&stranger, nullptr);
    EXPECT_EQ(terrain_->squares[1].objects.Count(), 1);
    terrain_->RemoveObjectModel(placed, nullptr);
    EXPECT_EQ(terrain_->squares[1].objects.Count(), 0);
}

// With no squares and no samples there is nothing to index or interpolate: heights fall back to
// min.z, segments miss, and building around a point has to cope with an empty array.
TEST_F(TerrainQueriesTest, AnEmptyGridAnswersItsFloor) {
    auto empty = TERRAIN_TEST::MakeTerrain(0, 0, 100.0f, 0, 0, folder_);
    empty->min.z = -7;
    VECTOR3 normal, point;
    CORE::STRING part;
    EXPECT_EQ(empty->GetGroundHeight({5, 5, 0}), -7.0f);
    EXPECT_EQ(empty->GetGroundHeightNormal({5, 5, 0}, normal, part), -7.0f);
    EXPECT_EQ(empty->IntersectSegment({5, 5, 10}, {5, 5, -10}, point, normal, part), 0);
    empty->BuildSquaresAround({5, 5, 0}, 1000);
}

}  // namespace
