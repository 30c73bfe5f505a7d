#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/events/game_clock.h"
#include "base/events/time_events.h"
#include "built_data_support.h"
#include "console/language/console_registry.h"
#include "core/base/byte_order.h"
#include "defs/game_def.h"
#include "defs/mission_extra_params.h"
#include "defs/testing/fake_game_definitions.h"
#include "defs/tests/game_def_test_support.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "render/device/geometry_backlog.h"
#include "render/frontend/render_frontend.h"
#include "render/shaders/standard_material.h"
#include "render/testing/fake_renderer.h"
#include "render/textures/texture_animation.h"
#include "scene/meshes/mesh.h"
#include "scene/objects/scene_object.h"
#include "scene/records/corpus_loader.h"
#include "scene/view/world.h"
#include "terrain/terrain_file_writer.h"
#include "terrain_world_test_support.h"
#include "vfs/vfs.h"
#include "world/airfield/camp_status.h"
#include "world/arena/arena_tables.h"
#include "world/arena/production.h"
#include "world/arena/production_tables_writer.h"
#include "world/grids/radar_grid.h"
#include "world/terrain_world/airfield_world.h"
#include "world/terrain_world/ground_object.h"
#include "world/terrain_world/terrain_world_services.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/trn_world.h"
#include "worldfx/stencil_shadows.h"

namespace {

using namespace TERRAIN_WORLD_TEST;

constexpr int kTerrain = 7;

std::string Value(const char* name) {
    CONSOLE::REGISTER_VARIABLE* variable = CONSOLE::FindVariable(name);
    return variable != nullptr ? variable->GetValue().c_str() : "(none)";
}

class TerrainLoading : public ::testing::Test {
protected:
    void SetUp() override {
        TerrainDescriptions()[kTerrain - 1] = Description(13, 120.0f);
        files.Put(kTerrain, "table.gst",
                  EncodeTable<SCENE_TYPE>({SceneType(2000, 0, 0), SceneType(1000, 2, -1)}, EncodeSceneType));
        AIRFIELD_TYPE airfield;
        airfield.spotCount = 8;
        airfield.spotSpacing = 20;
        airfield.rowDepth = 10;
        files.Put(kTerrain, "table.gat", EncodeTable<AIRFIELD_TYPE>({airfield}, EncodeAirfieldType));
        files.Put(kTerrain, "table.got",
                  EncodeTable<TRN_OBJECT_TYPE>({ObjectType("runway.o6", -1), ObjectType("house.o6", 10)},
                                               EncodeObjectType));
        files.Put(kTerrain, "table.gsi",
                  EncodeTable<SCENE_INSTANCE>({Scene(0, 0, {-1000, 0, 0}), Scene(1, 1, {1500, 1500, 0}),
                                               Scene(9, 0, {0, 0, 0})},  // names no scene type
                                              EncodeSceneInstance));
        files.Put(kTerrain, "table.goi",
                  EncodeTable<TRN_OBJECT_RECORD>({Placed(0, 0, {-1000, 0, 0}), Placed(1, 0, {-900, 100, 0}),
                                                  Placed(1, 1, {1500, 1400, 0}), Placed(5, 0, {0, 0, 0}),
                                                  Placed(1, 40, {0, 0, 0})},  // out-of-table type and scene
                                                 EncodeObjectRecord));
        RunwayExtents() = [](const char*, float& width, float& length) {
            width = 40;
            length = 600;
            return true;
        };
        TerrainWorldFolder() = "!MEM\\terrain_loading\\";
        const TERRAIN_WRITER::TERRAIN flat =
            TERRAIN_WRITER::FlatTerrain({-4096, -4096, 0}, {4096, 4096, 255}, 2, 2, 3, 3, 10);
        TERRAIN_WRITER::WriteTerrainFiles("!MEM\\terrain_loading\\" + TerrainFilePath(kTerrain, "Trn.o6"), 9,
                                          flat, flat);
    }
    void TearDown() override {
        UnloadWorld();
        TerrainWorldFolder().clear();
    }

    FILES files;
};

// The server's scene states that came before the load (bits 0-2 the camp,
// the signed byte >> 3 the server state) give the scenes their camps when
// they are made: the airbase's airfield and the territory follow. A film's
// full load leaves states that come later waiting; the next mission's takes them.
TEST_F(TerrainLoading, PendingSceneStatesGiveTheLoadedScenesTheirCamps) {
    const std::uint8_t before[] = {3 | 2 << 3, 4 | 0xF0, 1};
    SetPendingSceneStates(before, 3);
    LoadWorld(kTerrain, 1);
    ASSERT_EQ(WorldTables().scenes.size(), 3u);
    const int camps[] = {3, 4, 1}, states[] = {2, -2, 0};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(WorldTables().scenes[i]->camp, camps[i]) << i;
        EXPECT_EQ(WorldTables().scenes[i]->serverState, states[i]) << i;
    }
    ASSERT_EQ(Airfields().size(), 1u);
    EXPECT_EQ(Airfields()[0]->camp, 3);
    EXPECT_EQ(GetTerritoryCampAt({-1000, 0, 0}), 3);
    EXPECT_TRUE(WorldTables().pendingSceneStates.empty());

