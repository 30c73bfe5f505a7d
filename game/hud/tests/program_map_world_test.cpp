// The program's map world over the data's terrain 1 (light load): its size
// and region, its scenes and airfield as the map drawers see them, and the
// current definition's rules, alliances and camp colours.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "base/interfaces.h"
#include "defs/game_def.h"
#include "files/read_file_system.h"
#include "flight/testing/fake_physics_options.h"
#include "hud/hosts/program_map_world.h"
#include "hud/map_coords.h"
#include "hud/map_markers.h"
#include "mission/testing/fake_game_log_sinks.h"
#include "mission/testing/fake_pilot_records.h"
#include "mission/testing/fake_player_planes.h"
#include "prefs/game_config.h"
#include "render/frontend/render_frontend.h"
#include "render/testing/fake_renderer.h"
#include "scene/objects/scene_object.h"
#include "vfs/vfs.h"
#include "world/arena/production.h"
#include "world/grids/radar_grid.h"
#include "world/objects/interface_object.h"
#include "world/terrain_world/airfields.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_files.h"
#include "world/terrain_world/world_tables.h"
#include "world/world_queries.h"

namespace {

class ProgramMapWorldTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Factory();
        RENDER::EnumerateInterfaces();
        RENDER::Setup(RENDER_TESTING::FAKE_RENDERER_CONFIG().name, -1, nullptr, RENDER::SETTINGS());
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        // The runway's model lies in the program's folder.
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(OXLIN_RUN_FOLDER);
        VFS::FlushFolderCaches();
        TERRAIN_WORLD::LoadTerrainDescriptions();
        TERRAIN_WORLD::LoadWorld(1, 1);
        std::filesystem::current_path(previous);
        VFS::FlushFolderCaches();
    }
    static void TearDownTestSuite() {
        TERRAIN_WORLD::UnloadWorld();
        GAME::RFILE_SYSTEM::UnmountAll();
        RENDER::Shutdown();
    }
    ~ProgramMapWorldTest() override { SetCurrentGameDef(nullptr); }

    static RENDER_TESTING::FAKE_RENDERER_FACTORY& Factory() {
        static RENDER_TESTING::FAKE_RENDERER_FACTORY factory{{RENDER_TESTING::FAKE_RENDERER_CONFIG()}};
        return factory;
    }

    HUD::PROGRAM_MAP_WORLD world_;
};

TEST_F(ProgramMapWorldTest, TerrainOneIsAWholeMapOf8192UnitsWithFourDialogZoomSteps) {
    const MAPI::WORLD_CONSTANTS constants = world_.Constants();
    EXPECT_EQ(constants.worldSize2, 13);
    EXPECT_EQ(constants.terrain, 1);
    EXPECT_FLOAT_EQ(constants.regionLeft, 0.0f);
    EXPECT_FLOAT_EQ(constants.regionTop, 0.0f);
    EXPECT_FLOAT_EQ(constants.regionWidth, 1.0f);
    EXPECT_FLOAT_EQ(constants.regionHeight, 1.0f);
    float bounds[4];
    ASSERT_TRUE(world_.Bounds(bounds));
    EXPECT_FLOAT_EQ(bounds[0], -4096.0f);
    EXPECT_FLOAT_EQ(bounds[3], 4096.0f);
}

