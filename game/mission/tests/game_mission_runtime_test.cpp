#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/events/game_clock.h"
#include "base/interfaces.h"
#include "defs/game_def.h"
#include "defs/named_values.h"
#include "flight/testing/fake_physics_options.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/core/mission_frame.h"
#include "mission/core/mission_registry.h"
#include "mission/core/mission_script_game.h"
#include "mission/core/world_mission_services.h"
#include "mission/testing/fake_collision_subjects.h"
#include "mission/testing/fake_condition_world.h"
#include "mission/testing/fake_film_recorder.h"
#include "mission/testing/fake_flight_timer_world.h"
#include "mission/testing/fake_game_clock.h"
#include "mission/testing/fake_game_log_sinks.h"
#include "mission/testing/fake_mission_flight.h"
#include "mission/testing/fake_pilot_records.h"
#include "mission/testing/fake_player_control_plane.h"
#include "mission/testing/fake_player_planes.h"
#include "mission/testing/fake_projectile_world.h"
#include "mission/testing/fake_view_command_host.h"
#include "mission/testing/fake_world_clock.h"
#include "mission/weapons/live_projectiles.h"
#include "mission/weapons/projectile.h"
#include "scene/objects/scene_object.h"
#include "script/message_stream.h"
#include "script/script_service.h"
#include "script/testing/script_assembler.h"
#include "testing/scratch_folder.h"
#include "world/airfield/airfield_host.h"
#include "world/arena/production.h"
#include "world/objects/interface_object.h"
#include "world/terrain_world/airfields.h"
#include "world/terrain_world/ground_object.h"
#include "world/terrain_world/world_files.h"
#include "world/terrain_world/world_rules.h"
#include "world/terrain_world/world_tables.h"
#include "world/testing/fake_terrain_worlds.h"
#include "world/testing/fake_world_queries.h"

namespace {

using MISSION_LOOP::GAME_MISSION_RUNTIME;

std::uint32_t& ClockNow() {
    return GAME_TESTING::FAKE_GAME_CLOCK::Now();
}

std::vector<std::string>& Compiled() {
    static std::vector<std::string> sources;
    return sources;
}
// Notes the source asked for and compiles nothing.
bool NoteSource(const char* source, SCRIPT::SCRIPT_IMAGE&, std::string& error) {
    Compiled().push_back(source);
    error = "not compiled";
    return false;
}

std::vector<std::string>& EventLines() {
    static std::vector<std::string> lines;
    return lines;
}
void NoteEventLine(const char* line) {
    EventLines().push_back(line);
}

// A step-by-step script that prints the number 7: a push, the print and the end.
bool CompilePrintSeven(const char* source, SCRIPT::SCRIPT_IMAGE& image, std::string&) {
    Compiled().push_back(source);
    SCRIPT_TEST::ASSEMBLER a;
    a.Push(7).Op(SCRIPT_TEST::kHost).U16(11).Op(SCRIPT_TEST::kEnd);
    image = a.Image();
    return true;
}

// A step-by-step script that starts condition 11 (throttle at 80 % or more)
// through the host functions: two pushes, the host call and the end.
bool CompileStartThrottleCondition(const char* source, SCRIPT::SCRIPT_IMAGE& image, std::string&) {
    Compiled().push_back(source);
    SCRIPT_TEST::ASSEMBLER a;
    a.Push(80).Push(11).Op(SCRIPT_TEST::kHost).U16(47).Op(SCRIPT_TEST::kEnd);
    image = a.Image();
    return true;
}

MISSION_SETTINGS TestSettings() {
    MISSION_SETTINGS settings;
    settings.terrain = 4;
    settings.chosenSide = 3;
    settings.chosenPlane = 12;
    return settings;
}

void UseDefinitionScript(const char* script) {
    FAKE_PHYSICS_OPTIONS physics;
    GAME::Install<PHYSICS_OPTIONS>(physics);
    auto definition = std::make_unique<GAME_DEF>();
    definition->script = script;
    SetCurrentGameDef(std::move(definition));
    GAME::Remove<PHYSICS_OPTIONS>();
}

class GameMissionRuntimeTest : public ::testing::Test {
protected:
    GameMissionRuntimeTest() {
        Compiled().clear();
        SCRIPT::MissionScripts().SetCompiler(&NoteSource);
        terrains.loadWorld = [this](int terrain) { worldCalls.push_back("load " + std::to_string(terrain)); };
        terrains.unloadWorld = [this] { worldCalls.push_back("unload"); };
        GAME::Install<TERRAIN_WORLDS>(terrains);
        GAME::Install<MISSION_LOOP::MISSION_FLIGHT>(flight);
        GAME::Install<CONDITION_WORLD>(conditionWorld);
        GAME::Install<WORLD_CLOCK>(worldClock);
    }
    ~GameMissionRuntimeTest() override {
        runtime.DestroyMission();
        GAME::Remove<WORLD_CLOCK>();
        GAME::Remove<CONDITION_WORLD>();
        GAME::Remove<MISSION_LOOP::MISSION_FLIGHT>();
        GAME::Remove<TERRAIN_WORLDS>();
        SCRIPT::MissionScripts().SetCompiler(nullptr);
        SetCurrentGameDef(nullptr);
    }
    // One program frame: the clock moves a tick on and the mission's step runs.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ClockNow() += MISSION_LOOP::MISSION_FRAME::kTickMilliseconds;
            runtime.MissionStep()();
        }
    }

    GAME_TESTING::FAKE_GAME_CLOCK clock{5000};
    GAME_TESTING::FAKE_TERRAIN_WORLDS terrains;
    GAME_TESTING::FAKE_MISSION_FLIGHT flight;
    GAME_TESTING::FAKE_CONDITION_WORLD conditionWorld;
    GAME_TESTING::FAKE_WORLD_CLOCK worldClock;
    std::vector<std::string> worldCalls;
    GAME_MISSION_RUNTIME runtime{&TestSettings};
};