    const std::uint8_t later[] = {2};
    SetPendingSceneStates(later, 1);
    const FILM_WORLD_RULES film;
    SetFilmWorldRules(&film);
    LoadWorld(kTerrain, 0);
    SetFilmWorldRules(nullptr);
    EXPECT_EQ(WorldTables().scenes[0]->camp, 3) << "the film's world";
    EXPECT_EQ(WorldTables().pendingSceneStates.size(), 1u);
    ApplyPendingSceneStates();
    EXPECT_EQ(WorldTables().scenes[0]->camp, 2);
    EXPECT_EQ(Airfields()[0]->camp, 2);
    EXPECT_EQ(GetTerritoryCampAt({-1000, 0, 0}), 2);
    SetPendingSceneStates(nullptr, 0);
}

TEST_F(TerrainLoading, AFullLoadMakesTheWorldWithItsSettings) {
    WorldRules().terrainDetails = 5;
    WorldRules().terrainDetailsMaximum = 10;
    LoadWorld(kTerrain, 0);
    ASSERT_NE(TRN_WORLD::Current(), nullptr);
    ASSERT_NE(TRN_WORLD::Current()->Terrain(), nullptr);
    EXPECT_TRUE(WorldTables().worldCreated);
    EXPECT_EQ(Value("oterrain_lodvd1"), "90000");
    EXPECT_EQ(Value("oterrain_lodvd3"), "108000");
    EXPECT_EQ(Value("oterrain_lodvd5"), "126000");
    EXPECT_FLOAT_EQ(GetStencilShadowsVariables().maxHeight, 920.0f);
    EXPECT_FLOAT_EQ(GetStencilShadowsVariables().volumeLen, 800.0f);
    EXPECT_EQ(Value("fog_mindist"), "0");  // registered with the fog controller
    EXPECT_EQ(WorldTables().scenes.size(), 3u);
    EXPECT_EQ(Airfields().size(), 1u);
    EXPECT_EQ(WorldTables().groundObjectsCounted, 2);

    UnloadWorld();
    EXPECT_EQ(WORLD::GetCurrent(), nullptr);
    EXPECT_EQ(CONSOLE::FindVariable("fog"), nullptr);
    EXPECT_TRUE(Airfields().empty());
    EXPECT_FALSE(WorldLoaded());
}

// The loader's rules from the game definitions: the overcast sky is the
// third cloud type; camp codes beyond the definition's eight camps keep
// their own translation.
TEST_F(TerrainLoading, TheRulesComeFromTheGameDefinition) {
    GAME_TESTING::FAKE_GAME_DEFINITIONS definitions;
    definitions.hasGameDefinition = [] { return true; };
    definitions.allianceFlag = [] { return 1; };
    definitions.rain = [] { return true; };
    definitions.campTranslation = [](int camp) { return camp == 2 ? 0 : camp == 0 ? 2 : camp; };
    definitions.buildingsScore = [] { return 40; };
    const int tenth = WorldRules().campTranslation[10];
    struct CASE {
        int cloudsType;
        bool overcast;
    };
    for (const CASE c : {CASE{1, false}, CASE{2, true}, CASE{3, false}}) {
        definitions.cloudsType = [&c] { return c.cloudsType; };
        FillWorldRules(definitions);
        const WORLD_RULES& rules = WorldRules();
        EXPECT_EQ(rules.overcast, c.overcast) << c.cloudsType;
        EXPECT_TRUE(rules.hasGameDefinition);
        EXPECT_EQ(rules.allianceFlag, 1);
        EXPECT_TRUE(rules.rain);
        EXPECT_EQ(rules.campTranslation[0], 2);
        EXPECT_EQ(rules.campTranslation[2], 0);
        EXPECT_EQ(rules.campTranslation[4], 4);
        EXPECT_EQ(rules.campTranslation[10], tenth);
        EXPECT_EQ(rules.buildingsScore, 40);
    }
    // A played film's header rules over the game's ground rules.
    definitions.cloudsType = [] { return 1; };
    const FILM_WORLD_RULES film{true, 3};
    SetFilmWorldRules(&film);
    FillWorldRules(definitions);
    SetFilmWorldRules(nullptr);
    EXPECT_TRUE(WorldRules().antiAircraft);
    EXPECT_EQ(WorldRules().aaSkill, 3);
    EXPECT_EQ(WorldRules().flakSkill, 3);
    FillWorldRules(definitions);
    EXPECT_NE(WorldRules().aaSkill, 3) << "the game's again";
    // One camp group: the sides are not hostile, no territory answers.
    LoadWorld(kTerrain, 1);
    EXPECT_EQ(GetTerritoryCampAt({-1000, 0, 0}), -1);
    WorldRules() = WORLD_RULES();
}