TEST_F(ProgramMapWorldTest, ScenesAndTheAirfieldFollowTheLoadedWorld) {
    const auto& loaded = TERRAIN_WORLD::WorldTables().scenes;
    const std::vector<MAPI::MAP_SCENE>& scenes = world_.Scenes();
    ASSERT_EQ(scenes.size(), loaded.size());
    ASSERT_EQ(scenes.size(), 3u);
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        EXPECT_EQ(scenes[i].number, loaded[i]->index);
        EXPECT_EQ(scenes[i].camp, loaded[i]->camp);
        EXPECT_FLOAT_EQ(scenes[i].position.x, loaded[i]->Centre().x);
        EXPECT_FLOAT_EQ(scenes[i].typeRadius, loaded[i]->Radius());
    }
    EXPECT_EQ(scenes[0].name, "Airbase");
    EXPECT_FLOAT_EQ(scenes[0].typeRadius, 1500.0f);

    const std::vector<MAPI::MAP_AIRFIELD>& airfields = world_.Airfields();
    ASSERT_EQ(airfields.size(), 1u);
    const TERRAIN_WORLD::AIRFIELD& runway = *TERRAIN_WORLD::Airfields()[0];
    EXPECT_EQ(airfields[0].number, runway.id);
    EXPECT_EQ(airfields[0].camp, runway.camp);
    EXPECT_EQ(airfields[0].scene, runway.scene->index);
    EXPECT_TRUE(airfields[0].hasRunway);
    // The runway's box: 40 wide, 1200 long whichever way it lies.
    const float dx = airfields[0].runway[1].x - airfields[0].runway[0].x;
    const float dy = airfields[0].runway[1].y - airfields[0].runway[0].y;
    EXPECT_NEAR(std::min(dx, dy), 40.0f, 0.5f);
    EXPECT_NEAR(std::max(dx, dy), 1200.0f, 0.5f);

    // A capture shows on the next answer, in the same entries.
    const MAPI::MAP_SCENE* first = scenes.data();
    const int camp = loaded[1]->camp;
    loaded[1]->camp = 3;
    EXPECT_EQ(world_.Scenes()[1].camp, 3);
    EXPECT_EQ(world_.Scenes().data(), first);
    loaded[1]->camp = camp;
}

TEST_F(ProgramMapWorldTest, TheDefinitionGivesTheRulesAndAlliancesAndThePreferencesTheColours) {
    EXPECT_EQ(world_.Rules().map, MAPI::MAP_RULES().map);  // no definition: the defaults
    EXPECT_TRUE(world_.AreSidesHostile(0, 1));
    FAKE_PHYSICS_OPTIONS physics;
    GAME::Install<PHYSICS_OPTIONS>(physics);
    auto definition = std::make_unique<GAME_DEF>();
    GAME::Remove<PHYSICS_OPTIONS>();
    definition->map = 1;
    definition->sceneDetail = 2;
    definition->radarAboveTerrainLevel = 80.0f;
    definition->camps->SetText("01-2");
    definition->camps->Parse();
    SetCurrentGameDef(std::move(definition));
    const MAPI::MAP_RULES rules = world_.Rules();
    EXPECT_EQ(rules.map, 1);
    EXPECT_EQ(rules.sceneDetail, 2);
    EXPECT_FLOAT_EQ(rules.aboveTerrainLevel, 80.0f);
    EXPECT_EQ(rules.singleColour, 0);
    EXPECT_FALSE(world_.AreSidesHostile(0, 1));
    EXPECT_TRUE(world_.AreSidesHostile(1, 2));
    // Camp 0 sees its own and its ally's radars, not its enemy's.
    EXPECT_EQ(world_.AllianceMask(0) & 0x7u, 0x3u);
    const std::int32_t colour = ActiveSideColours()[2];
    ActiveSideColours()[2] = 5;
    EXPECT_EQ(world_.CampColour(2), 5);
    ActiveSideColours()[2] = colour;
    EXPECT_EQ(world_.PaletteColour(15) >> 24, 0xFFu);
    EXPECT_FALSE(world_.SessionExists());
}

// The flight keys toggle these switches in the configuration; the map
// drawers read them only through the world's preferences.
TEST_F(ProgramMapWorldTest, TheMapSwitchesOfTheConfigurationAreThePreferences) {
    GAME_CONFIG& config = GameConfig();
    const GAME_CONFIG saved = config;
    struct CASE {
        std::int32_t ranges, links, contacts;
    };
    for (const CASE c : {CASE{0, 1, 1}, CASE{1, 0, 1}, CASE{1, 1, 0}, CASE{1, 1, 1}}) {
        config.mapRanges = c.ranges;
        config.mapLinks = c.links;
        config.mapContacts = c.contacts;
        const MAPI::MAP_PREFERENCES p = world_.Preferences();
        EXPECT_EQ(p.ranges, c.ranges != 0);
        EXPECT_EQ(p.linkLines, c.links != 0);
        EXPECT_EQ(p.airfieldLinks, c.links != 0);
        EXPECT_EQ(p.contacts, c.contacts != 0);
    }
    config = saved;
}