TEST_F(GameMissionRuntimeTest, MakesRunsAndTakesDownTheMissionWithItsScripts) {
    EXPECT_FALSE(runtime.Exists());
    EXPECT_EQ(runtime.MissionStep(), nullptr);
    EXPECT_EQ(runtime.MissionTerrain(), -1);

    runtime.MakeMission();
    ASSERT_TRUE(runtime.Exists());
    EXPECT_EQ(runtime.MissionTerrain(), 4);
    EXPECT_EQ(worldCalls, std::vector<std::string>{"load 4"});
    EXPECT_TRUE(SCRIPT::MissionScripts().Active());
    for (int record = 0; record < 2; ++record)
        EXPECT_EQ(SCRIPT::MissionScripts().Side(record).side, 3) << "the player's country, record " << record;

    ASSERT_NE(runtime.MissionStep(), nullptr);
    Frames(6);
    EXPECT_EQ(flight.Count("PrepareMission"), 1);
    EXPECT_EQ(flight.Count("PrepareFlight"), 1);
    ASSERT_NE(runtime.Frame(), nullptr);
    EXPECT_EQ(runtime.Frame()->FramesRun(), 6u);
    EXPECT_EQ(runtime.Frame()->TicksRun(), 6u) << "one whole tick a frame";
    EXPECT_TRUE(runtime.Frame()->StepIs(&MISSION_LOOP::MISSION_FRAME::UpdateMissionFrame));
    EXPECT_EQ(GAME::GAME_TIME::State().started, 1) << "the mission's frames run the frame clock";

    runtime.DestroyMission();
    EXPECT_EQ(GAME::GAME_TIME::State().started, 0) << "the frame clock stops with its mission";
    EXPECT_FALSE(runtime.Exists());
    EXPECT_EQ(runtime.MissionStep(), nullptr);
    EXPECT_FALSE(SCRIPT::MissionScripts().Active());
    EXPECT_EQ(SCRIPT::MissionScripts().Side(0).side, -1) << "the side records are cleared";
    EXPECT_EQ(worldCalls.back(), "unload");
    // A second take-down has nothing left to do.
    runtime.DestroyMission();
    EXPECT_EQ(worldCalls.size(), 2u);
}

// The tick objects of the parts above step once a tick of the mission's
// frames, in the list's order, and hear of its end while the mission still
// stands.
TEST_F(GameMissionRuntimeTest, TheTickObjectsStepEveryTickInOrderAndHearTheMissionsEnd) {
    static std::vector<int> order;
    struct COUNTING : MISSION_LOOP::TICK_OBJECTS {
        explicit COUNTING(int n) : number(n) {}
        int number, ticks = 0, ends = 0;
        bool missionAtEnd = false;
        void StepTick() override {
            ++ticks;
            order.push_back(number);
        }
        void EndMission() override {
            ++ends;
            missionAtEnd = ::MISSION::Current() != nullptr;
        }
    } first(1), second(2);
    order.clear();
    runtime.SetTickObjects({&first, nullptr, &second});
    runtime.MakeMission();
    Frames(6);
    EXPECT_EQ(static_cast<std::uint32_t>(first.ticks), runtime.Frame()->TicksRun());
    EXPECT_EQ(second.ticks, first.ticks);
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(order[1], 2);
    runtime.DestroyMission();
    EXPECT_EQ(first.ends, 1);
    EXPECT_EQ(second.ends, 1);
    EXPECT_TRUE(first.missionAtEnd);
    runtime.SetTickObjects(nullptr);
    runtime.MakeMission();
    Frames(2);
    runtime.DestroyMission();
    EXPECT_EQ(second.ends, 1) << "an empty list steps nothing";
}

// The player's collisions run on the running mission's registry and end
// its frame's flight; without COLLISION_SUBJECTS they do nothing.
TEST_F(GameMissionRuntimeTest, ThePlayersCollisionsEndTheRunningMissionsFlight) {
    runtime.MakeMission();
    runtime.CheckPlayerPlaneCollisions();
    runtime.DestroyMission();

    GAME_TESTING::FAKE_COLLISION_SUBJECTS subjects;
    GAME::Install<MISSION_LOOP::COLLISION_SUBJECTS>(subjects);
    INTERFACE_OBJECT player(new OBJECT(MATRIX4::Identity), "p.o6", nullptr, 0, false);
    INTERFACE_OBJECT other(new OBJECT(MATRIX4::Identity), "o.o6", nullptr, 0, false);
    runtime.MakeMission();
    Frames(2);
    MISSION_REGISTRY& registry = ::MISSION::Current()->Registry();
    registry.AddPlane(player, 0, true);
    registry.AddPlane(other, 1, false);
    subjects.player = &player;
    for (INTERFACE_OBJECT* plane : {&player, &other}) {
        subjects.planes[plane].active = subjects.planes[plane].inWorld = true;
        subjects.planes[plane].flightState = 1;
    }
    subjects.colliding.push_back({&player, &other});
    runtime.CheckProjectileProximity();
    EXPECT_EQ(subjects.projectileTests, 2);
    runtime.CheckPlayerPlaneCollisions();
    EXPECT_EQ(runtime.Frame()->End().code, 4) << "rammed";
    Frames(1);
    // The flight ended and, with no result to show, the next one is due.
    EXPECT_TRUE(runtime.Frame()->StepIs(&MISSION_LOOP::MISSION_FRAME::ResetFlightFrame));
    EXPECT_EQ(subjects.endCodes, std::vector<int>{4});
    registry.RemovePlane(other);
    registry.RemovePlane(player);
    runtime.DestroyMission();
    GAME::Remove<MISSION_LOOP::COLLISION_SUBJECTS>();
}

// With PLAYER_PLANES the mission starts the player's flight in the chosen
// plane and side at once; its end settles a flight still running with the
// leave code 0x11, and not again once a result was settled.
TEST_F(GameMissionRuntimeTest, TheMissionStartsThePlayersFlightAndItsEndSettlesIt) {
    GAME_TESTING::FAKE_PLAYER_PLANES planes;
    INTERFACE_OBJECT plane(new OBJECT(MATRIX4::Identity), "p.o6", nullptr, 0, false);
    planes.madePlane = &plane;
    EXPECT_EQ(GAME_MISSION_RUNTIME::RunningPlayerFlight(), nullptr);
    GAME::Install<MISSION_LOOP::PLAYER_PLANES>(planes);
    runtime.MakeMission();
    ASSERT_NE(runtime.PlayerFlight(), nullptr);
    EXPECT_EQ(GAME_MISSION_RUNTIME::RunningPlayerFlight(), runtime.PlayerFlight());
    EXPECT_EQ(planes.calls,
              (std::vector<std::string>{"make 12 3", "airfield", "place ground", "pilot record", "view"}));
    runtime.DestroyMission();
    ASSERT_EQ(planes.losses.size(), 1u);
    EXPECT_EQ(planes.losses[0].code, 0x11);
    EXPECT_EQ(runtime.PlayerFlight(), nullptr);
    EXPECT_EQ(planes.player, nullptr) << "the player's plane goes with the mission";

    planes.losses.clear();
    runtime.MakeMission();
    runtime.PlayerFlight()->EndPlayerFlight(6, nullptr);
    runtime.DestroyMission();
    EXPECT_EQ(planes.losses.size(), 1u) << "settled once";
    GAME::Remove<MISSION_LOOP::PLAYER_PLANES>();
}