// A mission's chosen camp trades scenes with the camp the definition names
// for translation; without a chosen camp nothing trades.
TEST_F(TerrainLoading, TheMissionCampTradesScenesWithTheTranslatedCamp) {
    GAME_DEF_TESTING::DEFINITION_WORLD camps;
    GAME_TESTING::FAKE_GAME_DEFINITIONS definitions;
    definitions.campTranslation = [](int camp) { return camp; };
    SetCurrentGameDef(GAME_DEF_TESTING::ReadLines({"[ExtraParams]", "PerformCampTranslation = GE"}));
    struct CASE {
        const char* camp;
        int translated[5];
    };
    const CASE cases[] = {{"SU", {0, 1, 3, 2, 4}}, {"", {0, 1, 2, 3, 4}}, {"GE", {0, 1, 2, 3, 4}}};
    for (const CASE& c : cases) {
        UI::MissionExtraParams().Camp = c.camp;
        FillWorldRules(definitions);
        for (int code = 0; code < 5; ++code)
            EXPECT_EQ(WorldRules().campTranslation[code], c.translated[code]) << c.camp << code;
    }
    UI::MissionExtraParams().Reset();
    SetCurrentGameDef(nullptr);
    FillWorldRules(definitions);
}

// Houses carry a radar: the loader files one for each while a game
// definition exists, the ground objects of a full load take them over, and
// their camps, destruction and the world's end reach the grid.
TEST_F(TerrainLoading, GroundRadarsAreFiledWhileAGameDefinitionExists) {
    TRN_OBJECT_TYPE house = ObjectType("house.o6", 10);
    house.radarRange = 4000;
    files.Put(kTerrain, "table.got",
              EncodeTable<TRN_OBJECT_TYPE>({ObjectType("runway.o6", -1), house}, EncodeObjectType));
    LoadWorld(kTerrain, 1);
    EXPECT_EQ(CurrentRadarGrid(), nullptr);  // no game definition, no radars
    UnloadWorld();

    WorldRules().hasGameDefinition = true;
    WorldRules().radarRangeMultiplier = 2.0f;
    LoadWorld(kTerrain, 1);
    VEX_RADAR_GRID* grid = CurrentRadarGrid();
    ASSERT_NE(grid, nullptr);
    // Records 1 and 2; the runway, the unknown type and the unknown scene have none.
    ASSERT_EQ(grid->RadarCount(), 2);
    VEX_RADAR* first = grid->Registered(1, VEX_RADAR::kGround);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->range, 8000.0f);
    EXPECT_EQ(first->camp, WorldTables().scenes[0]->camp);
    const std::uint32_t firstCamp = 1u << first->camp;
    EXPECT_TRUE(grid->Covered(-900.0f + 7999.0f, 100.0f, firstCamp));
    EXPECT_FALSE(grid->Covered(-900.0f + 8001.0f, 100.0f, firstCamp));
    // A light load's waiting radars follow the server's scene states.
    WorldTables().pendingSceneStates = {3, 4, 0};
    ApplyPendingSceneStates();
    EXPECT_EQ(first->camp, 3);
    EXPECT_EQ(grid->Registered(2, VEX_RADAR::kGround)->camp, 4);

    LoadWorld(kTerrain, 0);
    ASSERT_EQ(CurrentRadarGrid(), grid);
    EXPECT_TRUE(grid->Register().empty());
    EXPECT_EQ(grid->RadarCount(), 2);
    TRN_OBJECT* object = TRN_OBJECT::Find(1);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Radar(), first);
    object->SetSide(1);
    EXPECT_TRUE(grid->Covered(-900.0f, 100.0f, 1u << 1));
    object->Destroy(1);
    EXPECT_FALSE(grid->Covered(-900.0f, 100.0f, 1u << 1));
    object->Restore();
    EXPECT_TRUE(grid->Covered(-900.0f, 100.0f, 1u << 1));
    UnloadWorld();
    EXPECT_EQ(CurrentRadarGrid(), nullptr);
    WorldRules() = WORLD_RULES();
}