TEST_F(ProgramMapWorldTest, ThePlayersCampIsTheCurrentPilots) {
    EXPECT_EQ(world_.PlayerCamp(), -1);  // no pilot records
    GAME_TESTING::FAKE_PILOT_RECORDS records;
    GAME::Install<PILOT_RECORDS>(records);
    EXPECT_EQ(world_.PlayerCamp(), -1);  // no current pilot
    PILOT_CHOICE pilot;
    records.currentPilot = [&pilot] { return &pilot; };
    for (const auto& [side, camp] : {std::pair{2, 2}, std::pair{4, 4}, std::pair{5, -1}, std::pair{-1, -1}}) {
        pilot.side = side;
        EXPECT_EQ(world_.PlayerCamp(), camp) << side;
    }
    GAME::Remove<PILOT_RECORDS>();
}

// The player's object gives the map its focus and the scene panel's bearing.
TEST_F(ProgramMapWorldTest, ThePlayersPositionIsThePlayersObjects) {
    VECTOR3 at{1, 1, 1};
    EXPECT_FALSE(world_.PlayerPosition(at)) << "no player planes";
    GAME_TESTING::FAKE_PLAYER_PLANES planes;
    GAME::Install<MISSION_LOOP::PLAYER_PLANES>(planes);
    EXPECT_FALSE(world_.Focus(at)) << "no player's object";
    OBJECT* model = new OBJECT();
    model->localMatrix.m[3][0] = -2000.0f;
    model->localMatrix.m[3][1] = 350.0f;
    model->localMatrix.m[3][2] = 120.0f;
    INTERFACE_OBJECT player(model, "plane.o6", nullptr, 0, false);
    planes.player = &player;
    ASSERT_TRUE(world_.Focus(at));
    EXPECT_FLOAT_EQ(at.x, -2000.0f);
    EXPECT_FLOAT_EQ(at.y, 350.0f);
    EXPECT_FLOAT_EQ(at.z, 120.0f);
    GAME::Remove<MISSION_LOOP::PLAYER_PLANES>();
}

// An object mark's number is looked up in the program's object-type table:
// a plane's kind (0 or 1) draws it as a cross, another kind as a square, an
// unknown number as a square of no kind.
TEST_F(ProgramMapWorldTest, ObjectMarksTakeTheirKindFromTheObjectTypeTable) {
    AddObjectType("Spit", 9, 1);
    AddObjectType("Truck", 40, 5);
    MAPI::MAP_WORLD* previous = &MAPI::MAP_WORLD::Current();
    MAPI::MAP_WORLD::SetCurrent(&world_);
    struct CASE {
        int number, kind, shape;
    };
    for (const CASE c : {CASE{9, 1, 1}, CASE{40, 5, 0}, CASE{41, -1, 0}}) {
        MAPI::MARK_PLACE place;
        place.number = c.number;
        MAPI::MAP_MARKER marker;
        marker.SetFromObjectPlace(place);
        EXPECT_EQ(marker.kind, c.kind) << c.number;
        EXPECT_EQ(marker.shape, c.shape) << c.number;
    }
    MAPI::MAP_WORLD::SetCurrent(previous);
    ClearObjectTypes();
}