// A restarted mission (its flying ended, the player's plane gone) makes the
// chosen plane again and puts it at its start.
TEST_F(GameMissionRuntimeTest, ARestartedMissionStartsThePlayersFlightAgain) {
    GAME_TESTING::FAKE_PLAYER_PLANES planes;
    INTERFACE_OBJECT plane(new OBJECT(MATRIX4::Identity), "p.o6", nullptr, 0, false);
    planes.madePlane = &plane;
    GAME::Install<MISSION_LOOP::PLAYER_PLANES>(planes);
    runtime.MakeMission();
    planes.DeletePlayerObject();
    planes.calls.clear();
    runtime.RestartMission();
    EXPECT_EQ(planes.calls,
              (std::vector<std::string>{"make 12 3", "airfield", "place ground", "pilot record", "view"}));
    EXPECT_EQ(planes.player, &plane);
    runtime.DestroyMission();
    GAME::Remove<MISSION_LOOP::PLAYER_PLANES>();
}

// A flight the mission's end leaves unsettled reads as a landing only when
// the plane is on the ground; still in the air it leaves without a result
// (no text, the flight-end code 0x1A).
TEST_F(GameMissionRuntimeTest, TheMissionsEndLandsOnlyAPlaneOnTheGround) {
    GAME_TESTING::FAKE_PLAYER_PLANES planes;
    INTERFACE_OBJECT plane(new OBJECT(MATRIX4::Identity), "p.o6", nullptr, 0, false);
    planes.madePlane = &plane;
    GAME::Install<MISSION_LOOP::PLAYER_PLANES>(planes);
    const struct {
        int flightState;
        int code;
        bool text;
    } cases[] = {{0, 0x11, true}, {3, 0x11, true}, {1, 0x1A, false}, {2, 0x1A, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flightState);
        planes.losses.clear();
        planes.results.clear();
        planes.facts.flightState = c.flightState;
        runtime.MakeMission();
        runtime.DestroyMission();
        ASSERT_EQ(planes.losses.size(), 1u);
        EXPECT_EQ(planes.losses[0].code, c.code);
        EXPECT_EQ(planes.results.size(), c.text ? 1u : 0u);
    }
    GAME::Remove<MISSION_LOOP::PLAYER_PLANES>();
}

// Leaving ends the running mission's key capture and leaves the rest to the shell.
TEST_F(GameMissionRuntimeTest, LeavingEndsTheKeyCaptureAndLeavesTheQuitToTheShell) {
    EXPECT_FALSE(runtime.LeaveMission()) << "no mission";
    runtime.MakeMission();
    runtime.Frame()->StartKeyCapture();
    EXPECT_FALSE(runtime.LeaveMission());
    EXPECT_EQ(runtime.Frame()->End().capturing, 0);
    EXPECT_EQ(flight.Count("RemoveKeyCapture"), 1);
}

// A shot asked for before the mission waits for it, steps in its ticks and
// ends on the ground; the object types exist while the mission does.
TEST_F(GameMissionRuntimeTest, ShotsStepInTheMissionsTicksAndObjectTypesLiveWithIt) {
    GAME_TESTING::FAKE_WORLD_QUERIES queries;  // no world: flat ground at 0
    GAME::Install<WORLD_QUERIES>(queries);
    EXPECT_FALSE(runtime.FireShot({0, 0, 10}, {0, 0, 0}, 800.0f)) << "no direction";
    EXPECT_TRUE(runtime.FireShot({0, 0, 10}, {0, 0.2f, -1}, 100.0f));
    EXPECT_EQ(runtime.Projectiles(), nullptr);
    EXPECT_EQ(runtime.ObjectTypes().Get(15), nullptr);
    runtime.MakeMission();
    ASSERT_NE(runtime.Projectiles(), nullptr);
    EXPECT_EQ(runtime.Projectiles()->Count(), 1);
    EXPECT_NE(runtime.ObjectTypes().Get(15), nullptr);
    Frames(10);  // 2 m a tick: down from 10 m within 10 ticks
    EXPECT_EQ(runtime.Projectiles()->Count(), 0);
    EXPECT_TRUE(runtime.FireShot({0, 0, 500}, {1, 0, 0}, 800.0f));
    EXPECT_EQ(runtime.Projectiles()->Count(), 1) << "fired at once into the running mission";
    runtime.DestroyMission();
    EXPECT_EQ(runtime.Projectiles(), nullptr);
    EXPECT_EQ(runtime.ObjectTypes().Get(15), nullptr);
    GAME::Remove<WORLD_QUERIES>();
}

TEST_F(GameMissionRuntimeTest, AStepLeftOverFromATakenDownMissionDoesNothing) {
    runtime.MakeMission();
    const MISSION_RUNTIME::STEP step = runtime.MissionStep();
    runtime.DestroyMission();
    step();
    EXPECT_EQ(flight.Count("PrepareMission"), 0);
}

TEST_F(GameMissionRuntimeTest, TheDefinitionsScriptStartsAsABareNameInTheScriptFolder) {
    const struct {
        const char* script;
        std::vector<std::string> compiled;
    } cases[] = {
        {"welcome.scr", {"SCRIPTS\\welcome.scr"}},
        {"", {}},
        {"..\\..\\secret.scr", {}},
        {"C:/scripts/other.scr", {}},
    };
    for (const auto& c : cases) {
        Compiled().clear();
        UseDefinitionScript(c.script);
        runtime.MakeMission();
        EXPECT_EQ(Compiled(), c.compiled) << c.script;
        runtime.DestroyMission();
    }
}

TEST_F(GameMissionRuntimeTest, RestartKeepsTheMissionAndBeginsItsFramesAgain) {
    runtime.MakeMission();
    Frames(3);
    runtime.RestartMission();
    EXPECT_TRUE(runtime.Exists());
    EXPECT_TRUE(runtime.Frame()->StepIs(&MISSION_LOOP::MISSION_FRAME::StartMissionFrame));
    Frames(1);
    EXPECT_EQ(flight.Count("PrepareMission"), 2);
    EXPECT_EQ(worldCalls, std::vector<std::string>{"load 4"}) << "the terrain stays";
}