// Where the world produces itself, its scenes serve the airfield services
// and the camp status fills the camp records 15 s after the load.
TEST_F(TerrainLoading, TheWorldsProductionServesTheAirfieldsAndReportsTheCamps) {
    TRN_OBJECT_TYPE house = ObjectType("house.o6", 10);
    house.production = 0;  // a fuel storage
    TRN_OBJECT_TYPE hangar = ObjectType("hangar.o6", 20);
    hangar.production = 2000;  // serves planes from the fuel around it
    files.Put(kTerrain, "table.got",
              EncodeTable<TRN_OBJECT_TYPE>({ObjectType("runway.o6", -1), house, hangar}, EncodeObjectType));
    files.Put(kTerrain, "table.goi",
              EncodeTable<TRN_OBJECT_RECORD>({Placed(0, 0, {-1000, 0, 0}), Placed(1, 0, {-900, 100, 0}),
                                              Placed(2, 0, {-950, 50, 0}), Placed(1, 1, {1500, 1400, 0})},
                                             EncodeObjectRecord));
    files.Put(kTerrain, "Table.prs", PRODUCTION::WriteStorageKinds({{1, 1000, true}}));
    files.Put(kTerrain, "Table.pup", PRODUCTION::WriteUnitKinds({{0, 0, 10, 1, 3000, 0b110, true}}));
    WorldRules().hasGameDefinition = true;
    WorldRules().production.useSceneUnitProducers = true;
    LoadWorld(kTerrain, 0);
    TERRAIN_AIRFIELD_WORLD& world = AirfieldWorld();
    ASSERT_EQ(world.SceneCount(), 3);
    ASSERT_NE(world.SceneProduction(0), nullptr);
    EXPECT_EQ(world.SceneProduction(3), nullptr);
    const int camp = WorldTables().scenes[0]->camp;
    EXPECT_EQ(PRODUCTION::Production().ResourceTotal(camp, 1), 500);

    AIRFIELD_SERVICES::MESSAGE request(AIRFIELD_SERVICES::kServiceRequestSize, 0);
    request[0] = AIRFIELD_SERVICES::kServiceRequest;
    CORE::StoreLE16(request.data() + 7, 100);  // fuel
    CORE::StoreLE16(request.data() + 11, 200);
    AIRFIELD_SERVICES::MESSAGES out;
    AIRFIELD_SERVICES::AirfieldHost().OnMessage(world, request.data(), static_cast<int>(request.size()), 0,
                                                out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(CORE::LoadLE16(out[0].data() + 4), 100u);

    GAME::TIME_EVENTS::Dispatch(GAME::GAME_TIME::Now() + AIRFIELD_SERVICES::CAMP_STATUS::kFirstRun);
    EXPECT_EQ(ArenaTables().CampWord(camp, AIRFIELD_SERVICES::CAMP_STATUS::kValid), 1);
    EXPECT_EQ(ArenaTables().CampWord(camp, AIRFIELD_SERVICES::CAMP_STATUS::kNoServer), 1);
    EXPECT_EQ(ArenaTables().CampWord(camp, AIRFIELD_SERVICES::CAMP_STATUS::kCapacities + 1), 1000);
    UnloadWorld();
    EXPECT_EQ(world.SceneProduction(0), nullptr);
    const std::int32_t zeros[ARENA_TABLES::kCampWords] = {};
    for (int c = 0; c < ARENA_TABLES::kCamps; ++c)
        ArenaTables().SetCampWords(c, 0, zeros, ARENA_TABLES::kCampWords);
}

// Dropped goods go to the scenes with production in reach (their radius
// plus the parachute resource radius), nearest first, each kind while some
// is left: here the first scene's fuel store fills, the next in reach (the
// scene without a type, 1000 away) has no store, the far town's store takes
// the rest; payload no store holds comes back. Out of every reach nothing
// is handed. The producing scene nearest to a set of drops is the one the
// leftovers are offered to.
TEST_F(TerrainLoading, DroppedGoodsGoToTheScenesInReachNearestFirst) {
    TRN_OBJECT_TYPE house = ObjectType("house.o6", 10);
    house.production = 0;  // a fuel store
    files.Put(kTerrain, "table.got",
              EncodeTable<TRN_OBJECT_TYPE>({ObjectType("runway.o6", -1), house}, EncodeObjectType));
    files.Put(kTerrain, "table.goi",
              EncodeTable<TRN_OBJECT_RECORD>({Placed(1, 0, {-900, 100, 0}), Placed(1, 1, {1500, 1400, 0})},
                                             EncodeObjectRecord));
    files.Put(kTerrain, "Table.prs", PRODUCTION::WriteStorageKinds({{1, 1000, true}}));
    WorldRules().hasGameDefinition = true;
    WorldRules().production.initialStorage = 50;
    LoadWorld(kTerrain, 0);
    ASSERT_EQ(WorldTables().scenes.size(), 3u);
    std::int32_t far[3] = {0, 700, 40};
    EXPECT_FALSE(DeliverToScenes(VECTOR3{20000, 20000, 0}, far));
    EXPECT_EQ(far[1], 700);
    std::int32_t amounts[3] = {0, 700, 40};
    EXPECT_TRUE(DeliverToScenes(VECTOR3{-1000, 0, 0}, amounts));
    EXPECT_EQ(amounts[0], 0);
    EXPECT_EQ(amounts[1], 0);
    EXPECT_EQ(amounts[2], 40);
    EXPECT_EQ(PRODUCTION::Production().MemberOf(0)->amount, 1000);
    EXPECT_EQ(PRODUCTION::Production().MemberOf(1)->amount, 700);
    // The producing scene nearest to any of the drops, within its reach.
    const float drops[] = {20000, 20000, 0, 1400, 1300, 0, -1000, 0, 0};
    const TRN_SCENE* nearest = NearestProducingScene(drops, 3);
    ASSERT_NE(nearest, nullptr);
    EXPECT_EQ(nearest->index, WorldTables().scenes[0]->index) << "the drop at its centre";
    nearest = NearestProducingScene(drops, 2);
    ASSERT_NE(nearest, nullptr);
    EXPECT_EQ(nearest->index, WorldTables().scenes[1]->index);
    EXPECT_EQ(NearestProducingScene(drops, 1), nullptr) << "out of every reach";
    EXPECT_EQ(NearestProducingScene(drops, 0), nullptr);
    UnloadWorld();
}

TEST_F(TerrainLoading, NovopsDistanceFollowsTheTerrainDetails) {
    EXPECT_EQ(NovopsAutoDistance(5, 10), "17500");
    EXPECT_EQ(NovopsAutoDistance(10, 10), "100000");
    EXPECT_EQ(NovopsAutoDistance(0, 10), "5000");
}

// The full load's water: wanted at the highest terrain details on a
// renderer with shaders; only a change frees the shared prototypes and throws
// the renderer's switch. A light load and a load without a renderer leave it.
TEST_F(TerrainLoading, AFullLoadSwitchesTheWaterByTheTerrainDetails) {
    static std::vector<bool> switched;
    struct FREED : subscriber2<REGISTRY::FREEHASH_EVENT> {
        int count = 0;
        void OnEvent(REGISTRY::FREEHASH_EVENT*) override { ++count; }
    };
    struct CASE {
        bool shaders;
        bool waterOn;
        int details;
        std::vector<bool> switched;
    };
    const CASE cases[] = {
        {true, false, 10, {true}}, {true, true, 9, {false}},   {true, true, 10, {}},
        {true, false, 9, {}},      {false, true, 10, {false}}, {false, false, 10, {}},
    };
    const RENDER::WATER_SWITCH previous = RENDER::SetWaterSwitch([](bool on) { switched.push_back(on); });
    for (const CASE& c : cases) {
        RENDER_TESTING::FAKE_RENDERER_CONFIG config;
        config.supportsShaders = c.shaders;
        config.waterEnabled = c.waterOn;
        RENDER_TESTING::FAKE_RENDERER_FACTORY factory({config});
        RENDER::EnumerateInterfaces();
        RENDER::Setup(config.name, -1, nullptr, RENDER::SETTINGS());
        WorldRules().terrainDetails = c.details;
        WorldRules().terrainDetailsMaximum = 10;
        switched.clear();
        FREED freed;
        LoadWorld(kTerrain, 1);
        EXPECT_TRUE(switched.empty()) << "a light load makes no world";
        LoadWorld(kTerrain, 0);
        EXPECT_EQ(switched, c.switched) << c.shaders << c.waterOn << c.details;
        EXPECT_EQ(freed.count, c.switched.empty() ? 0 : 1);
        UnloadWorld();
        RENDER::Shutdown();
    }
    switched.clear();
    LoadWorld(kTerrain, 0);
    EXPECT_TRUE(switched.empty()) << "no renderer";
    RENDER::SetWaterSwitch(previous);
}

TEST_F(TerrainLoading, OvercastSkiesCastNoStencilShadowHeight) {
    WorldRules().hasGameDefinition = true;
    WorldRules().overcast = true;
    LoadWorld(kTerrain, 0);
    EXPECT_FLOAT_EQ(GetStencilShadowsVariables().maxHeight, 0.0f);
}

TEST_F(TerrainLoading, ALightLoadThenAFullLoadKeepsTheScenes) {
    EXPECT_EQ(LoadWorld(kTerrain, 1), 1);
    EXPECT_EQ(WORLD::GetCurrent(), nullptr);
    EXPECT_EQ(WorldTables().groundObjectsCounted, 0);
    ASSERT_EQ(WorldTables().scenes.size(), 3u);
    const TRN_SCENE* first = WorldTables().scenes[0].get();
    const AIRFIELD* airfield = Airfields()[0].get();
    EXPECT_EQ(LoadWorld(kTerrain, 0), 0);
    ASSERT_EQ(WorldTables().scenes.size(), 3u);
    EXPECT_EQ(WorldTables().scenes[0].get(), first);
    ASSERT_EQ(Airfields().size(), 1u);
    EXPECT_EQ(Airfields()[0].get(), airfield);
    EXPECT_NE(TRN_WORLD::Current(), nullptr);
    EXPECT_EQ(WorldTables().groundObjectsCounted, 2);
}

TEST_F(TerrainLoading, RecordsNamingNothingAreSkipped) {
    LoadWorld(kTerrain, 1);
    EXPECT_EQ(WorldTables().scenes[2]->type, nullptr);
    EXPECT_EQ(FindSceneContaining({0, 0, 0}), WorldTables().scenes[0].get());
    const AIRFIELD& runway = *Airfields()[0];
    EXPECT_EQ(runway.scene, WorldTables().scenes[0].get());
    EXPECT_EQ(runway.spotCount, 8);
    EXPECT_EQ(runway.kind, 1);
}

// A lying count or measure in the airfield types refuses the world, naming
// the file, before anything is allocated; nothing stays half loaded.
TEST_F(TerrainLoading, AnAirfieldTypeBeyondReasonRefusesTheWorldNamingTheFile) {
    struct CASE {
        std::int32_t spots;
        float spacing;
        const char* said;
    };
    const CASE cases[] = {{2000000000, 20, "2000000000 parking spots"},
                          {-1, 20, "-1 parking spots"},
                          {kMostParkingSpots + 1, 20, "parking spots"},
                          {8, std::nanf(""), "spot spacing"},
                          {8, 1e30f, "spot spacing"}};
    for (const CASE& c : cases) {
        AIRFIELD_TYPE airfield;
        airfield.spotCount = c.spots;
        airfield.spotSpacing = c.spacing;
        airfield.rowDepth = 10;
        files.Put(kTerrain, "table.gat", EncodeTable<AIRFIELD_TYPE>({airfield}, EncodeAirfieldType));
        try {
            LoadWorld(kTerrain, 1);
            ADD_FAILURE() << c.said << " was taken";
        } catch (const WORLD_FILE_ERROR& refused) {
            const std::string text = refused.what();
            EXPECT_NE(text.find(TerrainFilePath(kTerrain, "table.gat")), std::string::npos) << text;
            EXPECT_NE(text.find(c.said), std::string::npos) << text;
        }
        EXPECT_FALSE(WorldLoaded()) << c.said;
        EXPECT_TRUE(Airfields().empty()) << c.said;
    }
    AIRFIELD_TYPE most;
    most.spotCount = kMostParkingSpots;
    most.spotSpacing = 20;
    files.Put(kTerrain, "table.gat", EncodeTable<AIRFIELD_TYPE>({most}, EncodeAirfieldType));
    LoadWorld(kTerrain, 1);
    EXPECT_EQ(Airfields()[0]->spotCount, kMostParkingSpots);
}

TEST_F(TerrainLoading, MissingTablesGiveZeroCounts) {
    files.files.clear();
    TerrainDescriptions()[kTerrain - 1] = Description(13);
    LoadWorld(kTerrain, 1);
    EXPECT_TRUE(WorldLoaded());
    EXPECT_TRUE(WorldTables().scenes.empty());
    EXPECT_TRUE(WorldTables().sceneTypes.empty());
    EXPECT_EQ(CountGroundObjects(kTerrain), 0);
    EXPECT_EQ(GetSurfaceTypeAt({0, 0, 0}), 0);
}

TEST_F(TerrainLoading, PartialRecordsAreLeftOut) {
    files.files[TerrainFilePath(kTerrain, "table.goi")] += std::string(43, '\1');
    EXPECT_EQ(CountGroundObjects(kTerrain), 5);
    EXPECT_EQ(CountGroundObjects(0), 0);
    EXPECT_EQ(CountGroundObjects(41), 0);
}

TEST_F(TerrainLoading, DescriptionsComeFromTheirFiles) {
    TERRAIN_DESCRIPTION d = Description(14);
    d.airfieldScenes[0] = 2;
    d.airfieldScenes[3] = 1;
    files.Put(2, "TrnDescr.dat", EncodeDescription(d));
    files.Put(5, "TrnDescr.dat", "short");
    LoadTerrainDescriptions();
    EXPECT_STREQ(FindTerrainDescription(2)->name, "Test terrain");
    EXPECT_EQ(FindTerrainDescription(2)->sizeExponent, 14);
    EXPECT_EQ(GetTerrainCampMask(2), 0b1001);
    EXPECT_EQ(GetTerrainAirfieldSceneCount(2), 3);
    EXPECT_TRUE(TerrainExists(2));
    EXPECT_FALSE(TerrainExists(3));  // missing: all zero
    EXPECT_STREQ(FindTerrainDescription(5)->name, "short");
    EXPECT_EQ(FindTerrainDescription(41), nullptr);
}

}  // namespace

