/*
 * Checks the grids derived from a loaded terrain: nearest scene and water per square, territory by
 * camp, and surface types. A test first sets the surface types and rules it needs, then calls
 * Load, which writes the tables and the type map and loads the world from them. Questions are then
 * put to the world functions or to the cells directly. Type cells left unset hold type 3, which
 * counts as land.
 */
#include <gtest/gtest.h>

#include "base/events/receivers.h"
#include "files/game_texts.h"
#include "terrain_world_test_support.h"
#include "world/airfield/airfield_events.h"
#include "world/terrain_world/trn_scene.h"

namespace {

using namespace TERRAIN_WORLD_TEST;

constexpr int kTerrain = 3;

class TerrainGrids : public ::testing::Test {
protected:
    // A terrain of exponent 17 (131072 units) with the given scenes and a
    // 192 x 192 type map (cells of a third of a grid square).
    void Load(const std::vector<SCENE_INSTANCE>& scenes, int lightLoad = 1) {
        // Terrain numbers start at 1, so the description sits one place lower. The description and
        // the files must be in place before LoadWorld reads them, and types.Set has no effect on
        // the world once Bytes has been taken.
        TerrainDescriptions()[kTerrain - 1] = Description(17);
        files.Put(kTerrain, "table.gst", EncodeTable<SCENE_TYPE>({SceneType(3000, 0, -1)}, EncodeSceneType));
        files.Put(kTerrain, "table.gsi", EncodeTable<SCENE_INSTANCE>(scenes, EncodeSceneInstance));
        files.Put(kTerrain, "TypeMap.sft", types.Bytes());
        LoadWorld(kTerrain, lightLoad);
    }
    std::uint16_t CellAt(float x, float y) {
        // Needs a loaded world: without one SceneGridCell gives -1, which is no valid index.
        return WorldTables().sceneGrid[static_cast<std::size_t>(SceneGridCell(x, y))];
    }