// Set back to its start after the player's death, the mission keeps its
// world and side records; its scripts start again from the definition, the
// tick objects drop what they made, the shots in flight go, and the world's ground objects stand
// again but for those whose value carries the keep bit.
TEST_F(GameMissionRuntimeTest, AResetSetsTheMissionBackToItsStart) {
    struct RESETTING : MISSION_LOOP::TICK_OBJECTS {
        int resets = 0, ends = 0;
        void StepTick() override {}
        void ResetMission() override { ++resets; }
        void EndMission() override { ++ends; }
    } objects;
    TERRAIN_WORLD::TRN_OBJECT_TYPE plain, kept;
    plain.value = 10;
    kept.value = 0x2000000;
    TERRAIN_WORLD::TRN_OBJECT_RECORD records[2];
    auto& ground = TERRAIN_WORLD::WorldTables().groundObjects;
    ground.push_back(std::make_unique<TERRAIN_WORLD::TRN_OBJECT>(0, records[0], plain, nullptr));
    ground.push_back(std::make_unique<TERRAIN_WORLD::TRN_OBJECT>(1, records[1], kept, nullptr));
    SCRIPT::MissionScripts().SetCompiler(&CompilePrintSeven);
    UseDefinitionScript("welcome.scr");
    runtime.SetTickObjects(&objects);
    runtime.MakeMission();
    SCRIPT::MissionScripts().Side(1).value = 42;
    runtime.KeptTexts().ShowTimedMessage("before", 60000);
    for (const auto& object : ground) object->ApplyDamage(100, 0, 0);
    ASSERT_EQ(SCRIPT::MissionScripts().ScriptCount(), 1);
    ASSERT_EQ(Compiled().size(), 1u);
    // A shot in flight.
    FAKE_PROJECTILE_WORLD shots;
    SHOT_RECORD shot;
    shot.muzzleSpeed = 600.0f;
    shot.lifeSeconds = 10.0f;
    LIVE_PROJECTILES* live = runtime.Projectiles();
    ASSERT_NE(live, nullptr);
    live->Add(std::make_unique<PROJECTILE>(shots, nullptr, VECTOR3{0, 0, 500}, VECTOR3{1, 0, 0},
                                           VECTOR3{0, 0, 0}, shot));
    ASSERT_EQ(live->Count(), 1);

    runtime.ResetToStart();
    EXPECT_EQ(live->Count(), 0) << "the shots in flight go";
    EXPECT_TRUE(runtime.Exists());
    EXPECT_TRUE(SCRIPT::MissionScripts().Active());
    EXPECT_EQ(Compiled().size(), 2u) << "the definition's script compiled again";
    EXPECT_EQ(SCRIPT::MissionScripts().ScriptCount(), 1) << "the old script stopped, the new one runs";
    EXPECT_EQ(SCRIPT::MissionScripts().Side(1).value, 42) << "the side records are kept";
    EXPECT_EQ(SCRIPT::MissionScripts().Side(0).side, 3);
    EXPECT_EQ(objects.resets, 1);
    EXPECT_EQ(objects.ends, 0);
    EXPECT_FALSE(ground[0]->IsDestroyed());
    EXPECT_TRUE(ground[1]->IsDestroyed()) << "the keep bit";
    EXPECT_TRUE(runtime.KeptTexts().Timed().empty());
    EXPECT_EQ(worldCalls, std::vector<std::string>{"load 4"}) << "the terrain stays";

    runtime.DestroyMission();
    runtime.SetTickObjects(nullptr);
    ground.clear();
    // Without a mission there is nothing to set back.
    runtime.ResetToStart();
    EXPECT_EQ(objects.resets, 1);
}

MISSION_SETTINGS QualitySettings(int mode, int difficulty) {
    MISSION_SETTINGS settings = TestSettings();
    settings.mode = mode;
    settings.difficulty = difficulty;
    settings.qualities = {1, 2, 3, 5, 6, 7};
    return settings;
}

// A type-3 mission's difficulty (at most 4) is every computer unit's
// quality; otherwise each takes the definition's. The sites' skills hold
// past the world's load, which takes the definition's; the others go to the
// flight for the units.
TEST_F(GameMissionRuntimeTest, TheMissionsQualitiesReachTheSitesAndTheUnits) {
    const struct {
        MISSION_SETTINGS (*settings)();
        std::array<int, 6> qualities;
    } cases[] = {
        {[] { return QualitySettings(3, 6); }, {4, 4, 4, 4, 4, 4}},
        {[] { return QualitySettings(3, 0); }, {0, 0, 0, 0, 0, 0}},
        {[] { return QualitySettings(3, -1); }, {1, 2, 3, 5, 6, 7}},
        {[] { return QualitySettings(1, 2); }, {1, 2, 3, 5, 6, 7}},
    };
    terrains.loadWorld = [](int) {
        TERRAIN_WORLD::WorldRules().aaSkill = TERRAIN_WORLD::WorldRules().flakSkill = 9;
    };
    for (const auto& c : cases) {
        GAME_MISSION_RUNTIME mission{c.settings};
        flight.unitQualities.clear();
        TERRAIN_WORLD::WorldTables().terrain = -1;
        mission.MakeMission();
        ASSERT_EQ(flight.unitQualities.size(), 1u);
        EXPECT_EQ(flight.unitQualities[0], c.qualities);
        EXPECT_EQ(TERRAIN_WORLD::WorldRules().aaSkill, c.qualities[::MISSION::kAntiAircraft]);
        EXPECT_EQ(TERRAIN_WORLD::WorldRules().flakSkill, c.qualities[::MISSION::kFlak]);
        mission.DestroyMission();
    }
}

TEST_F(GameMissionRuntimeTest, UnloadingBeforeAVideoRestartTakesTheMissionOrElseTheWorld) {
    runtime.UnloadWorldOrMission();
    EXPECT_EQ(worldCalls, std::vector<std::string>{"unload"});
    worldCalls.clear();
    runtime.MakeMission();
    runtime.UnloadWorldOrMission();
    EXPECT_FALSE(runtime.Exists());
    EXPECT_EQ(worldCalls, (std::vector<std::string>{"load 4", "unload"}));
}