namespace {

// The detail pictures multiplied into the ground picture (the filter-colour
// map) on the square's ground model, by the picture's name (as the reader
// keeps it, in lower case); for a group without one the picture of its first
// map (the sea's deep water), "no map" for a group without a first map.
std::set<std::string> GroundDetails(const OTERRAIN& terrain, OTERRAIN::V2 cell) {
    std::set<std::string> details;
    const OBJECT* model = terrain.Square(cell).model.get();
    auto* mesh = model != nullptr ? dynamic_cast<RMESH*>(model->robject) : nullptr;
    if (mesh == nullptr)
        return details;
    for (int i = 0; i < mesh->GetGroupCount(); ++i) {
        auto* shader = dynamic_cast<RENDER::SHADER_STANDARD*>(mesh->Group(i).shader.Get());
        if (shader == nullptr || shader->material.maps.Count() < 14 || !shader->material.maps[1].texture) {
            details.insert("no map");
            continue;
        }
        const auto& detail = shader->material.maps[13];
        const auto& shown = detail.texture ? detail : shader->material.maps[1];
        details.insert(shown.texture->desc.colorName.c_str());
    }
    return details;
}

// Terrain 1 of the game data: two scenes of different camps, one runway
// airfield with its spots on airfield ground, its runway 40 x 1200 by its
// model, placed objects, water along the west edge.
TEST(TerrainOne, TheGameDataHoldsALoadableTerrainOne) {
    // The ground's square meshes read their shaders through a renderer.
    const WORLD_DATA_TEST::FAKE_RENDERER renderer;
    // In the run folder, as the program's folder: the ground's picture lies there.
    const WORLD_DATA_TEST::IN_RUN_FOLDER inRunFolder;
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    LoadTerrainDescriptions();
    EXPECT_TRUE(TerrainExists(1));
    EXPECT_EQ(GetTerrainCampMask(1), 1);
    EXPECT_EQ(CountGroundObjects(1), 47);
    // The runway's model, drawn into the program's folder, gives the runway
    // airfield its width and length.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(OXLIN_RUN_FOLDER);
    VFS::FlushFolderCaches();
    LoadWorld(1, 1);
    std::filesystem::current_path(previous);
    VFS::FlushFolderCaches();
    ASSERT_EQ(WorldTables().scenes.size(), 3u) << "the airbase, the town and the railway's depot";
    EXPECT_NE(WorldTables().scenes[0]->camp, WorldTables().scenes[1]->camp);
    ASSERT_EQ(Airfields().size(), 1u);
    EXPECT_EQ(Airfields()[0]->spotCount, 16);
    EXPECT_FLOAT_EQ(Airfields()[0]->width, 40.0f);
    EXPECT_FLOAT_EQ(Airfields()[0]->length, 1200.0f);
    EXPECT_EQ(GetSurfaceTypeAt({-4000, 0, 0}), 1);
    // Its surface types are named by the game texts.
    GAME::LoadGameTexts();
    EXPECT_EQ(GetSurfaceTypeName(GetSurfaceTypeAt({-4000, 0, 0})), "Water");
    EXPECT_EQ(GetSurfaceTypeName(GetSurfaceTypeAt({0, 0, 0})), "Fields");
    EXPECT_EQ(GetSurfaceTypeName(GetSurfaceTypeAt({2000, 3000, 0})), "Forest");
    // The airbase's runway and spots lie on airfield ground.
    for (const VECTOR3 at : {VECTOR3{-2000, 0, 0}, VECTOR3{-2030, -570, 0}, VECTOR3{-1970, 570, 0}})
        EXPECT_EQ(GetSurfaceTypeAt(at), 4) << at.x << " " << at.y;

    GAME::FreeGameTexts();
    EXPECT_EQ(GetTerritoryCampAt({-2000, 0, 0}), 0);
    // The full load finds the ground inside the archive: flat at the base
    // height, with a hill in the north-east.
    LoadWorld(1, 0);
    TRN_WORLD* world = TRN_WORLD::Current();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(world->Terrain(), nullptr) << TerrainWorldPath(1);
    EXPECT_EQ(Value("oterrain_lodvd1"), "90000");
    EXPECT_EQ(Value("oterrain_lodvd5"), "126000");
    EXPECT_FLOAT_EQ(world->GetGroundHeight({-2000, 0, 500}), 0.0f);
    EXPECT_GT(world->GetGroundHeight({2600, 2600, 500}), 100.0f);
    // Its squares lay a detail picture by surface over the ground picture:
    // the concrete on the runway and the apron, grass on the airfield's
    // ground, the fields beyond; the strip of sand on the coast; forest on
    // the hill's north. The sea is the water's own material.
    world->Terrain()->BuildSquaresAround({-2000, 0, 0}, 8192);
    EXPECT_EQ(
        GroundDetails(*world->Terrain(), {2, 3}),
        (std::set<std::string>{"trn01detailrunway.jpg", "trn01detailgrass.jpg", "trn01detailfield.jpg"}));
    EXPECT_EQ(GroundDetails(*world->Terrain(), {0, 3}), (std::set<std::string>{"k_maps\\deepsea.jpg"}));
    EXPECT_EQ(GroundDetails(*world->Terrain(), {1, 3}),
              (std::set<std::string>{"trn01detailsand.jpg", "trn01detailfield.jpg", "trn01detailgrass.jpg",
                                     "trn01detailrunway.jpg"}));
    EXPECT_EQ(GroundDetails(*world->Terrain(), {5, 6}),
              (std::set<std::string>{"trn01detailforest.jpg", "trn01detailfield.jpg"}));
    // Its ground objects (all but the runway) stand with the collision
    // definitions of their models, the hangar's and the anti-aircraft
    // site's shared by nobody else, the houses' (the town's two and its
    // streets' 36) also by the workshop, the depot's three buildings and
    // the airbase's goods store.
    const auto& objects = WorldTables().groundObjects;
    ASSERT_EQ(objects.size(), 46u) << "the airbase's seven, the town's 36 houses and the depot's three";
    for (const auto& object : objects) {
        ASSERT_NE(object->CollisionDef(), nullptr);
        EXPECT_EQ(object->CollisionDef()->BoxCount(), 1) << object->ModelName();
    }
    EXPECT_EQ(objects[0]->Number(), 1);
    EXPECT_EQ(TRN_OBJECT::Find(1), objects[0].get());
    EXPECT_EQ(TRN_OBJECT::Find(0), nullptr);                            // the runway
    EXPECT_EQ(objects[1]->CollisionDef(), objects[2]->CollisionDef());  // the two houses
    EXPECT_EQ(objects[1]->CollisionDef(), objects[4]->CollisionDef());  // and the workshop
    EXPECT_EQ(objects[1]->CollisionDef()->refCount, 43);
    EXPECT_EQ(objects[5]->CollisionDef()->refCount, 1);
    EXPECT_EQ(objects[3]->Type().objectClass, TRN_OBJECT::kWindSock);
    // The models they name, whole and ruined, lie in the program's folder.
    for (const auto& object : objects)
        for (const char* model : {object->ModelName(), object->Type().destroyedModel}) {
            if (model[0] == '\0')
                continue;
            const OBJECT_HOLDER loaded(LoadCorpus(model, OBJECT::RootName(), OBJECT::RootIntentionName()));
            EXPECT_NE(loaded.get(), nullptr) << model;
        }
    const float inHangar[3] = {5.0f, 5.0f, 6.0f};
    EXPECT_EQ(objects[0]->PointHit(inHangar), 1);
    UnloadWorld();
    EXPECT_TRUE(WorldTables().groundObjects.empty());
    EXPECT_EQ(COLLISION_OBJECT::FindCollisionDef("Hangar.fab"), nullptr);
    EXPECT_EQ(WORLD::GetCurrent(), nullptr);
    for (int i = 0; i < kTerrainCount; ++i) TerrainDescriptions()[i] = TERRAIN_DESCRIPTION();
    GAME::RFILE_SYSTEM::UnmountAll();
}

}  // namespace