// The radar grid gives the range rings (ground objects' and ships') and the
// radar cover a square of the map asks about.
TEST_F(ProgramMapWorldTest, RangesAndRadarSquaresComeFromTheRadarGrid) {
    EXPECT_TRUE(world_.Ranges().empty()) << "no grid without a definition";
    EXPECT_TRUE(world_.RadarsInCell(0).empty());
    SetCurrentRadarGrid(std::make_unique<VEX_RADAR_GRID>());
    VEX_RADAR_GRID& grid = *CurrentRadarGrid();
    VEX_RADAR* site = grid.GetRadar(-2000.0f, 100.0f, 2, 12000.0f, 7, VEX_RADAR::kGround);
    VEX_RADAR* ship = grid.GetRadar(20000.0f, 20000.0f, 1, 3000.0f, -1, VEX_RADAR::kShip);
    ship->active = false;
    const std::vector<MAPI::MAP_RANGE> ranges = world_.Ranges();
    ASSERT_EQ(ranges.size(), 2u);
    const MAPI::MAP_RANGE& ground = ranges[0].source == MAPI::MAP_RANGE::SHIP ? ranges[1] : ranges[0];
    const MAPI::MAP_RANGE& sea = ranges[0].source == MAPI::MAP_RANGE::SHIP ? ranges[0] : ranges[1];
    EXPECT_EQ(ground.source, MAPI::MAP_RANGE::GROUND_OBJECT);
    EXPECT_EQ(ground.camp, 2);
    EXPECT_FLOAT_EQ(ground.position.x, -2000.0f);
    EXPECT_FLOAT_EQ(ground.range, 12000.0f);
    EXPECT_TRUE(ground.active);
    EXPECT_EQ(sea.source, MAPI::MAP_RANGE::SHIP);
    EXPECT_FALSE(sea.active);

    // The ship's own square holds it; a far square holds neither; a cell
    // outside the grid answers nothing.
    const int shipSquare = VEX_RADAR_GRID::SquareIndex(20000.0f, 20000.0f);
    const std::vector<MAPI::MAP_RADAR> radars = world_.RadarsInCell(shipSquare);
    ASSERT_EQ(radars.size(), 1u);
    EXPECT_FLOAT_EQ(radars[0].squaredRange, 3000.0f * 3000.0f);
    EXPECT_EQ(radars[0].camp, 1);
    EXPECT_FALSE(radars[0].active);
    EXPECT_TRUE(world_.RadarsInCell(VEX_RADAR_GRID::SquareIndex(-120000.0f, 120000.0f)).empty());
    EXPECT_TRUE(world_.RadarsInCell(-1).empty());
    EXPECT_TRUE(world_.RadarsInCell(VEX_RADAR_GRID::kSquares).empty());
    grid.RemoveRadar(site);
    EXPECT_EQ(world_.Ranges().size(), 1u);
    SetCurrentRadarGrid(nullptr);
}

// The grid owners: each 2048-unit cell in the colour of its nearest scene's
// camp, water and campless cells 0, following captures and colour changes.
TEST_F(ProgramMapWorldTest, TheGridOwnersFollowTheScenesCampsAndColours) {
    TERRAIN_WORLD::WORLD_TABLES& t = TERRAIN_WORLD::WorldTables();
    ASSERT_EQ(t.gridSize, 4);
    auto expected = [&t, this](std::size_t i) {
        const std::uint16_t cell = t.sceneGrid[i];
        if ((cell & TERRAIN_WORLD::kWaterBit) != 0)
            return 0;
        const int camp = t.scenes[cell & 0x7FFF]->camp;
        return camp >= 0 && camp < 5 ? world_.CampColour(camp) : 0;
    };
    const std::vector<std::uint8_t>* owners = world_.GridOwnerTable();
    ASSERT_NE(owners, nullptr);
    ASSERT_EQ(owners->size(), 16u);
    int land = 0;
    for (std::size_t i = 0; i < owners->size(); ++i) {
        EXPECT_EQ((*owners)[i], expected(i)) << i;
        land += (*owners)[i] != 0;
    }
    EXPECT_GT(land, 0);

    const std::size_t probe = static_cast<std::size_t>(TERRAIN_WORLD::SceneGridCell(-2000.0f, 0.0f));
    ASSERT_EQ(t.sceneGrid[probe] & TERRAIN_WORLD::kWaterBit, 0) << "the airbase stands on land";
    TERRAIN_WORLD::TRN_SCENE& owner = *t.scenes[t.sceneGrid[probe] & 0x7FFF];
    const int camp = owner.camp;
    const std::int32_t colour = ActiveSideColours()[3];
    owner.camp = 3;
    EXPECT_EQ((*world_.GridOwnerTable())[probe], ActiveSideColours()[3]) << "a capture";
    ActiveSideColours()[3] = 6;
    EXPECT_EQ((*world_.GridOwnerTable())[probe], 6) << "a new colour";
    owner.camp = -1;
    EXPECT_EQ((*world_.GridOwnerTable())[probe], 0) << "no camp";
    owner.camp = camp;
    ActiveSideColours()[3] = colour;
    t.sideRelation = false;
    EXPECT_EQ(world_.GridOwnerTable(), nullptr) << "sides not hostile";
    t.sideRelation = true;
}