TEST_F(GameMissionRuntimeTest, TheMissionsScriptRunsAnInstructionAFrameAndItsLinesReachTheEventLog) {
    SCRIPT::MissionScripts().SetCompiler(&CompilePrintSeven);
    SCRIPT::LogGameEventCell() = &NoteEventLine;
    EventLines().clear();
    UseDefinitionScript("welcome.scr");
    runtime.MakeMission();
    ASSERT_EQ(SCRIPT::MissionScripts().ScriptCount(), 1);
    Frames(1);
    EXPECT_TRUE(EventLines().empty()) << "one instruction a frame: the push";
    Frames(1);
    EXPECT_EQ(EventLines(), std::vector<std::string>{"7"});
    Frames(3);
    EXPECT_EQ(EventLines(), std::vector<std::string>{"7"});
    EXPECT_EQ(SCRIPT::MissionScripts().ScriptCount(), 0) << "a finished step script leaves the list";
    SCRIPT::LogGameEventCell() = nullptr;
}

// After the flight the steps hand over to the screens, which may take the
// mission down from within the frame's own step.
struct FLIGHT_THAT_TAKES_THE_MISSION_DOWN : GAME_TESTING::FAKE_MISSION_FLIGHT {
    GAME_MISSION_RUNTIME* runtime = nullptr;
    void SelectScreenAfterMission() override {
        FAKE_MISSION_FLIGHT::SelectScreenAfterMission();
        runtime->DestroyMission();
    }
};

TEST_F(GameMissionRuntimeTest, TheScreensMayTakeTheMissionDownFromWithinItsStep) {
    GAME::Remove<MISSION_LOOP::MISSION_FLIGHT>();
    FLIGHT_THAT_TAKES_THE_MISSION_DOWN leaving;
    leaving.runtime = &runtime;
    GAME::Install<MISSION_LOOP::MISSION_FLIGHT>(leaving);
    runtime.MakeMission();
    Frames(2);
    const MISSION_RUNTIME::STEP step = runtime.MissionStep();
    runtime.Frame()->End().code = MISSION_LOOP::FLIGHT_END_STATE::kLeaveMission;
    Frames(1);
    EXPECT_EQ(leaving.Count("SelectScreenAfterMission"), 1);
    EXPECT_FALSE(runtime.Exists());
    EXPECT_FALSE(SCRIPT::MissionScripts().Active());
    step();
    EXPECT_EQ(leaving.Count("SelectScreenAfterMission"), 1);
    GAME::Remove<MISSION_LOOP::MISSION_FLIGHT>();
    GAME::Install<MISSION_LOOP::MISSION_FLIGHT>(flight);
}

TEST(WorldMissionServices, TheCellOrderStaysWithinWhatATableHolds) {
    const struct {
        int exponent;
        int order;
    } cases[] = {{13, 13}, {17, 17}, {2, 2}, {1, 2}, {-40, 2}, {24, 24}, {25, 24}, {1 << 30, 24}};
    for (const auto& c : cases)
        EXPECT_EQ(MISSION_LOOP::WORLD_MISSION_SERVICES::CellOrder(c.exponent), c.order) << c.exponent;
}

// A mission that keeps its own world asks for production before the world
// loads; without the call (a client of a game server) the server keeps it,
// and the next world after the unload produces again.
TEST(WorldMissionServices, TheWorldProducesOnlyWhenTheMissionKeepsItsOwn) {
    GAME_TESTING::FAKE_TERRAIN_WORLDS terrains;
    std::vector<bool> serverKeeps;
    terrains.loadWorld = [&serverKeeps](int) {
        serverKeeps.push_back(TERRAIN_WORLD::WorldRules().serverKeepsProduction);
    };
    GAME::Install<TERRAIN_WORLDS>(terrains);
    {
        MISSION_LOOP::WORLD_MISSION_SERVICES client;
        client.LoadWorld(3);
        client.UnloadWorld();
        MISSION_LOOP::WORLD_MISSION_SERVICES local;
        local.LoadProduction(3);
        local.LoadWorld(3);
        local.UnloadWorld();
    }
    GAME::Remove<TERRAIN_WORLDS>();
    EXPECT_EQ(serverKeeps, (std::vector<bool>{true, false}));
    EXPECT_FALSE(TERRAIN_WORLD::WorldRules().serverKeepsProduction);
}

// The start's answers: the world's decks (one of a ship out of the world is
// none, one not usable is busy), the definition's named values, the square
// of the loaded world's size, and grid texts only through the given reader.
TEST(WorldMissionServices, TheStartsAnswersComeFromTheWorldAndTheDefinition) {
    TERRAIN_WORLD::ResetAirfieldNumbering();
    const TERRAIN_WORLD::DECK_DESCRIPTION deck{200.0f, 30.0f, VECTOR3{0.0f, 0.0f, 16.0f}, 10};
    TERRAIN_WORLD::FLOAT_AF* usable = TERRAIN_WORLD::CreateFloatAirfield(1, 0, 0, 0, deck, 1);
    TERRAIN_WORLD::FLOAT_AF* listing = TERRAIN_WORLD::CreateFloatAirfield(1, 500, 0, 0, deck, 2);
    TERRAIN_WORLD::FLOAT_AF* placed = TERRAIN_WORLD::CreateFloatAirfield(1, 900, 0, 0, deck, 3);
    ASSERT_TRUE(usable != nullptr && listing != nullptr && placed != nullptr);
    listing->SetState(0);
    placed->serverPlaced = true;
    FAKE_PHYSICS_OPTIONS physics;
    GAME::Install<PHYSICS_OPTIONS>(physics);
    auto definition = std::make_unique<GAME_DEF>();
    definition->extraParams = std::make_unique<W3::NAMED_VALUES>(8);
    definition->extraParams->Add(std::make_unique<W3::VALUE_T_NAME_HASH<int>>(1, "StartOnShip"));
    definition->extraParams->Add(
        std::make_unique<W3::VALUE_T_NAME_HASH<CORE::STRING>>(CORE::STRING("2,B"), "CreationPlace"));
    SetCurrentGameDef(std::move(definition));
    GAME::Remove<PHYSICS_OPTIONS>();
    TERRAIN_WORLD::WorldTables().sizeExponent = 13;

    MISSION_LOOP::WORLD_MISSION_SERVICES services;
    const std::vector<START_SHIP> ships = services.ActiveShips();
    ASSERT_EQ(ships.size(), 2u);
    EXPECT_FALSE(ships[0].busy);
    EXPECT_EQ(ships[0].floatingAirfield, usable->id);
    EXPECT_TRUE(ships[1].busy);
    EXPECT_EQ(ships[1].floatingAirfield, listing->id);
    int onShip = 0;
    std::string place;
    EXPECT_TRUE(services.NamedInt("StartOnShip", onShip));
    EXPECT_EQ(onShip, 1);
    EXPECT_TRUE(services.NamedText("CreationPlace", place));
    EXPECT_EQ(place, "2,B");
    EXPECT_FALSE(services.NamedInt("CreationHeight", onShip));
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    services.WorldBounds(minX, minY, maxX, maxY);
    EXPECT_EQ(std::vector<float>({minX, minY, maxX, maxY}), std::vector<float>({-4096, -4096, 4096, 4096}));
    EXPECT_FLOAT_EQ(services.TextToMapPoint("2,B").x, -1.0f) << "no reader: never a point";
    services.SetGridTextReader([](const char* text, bool) {
        return std::string(text) == "2,B" ? VECTOR3{-1024.0f, 1024.0f, 0.0f} : VECTOR3{-1.0f, -1.0f, -1.0f};
    });
    EXPECT_FLOAT_EQ(services.TextToMapPoint("2,B").y, 1024.0f);

    TERRAIN_WORLD::WorldTables().sizeExponent = 0;
    SetCurrentGameDef(nullptr);
    TERRAIN_WORLD::ClearAirfields();
    TERRAIN_WORLD::ResetAirfieldNumbering();
}

}  // namespace