    FILES files;
    TYPE_GRID types{192, 65536.0f, 3};
};

TEST_F(TerrainGrids, ExponentSeventeenGivesSixtyFourSquaresOf2048Units) {
    Load({Scene(0, 0, {0, 0, 0})});
    EXPECT_EQ(WorldTables().gridSize, 64);
    EXPECT_EQ(WorldTables().sceneGrid.size(), 64u * 64u);
    const VECTOR3 first = SceneGridCentre(0, 0);
    EXPECT_FLOAT_EQ(first.x, -65536.0f + 1024.0f);
    EXPECT_FLOAT_EQ(first.y, 65536.0f - 1024.0f);
    struct CASE {
        float x, y;
        int cell;
    } cases[] = {
        {-65536.0f, 65535.0f, 0},            // the top-left corner
        {-63489.0f, 65535.0f, 0},            // still the first square
        {-63488.0f, 65535.0f, 1},            // the next one
        {65535.0f, -65535.0f, 64 * 64 - 1},  // the bottom-right corner
        {65536.0f + 10.0f, 65535.0f, 0},     // past the east edge: wraps to column 0
    };
    // Columns count from the west and rows from the north, so y = 65535 is row 0. x = -63489 is
    // 2047 units from the west edge, still column 0, and one unit more makes column 1.
    for (const CASE& c : cases) EXPECT_EQ(SceneGridCell(c.x, c.y), c.cell) << c.x << ", " << c.y;
}

TEST_F(TerrainGrids, AtEqualDistanceTheLowerSceneIndexWins) {
    const VECTOR3 c = SceneGridCentre(10, 10);
    Load({Scene(0, 0, {c.x + 5000, c.y, 0}), Scene(0, 0, {c.x + 100, c.y, 0}),
          Scene(0, 0, {c.x - 100, c.y, 0})});
    // The low 15 bits of a cell hold the scene index, the water bit lies outside them. Scenes 1
    // and 2 are both 100 units away, and scene 0 loses because it is farther off.
    EXPECT_EQ(CellAt(c.x, c.y) & 0x7FFF, 1);
}

TEST_F(TerrainGrids, ASquareIsWaterWithFourOfItsFiveProbesOnWater) {
    const VECTOR3 four = SceneGridCentre(5, 5);
    const VECTOR3 three = SceneGridCentre(5, 7);
    // A type cell is about 682.67 units wide, so these probes fall in the middle cell of the
    // square and its four direct neighbours.
    const VECTOR3 offsets[] = {{0, 0, 0}, {682, 0, 0}, {-682, 0, 0}, {0, 682, 0}, {0, -682, 0}};
    // Types 1 and 6 are mixed here, because both have to count as water.
    for (int i = 0; i < 4; ++i) types.Set(four.x + offsets[i].x, four.y + offsets[i].y, i % 2 == 0 ? 1 : 6);
    for (int i = 0; i < 3; ++i) types.Set(three.x + offsets[i].x, three.y + offsets[i].y, 1);
    Load({Scene(0, 0, {0, 0, 0})});
    EXPECT_NE(CellAt(four.x, four.y) & kWaterBit, 0);
    EXPECT_EQ(CellAt(three.x, three.y) & kWaterBit, 0);
}

TEST_F(TerrainGrids, TerritoryFollowsTheNearestSceneAndLeavesWaterOut) {
    const VECTOR3 sea = SceneGridCentre(0, 0);
    // A square spans three by three type cells, and all nine are made water.
    for (float dx : {-682.0f, 0.0f, 682.0f})
        for (float dy : {-682.0f, 0.0f, 682.0f}) types.Set(sea.x + dx, sea.y + dy, 1);
    // Camps in scene records pass through this table, so the entry is set before Load.
    WorldRules().campTranslation[2] = 2;
    Load({Scene(0, 0, {-30000, 0, 0}), Scene(0, 2, {30000, 0, 0})});
    EXPECT_EQ(GetTerritoryCampAt({-20000, 100, 0}), 0);
    EXPECT_EQ(GetTerritoryCampAt({20000, 100, 0}), 2);
    EXPECT_EQ(GetTerritoryCampAt(sea), -1);
    // A change of camp drops the grid (the next question rebuilds it) and
    // is told once; the same camp again changes nothing.
    struct CAPTURED : GAME::RECEIVER<UI::EVENT_LOBBY_CAPTURE_SCENE> {
        void Receive(UI::EVENT_LOBBY_CAPTURE_SCENE& event) override {
            told.push_back({event.scene, event.camp});
        }
        std::vector<std::pair<int, int>> told;
    } captured;
    WorldTables().scenes[1]->SetCamp(1);
    WorldTables().scenes[1]->SetCamp(1);
    EXPECT_EQ(captured.told, (std::vector<std::pair<int, int>>{{WorldTables().scenes[1]->index, 1}}));
    EXPECT_TRUE(WorldTables().territoryGrid.empty());
    EXPECT_EQ(GetTerritoryCampAt({20000, 100, 0}), 1);
}

TEST_F(TerrainGrids, WithoutSideRelationsNoPlaceHasATerritory) {
    WorldRules().allianceFlag = 1;
    // The place is on land beside a scene, so the flag alone must account for the missing
    // territory.
    Load({Scene(0, 0, {0, 0, 0})});
    EXPECT_EQ(GetTerritoryCampAt({100, 100, 0}), -1);
}

TEST_F(TerrainGrids, PositionsBeyondTheTypeMapWrapAround) {
    const float width = 2 * 65536.0f;
    // A quarter of the width is exactly 48 type cells, and the extra 10 units keep the point off
    // the cell border. The later positions lie one full map width to the east and to the west of
    // it.
    types.Set(-65536.0f + width / 4 + 10, 0, 9);
    Load({Scene(0, 0, {0, 0, 0})});
    EXPECT_EQ(GetSurfaceTypeAt({-65536.0f + width / 4 + 10, 0, 0}), 9);
    EXPECT_EQ(GetSurfaceTypeAt({65536.0f + width / 4 + 10, 0, 0}), 9);
    EXPECT_EQ(GetSurfaceTypeAt({-65536.0f - 3 * width / 4 + 10, 0, 0}), 9);
    EXPECT_EQ(GetSurfaceTypeAt({0, 0, 0}), 3);
}

TEST_F(TerrainGrids, SurfaceTypeNamesAreGameTextsOrNumbers) {
    EXPECT_EQ(GetSurfaceTypeName(5), GAME::GameText(186));
    EXPECT_EQ(GetSurfaceTypeName(1), GetSurfaceTypeName(6));
    // Types without a name, negative ones included, come out as their decimal number.
    EXPECT_EQ(GetSurfaceTypeName(99), "99");
    EXPECT_EQ(GetSurfaceTypeName(-1), "-1");
}

TEST_F(TerrainGrids, NothingLoadedAnswersNothing) {
    // The fixture loads nothing by itself, so each question must give its empty answer: type 0,
    // camp -1, cell -1 or a null scene.
    EXPECT_FALSE(WorldLoaded());
    EXPECT_EQ(GetSurfaceTypeAt({0, 0, 0}), 0);
    EXPECT_EQ(GetTerritoryCampAt({0, 0, 0}), -1);
    EXPECT_EQ(SceneGridCell(0, 0), -1);
    EXPECT_EQ(FindNearestScene({0, 0, 0}, -1), nullptr);
}

TEST_F(TerrainGrids, NearestSceneOfTypeGoesByTheRecordsType) {
    Load({Scene(0, 0, {0, 0, 0}), Scene(1, 0, {5000, 0, 0}), Scene(1, 1, {9000, 0, 0})});
    // A camp of -1 accepts every camp, so the scene 1000 units away wins over the one at 3000.
    // Asking for the camp of scene 1 rules the nearer one out.
    const TRN_SCENE* any = FindNearestSceneOfType({8000, 0, 0}, 1, -1);
    ASSERT_NE(any, nullptr);
    EXPECT_EQ(any->index, 2);
    const TRN_SCENE* own = FindNearestSceneOfType({8000, 0, 0}, 1, WorldTables().scenes[1]->camp);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->index, 1);
    EXPECT_EQ(FindNearestSceneOfType({0, 0, 0}, 2, -1), nullptr);
}

}  // namespace