// Where the game keeps the world, a scene's production: its camp's stores in
// reach, its own stock, how full it is and the percent its producers make.
TEST_F(ProgramMapWorldTest, AScenesProductionIsItsSummaryOfTheWorldsProduction) {
    MAPI::PRODUCTION_SUMMARY summary;
    EXPECT_FALSE(world_.FillProductionSummary(0, summary)) << "no production loaded";
    EXPECT_FALSE(world_.Scenes()[0].hasProduction);

    PRODUCTION::PRODUCTION_WORLD& production = PRODUCTION::Production();
    PRODUCTION::PRODUCTION_TABLES tables;
    tables.storages = {{0, 1000, true}, {2, 400, true}};
    tables.producers = {{0, 100, 30, 5000, true}};
    PRODUCTION::SETTINGS settings;
    settings.initialStorage = 50;
    production.Load(settings, std::move(tables), 1000);
    production.SetPercent(80);
    const int camp = world_.Scenes()[0].camp;
    PRODUCTION::MEMBER* store = production.AddMember(1, 0, -2000.0f, 0.0f, camp);
    PRODUCTION::MEMBER* fuel = production.AddMember(2, 1000, -2100.0f, 0.0f, camp);
    PRODUCTION::MEMBER* oil = production.AddMember(3, 1000, -2200.0f, 0.0f, camp);
    PRODUCTION::MEMBER* shed = production.AddMember(4, 1000, -2300.0f, 0.0f, camp);
    production.AddMember(5, 0, -1900.0f, 0.0f, camp == 0 ? 1 : 0);  // another camp's store
    production.Link();
    oil->column = 2;
    shed->column = 1;
    shed->works = false;
    PRODUCTION::PRODUCTION_SCENE* part = production.AddScene(0, -2000.0f, 0.0f, camp, 3000.0f, 1000.0f);
    part->AddMember(*store);
    production.AddScene(1, 90000.0f, 0.0f, camp, 10.0f, 10.0f);  // reaches nothing

    EXPECT_TRUE(world_.Scenes()[0].hasProduction);
    EXPECT_FALSE(world_.Scenes()[1].hasProduction);
    EXPECT_FALSE(world_.Scenes()[2].hasProduction) << "no production scene";
    ASSERT_TRUE(world_.FillProductionSummary(0, summary));
    EXPECT_EQ(summary.weights[0], store->amount + fuel->amount);
    EXPECT_EQ(summary.weights[2], oil->amount);
    EXPECT_EQ(summary.amounts[0], store->amount) << "its own stock";
    EXPECT_EQ(summary.capacity[0], store->capacity + fuel->capacity);
    EXPECT_EQ(summary.produced[0], summary.weights[0]);
    const std::int32_t levels[3] = {80, 0, 80};  // the idle producer gives none
    for (int c = 0; c < 3; ++c) EXPECT_EQ(summary.levels[c], levels[c]) << c;
    EXPECT_FALSE(world_.FillProductionSummary(1, summary));
    EXPECT_FALSE(world_.FillProductionSummary(7, summary));
    production.Unload();
    production.SetPercent(100);
    EXPECT_FALSE(world_.Scenes()[0].hasProduction);
}

}  // namespace

namespace {

// Installed as the program installs it: the grid texts follow terrain 1, and
// a reference that names no square reaches the game log as a coordinate error.
TEST_F(ProgramMapWorldTest, TheGridOfTerrainOneAndItsErrorsReachTheProgram) {
    MAPI::MAP_WORLD::SetCurrent(&world_);
    GAME_TESTING::FAKE_GAME_LOG_SINKS sinks;
    GAME::Install<GAME_LOG_SINKS>(sinks);
    EXPECT_TRUE(MapGridAssigned());
    // 2048-unit squares, four each way: the airbase at (-2000, 0) lies in
    // the third row and the second column.
    EXPECT_STREQ(MapCoordToText({-2000.0f, 0.0f, 0.0f}), " 3, B");
    TextToMapCoord("9 Z", true);
    GAME::Remove<GAME_LOG_SINKS>();
    MAPI::MAP_WORLD::SetCurrent(nullptr);
    ASSERT_EQ(sinks.window.size(), 1u);
    EXPECT_EQ(sinks.window[0].rfind("0 12 ", 0), 0u) << sinks.window[0];
}

}  // namespace