TEST_F(GameMissionRuntimeTest, TheMissionsConditionsArePolledEveryFourthFlightFrameWhileItRuns) {
    EXPECT_EQ(runtime.Conditions(), nullptr);
    runtime.MakeMission();
    MISSION_CONDITION_TABLE* conditions = runtime.Conditions();
    ASSERT_NE(conditions, nullptr);
    conditionWorld.plane.throttle = 1.0f;
    conditions->Start(11, 80);  // throttle at 80 % or more
    Frames(2);
    const int before = conditions->Count(11);
    Frames(4);
    EXPECT_EQ(conditions->Count(11), before + 1);
    Frames(8);
    EXPECT_EQ(conditions->Count(11), before + 3);
    EXPECT_TRUE(conditions->SetParameter("AltMin", 300));

    runtime.DestroyMission();
    EXPECT_EQ(runtime.Conditions(), nullptr);
}

TEST_F(GameMissionRuntimeTest, ScriptsReachTheRunningMissionsConditions) {
    MISSION_LOOP::MISSION_SCRIPT_GAME scriptGame{runtime};
    GAME::Install<SCRIPT_GAME>(scriptGame);
    // Without a mission the hosts find no conditions.
    scriptGame.StartChecker(11, 80);
    EXPECT_EQ(scriptGame.CheckerState(11), 0);
    scriptGame.SetMissionValue("AltMin", 5);

    SCRIPT::MissionScripts().SetCompiler(&CompileStartThrottleCondition);
    UseDefinitionScript("conditions.scr");
    conditionWorld.plane.throttle = 0.85f;
    runtime.MakeMission();
    Frames(4);
    ASSERT_NE(runtime.Conditions(), nullptr);
    EXPECT_TRUE(runtime.Conditions()->Started(11)) << "the script's host call started it";
    Frames(8);
    EXPECT_GT(scriptGame.CheckerState(11), 0);
    scriptGame.StopChecker(11);
    EXPECT_FALSE(runtime.Conditions()->Started(11));
    EXPECT_EQ(scriptGame.CheckerState(11), 0);

    scriptGame.SetMissionValue("altmin", 250);
    EXPECT_EQ(*runtime.Conditions()->Variables().Find("AltMin")->As<int>(), 250);
    scriptGame.SetMissionValue("NotAParameter", 1);  // ignored

    runtime.DestroyMission();
    GAME::Remove<SCRIPT_GAME>();
}

// The player's altitude and speed as the conditions read them: truncated,
// the speed along the flow and the shown airspeed; -1 without a plane.
TEST_F(GameMissionRuntimeTest, ScriptsReadThePlayersAltitudeAndSpeedAsTheConditionsDo) {
    MISSION_LOOP::MISSION_SCRIPT_GAME scriptGame{runtime};
    conditionWorld.plane.altitudeAboveGround = 412.9f;
    conditionWorld.plane.indicatedAirspeed = 100.0f;
    conditionWorld.plane.trueAirspeed = 120.0f;
    conditionWorld.plane.flowAngle1 = 0.5f;
    EXPECT_EQ(scriptGame.PlayerAltitude(), 412);
    EXPECT_EQ(scriptGame.PlayerSpeed(), static_cast<int>(100.0f * std::cos(0.5f)));
    conditionWorld.trueAirspeed = true;
    conditionWorld.plane.movingBackwards = true;
    EXPECT_EQ(scriptGame.PlayerSpeed(), static_cast<int>(-0.5f * 120.0f * std::cos(0.5f)));
    conditionWorld.isPlane = false;
    EXPECT_EQ(scriptGame.PlayerAltitude(), -1);
    EXPECT_EQ(scriptGame.PlayerSpeed(), -1);
}

// The production rate a script sets scales the world's producers; the
// settings without a holder change nothing there.
TEST_F(GameMissionRuntimeTest, AScriptsProductionRateReachesTheWorldsProducers) {
    MISSION_LOOP::MISSION_SCRIPT_GAME scriptGame{runtime};
    const int before = PRODUCTION::Production().Percent();
    scriptGame.SetSetting(SCRIPT_SETTING::kProductionRate, 250);
    EXPECT_EQ(PRODUCTION::Production().Percent(), 250);
    scriptGame.SetSetting(SCRIPT_SETTING::kGroupDistance, 900);
    EXPECT_EQ(PRODUCTION::Production().Percent(), 250);
    PRODUCTION::Production().SetPercent(before);
}

// A script's cargo weights (kinds 1, 2 and 0) become the AI host's value
// percentages of deliveries.
TEST_F(GameMissionRuntimeTest, AScriptsCargoWeightsAreTheHostsValuePercentages) {
    MISSION_LOOP::MISSION_SCRIPT_GAME scriptGame{runtime};
    scriptGame.SetSetting(SCRIPT_SETTING::kCargoWeight1, 40);
    scriptGame.SetSetting(SCRIPT_SETTING::kCargoWeight2, 60);
    scriptGame.SetSetting(SCRIPT_SETTING::kCargoWeight3, 80);
    const AIRFIELD_SERVICES::AIRFIELD_HOST& host = AIRFIELD_SERVICES::AirfieldHost();
    EXPECT_EQ(host.Percent(1), 40);
    EXPECT_EQ(host.Percent(2), 60);
    EXPECT_EQ(host.Percent(0), 80);
    AIRFIELD_SERVICES::AirfieldHost().SetPercent(0, 100);
    AIRFIELD_SERVICES::AirfieldHost().SetPercent(1, 100);
    AIRFIELD_SERVICES::AirfieldHost().SetPercent(2, 0);
}

TEST_F(GameMissionRuntimeTest, TheWorldsClockStartsWithTheMissionAndRunsOnItsPeriod) {
    runtime.MakeMission();
    EXPECT_TRUE(worldClock.starts.empty()) << "no game definition, no clock";
    runtime.DestroyMission();

    UseDefinitionScript("");
    CurrentGameDef()->timeSpeed = 1200.0f;  // a period of 100 ms, five ticks
    runtime.MakeMission();
    ASSERT_EQ(worldClock.starts.size(), 1u);
    EXPECT_EQ(runtime.WorldTime().PeriodMs(), 100u);
    Frames(1);
    EXPECT_EQ(worldClock.skies.size(), 1u) << "the first update comes at once";
    Frames(20);
    EXPECT_GE(worldClock.skies.size(), 4u);
    EXPECT_LE(worldClock.skies.size(), 6u);
}

// With the flight's timer world the mission's frames run the timed calls
// (the wind's at once), the kept texts down and the status line; a timed
// message shows in the blink phase until its time has run out.
TEST_F(GameMissionRuntimeTest, TheFlightsTimersRunInTheMissionsFlyingFrames) {
    GAME_TESTING::FAKE_GAME_LOG_SINKS sinks;
    GAME::Install<GAME_LOG_SINKS>(sinks);
    GAME_TESTING::FAKE_FLIGHT_TIMER_WORLD world;
    GAME::Install<MISSION_LOOP::FLIGHT_TIMER_WORLD>(world);
    runtime.MakeMission();
    ASSERT_NE(runtime.Timers(), nullptr);
    Frames(1);
    EXPECT_EQ(world.windClocks.size(), 1u);
    runtime.KeptTexts().ShowTimedMessage("Go", 400);
    Frames(30);
    EXPECT_TRUE(runtime.KeptTexts().Timed().empty());
    const auto shown =
        std::count(world.lines.begin(), world.lines.end(), std::pair<std::string, int>("Go", 14));
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 20);
    EXPECT_EQ(sinks.window, (std::vector<std::string>{"0 14 Go"})) << "the timed message is logged once";
    runtime.DestroyMission();
    EXPECT_EQ(runtime.Timers(), nullptr);
    GAME::Remove<MISSION_LOOP::FLIGHT_TIMER_WORLD>();
    GAME::Remove<GAME_LOG_SINKS>();
}

// The flight's end shown from outside and the continue prompt run the
// mission's frame too: the timers and kept texts go on counting there.
TEST_F(GameMissionRuntimeTest, TheFlightsTimersRunOnThroughTheResultDisplay) {
    GAME_TESTING::FAKE_FLIGHT_TIMER_WORLD world;
    GAME::Install<MISSION_LOOP::FLIGHT_TIMER_WORLD>(world);
    runtime.MakeMission();
    Frames(2);
    runtime.Frame()->End().outsideView = 1;
    runtime.Frame()->End().code = 4;
    Frames(1);
    ASSERT_TRUE(runtime.Frame()->StepIs(&MISSION_LOOP::MISSION_FRAME::FlightResultStep));
    world.lines.clear();
    runtime.KeptTexts().ShowTimedMessage("Down", 200);
    Frames(20);
    EXPECT_TRUE(runtime.Frame()->StepIs(&MISSION_LOOP::MISSION_FRAME::FlightResultStep));
    EXPECT_TRUE(runtime.KeptTexts().Timed().empty()) << "counted down";
    EXPECT_GT(std::count(world.lines.begin(), world.lines.end(), std::pair<std::string, int>("Down", 14)), 0)
        << "shown on the status line";
    runtime.DestroyMission();
    GAME::Remove<MISSION_LOOP::FLIGHT_TIMER_WORLD>();
}

// A running mission hears its named debug events: a message is logged, an
// error kept for the status line; a mission taken down hears none.
TEST_F(GameMissionRuntimeTest, TheMissionHearsItsDebugTextEventsWhileItRuns) {
    GAME_TESTING::FAKE_GAME_LOG_SINKS sinks;
    GAME::Install<GAME_LOG_SINKS>(sinks);
    EXPECT_EQ(GAME_LOG::RaiseDebugText(GAME_LOG::kDebugErrorEvent, "early"), 0);
    runtime.MakeMission();
    EXPECT_EQ(GAME_LOG::RaiseDebugText(GAME_LOG::kDebugMessageEvent, "note"), 1);
    EXPECT_EQ(GAME_LOG::RaiseDebugText(GAME_LOG::kDebugErrorEvent, "first"), 1);
    EXPECT_EQ(GAME_LOG::RaiseDebugText(GAME_LOG::kDebugErrorEvent, "second"), 1);
    EXPECT_EQ(runtime.KeptTexts().DebugError(), "second");
    EXPECT_EQ(GAME_LOG::RaisedDebugText(), nullptr) << "the text lasts only while raised";
    EXPECT_EQ(sinks.window, (std::vector<std::string>{"0 0 note", "0 12 first", "0 12 second"}));
    runtime.DestroyMission();
    EXPECT_EQ(GAME_LOG::RaiseDebugText(GAME_LOG::kDebugErrorEvent, "late"), 0);
    GAME::Remove<GAME_LOG_SINKS>();
}

// With the player's plane for the controls each mission makes them, and
// each frame's run hands the five values on.
TEST_F(GameMissionRuntimeTest, TheMissionsControlsHandTheirValuesToThePlayersPlane) {
    GAME_TESTING::FAKE_PLAYER_CONTROL_PLANE plane;
    GAME::Install<MISSION_LOOP::PLAYER_CONTROL_PLANE>(plane);
    runtime.ProcessPlayerControls();
    runtime.MakeMission();
    ASSERT_NE(runtime.Controls(), nullptr);
    runtime.Controls()->AddKeyRate(MISSION_LOOP::kThrottleRate, 100.0f);
    runtime.ProcessPlayerControls();
    ASSERT_EQ(plane.values.size(), 1u);
    EXPECT_EQ(plane.values[0].throttle, 1.0f);
    runtime.DestroyMission();
    EXPECT_EQ(runtime.Controls(), nullptr);
    GAME::Remove<MISSION_LOOP::PLAYER_CONTROL_PLANE>();
}

// A key held through the pause moves nothing: its rates are dropped, not
// saved up for the first frame after the pause.
TEST_F(GameMissionRuntimeTest, TheKeyRatesHeldThroughThePauseAreDropped) {
    GAME_TESTING::FAKE_PLAYER_CONTROL_PLANE plane;
    GAME::Install<MISSION_LOOP::PLAYER_CONTROL_PLANE>(plane);
    runtime.MakeMission();
    ASSERT_NE(runtime.Controls(), nullptr);
    runtime.TogglePause();
    for (int frame = 0; frame < 3; ++frame) {
        runtime.Controls()->AddKeyRate(MISSION_LOOP::kThrottleRate, 0.5f);
        runtime.ProcessPlayerControls();
    }
    EXPECT_TRUE(plane.values.empty()) << "the controls rest while paused";
    runtime.TogglePause();
    runtime.ProcessPlayerControls();
    ASSERT_EQ(plane.values.size(), 1u);
    EXPECT_EQ(plane.values[0].throttle, 0.0f);
    runtime.DestroyMission();
    GAME::Remove<MISSION_LOOP::PLAYER_CONTROL_PLANE>();
}

TEST_F(GameMissionRuntimeTest, AScriptsMessageReachesTheScreenAndTheChatList) {
    GAME_TESTING::FAKE_GAME_LOG_SINKS sinks;
    GAME::Install<GAME_LOG_SINKS>(sinks);
    MISSION_LOOP::MISSION_SCRIPT_GAME scriptGame{runtime};
    scriptGame.ShowMessage("Take off\n  and climb");
    EXPECT_EQ(sinks.wrapped, (std::vector<std::string>{"Take off", "and climb"}));
    EXPECT_EQ(sinks.window, (std::vector<std::string>{"1 15 Take off", "1 15 and climb"}));
    GAME::Remove<GAME_LOG_SINKS>();
}

// The film key records the running mission: every tick's ground check
// steps the film (while ghosting too, with no collisions to check), the
// end of the mission's flying closes it, and the films stay listed.
TEST_F(GameMissionRuntimeTest, TheFilmKeyRecordsTheRunningMissionUntilItsFlyingEnds) {
    flight.groundCheck = [this] { runtime.CheckPlayerGroundCollisions(); };
    TESTING::SCRATCH_FOLDER scratch{"mission-films"};
    GAME_TESTING::FAKE_GAME_LOG_SINKS sinks;
    GAME::Install<GAME_LOG_SINKS>(sinks);
    GAME_TESTING::FAKE_FILM_RECORDER recorder;
    recorder.folder = scratch.Path() + "/";
    GAME::Install<FILM_RECORDER>(recorder);
    runtime.StartFilmRecording();
    EXPECT_TRUE(recorder.calls.empty()) << "no mission, no film";
    runtime.MakeMission();
    Frames(1);
    runtime.StartFilmRecording();
    ASSERT_EQ(runtime.RecordedFilms(), 1);
    Frames(3);
    EXPECT_EQ(std::count(recorder.calls.begin(), recorder.calls.end(), "step"), 3);
    runtime.Frame()->End().ghost = 1;
    ClockNow() += 2 * MISSION_LOOP::MISSION_FRAME::kTickMilliseconds;
    Frames(1);
    EXPECT_EQ(std::count(recorder.calls.begin(), recorder.calls.end(), "step"), 6) << "one a tick";
    runtime.Frame()->End().ghost = 0;
    runtime.Frame()->EndMissionFlying();
    Frames(1);
    EXPECT_EQ(recorder.calls.back(), "end");
    EXPECT_FALSE(runtime.Films()->Recording());
    runtime.ClearRecordedFilms();
    EXPECT_EQ(runtime.RecordedFilms(), 0);
    runtime.DestroyMission();
    GAME::Remove<FILM_RECORDER>();
    GAME::Remove<GAME_LOG_SINKS>();
}

TEST_F(GameMissionRuntimeTest, ThePilotFileIsSavedEveryTenSecondsOfAnOfflineMission) {
    int saves = 0;
    GAME_TESTING::FAKE_PILOT_RECORDS pilots;
    pilots.savePilot = [&saves] {
        ++saves;
        return true;
    };
    GAME::Install<PILOT_RECORDS>(pilots);
    runtime.MakeMission();
    Frames(499);
    EXPECT_EQ(saves, 0);
    Frames(2);
    EXPECT_EQ(saves, 1);
    runtime.DestroyMission();
    GAME::Remove<PILOT_RECORDS>();
}

// While recording, the end of the pause writes the restarted clock.
TEST_F(GameMissionRuntimeTest, ThePauseMutesTheSoundsAndTheEndOfItUnmutesThem) {
    GAME_TESTING::FAKE_VIEW_COMMAND_HOST views;
    views.recording = true;
    GAME::Install<MISSION_LOOP::VIEW_COMMAND_HOST>(views);
    runtime.MakeMission();
    runtime.TogglePause();
    EXPECT_TRUE(views.muted);
    EXPECT_EQ(views.calls, std::vector<std::string>{"delete sounds"});
    runtime.TogglePause();
    EXPECT_FALSE(views.muted);
    EXPECT_EQ(views.calls, (std::vector<std::string>{"delete sounds", "film 46"}));
    runtime.DestroyMission();
    GAME::Remove<MISSION_LOOP::VIEW_COMMAND_HOST>();
}

TEST_F(GameMissionRuntimeTest, ThePauseKeyStopsAnOfflineMissionsTicksUntilPressedAgain) {
    runtime.MakeMission();
    Frames(2);
    runtime.TogglePause();
    ASSERT_TRUE(runtime.Paused());
    const std::uint32_t ticks = runtime.Frame()->TicksRun();
    Frames(3);
    EXPECT_EQ(runtime.Frame()->TicksRun(), ticks);
    EXPECT_EQ(flight.Count("InstallKeyCapture"), 1);
    runtime.TogglePause();
    EXPECT_FALSE(runtime.Paused());
    Frames(2);
    EXPECT_GT(runtime.Frame()->TicksRun(), ticks);
}
