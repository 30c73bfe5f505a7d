// Planes of the game data's fighter through their sorties: placement,
// leaving and repair, pilots and regulation, the step and the faces the
// computer units see, over a faked world with one land airfield.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ai/framework/task.h"
#include "base/events/receivers.h"
#include "base/small_utilities.h"
#include "base/testing/scoped_interface.h"
#include "defs/game_def.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "flight/data/realism_option_sets.h"
#include "flight/elements/wing_element.h"
#include "flight/stores/bay_or_rack.h"
#include "flight/stores/store_tables.h"
#include "flight/tests/flight_test_support.h"
#include "gamedata/tests/archive_fixture.h"
#include "planes/core/plane.h"
#include "planes/core/plane_task.h"
#include "planes/core/plane_type_list.h"
#include "planes/core/player_plane.h"
#include "planes/core/table_message.h"
#include "planes/crew/plane_pilot.h"
#include "planes/crew/wreck_ring.h"
#include "planes/testing/fake_plane_scene.h"
#include "planes/testing/fake_plane_world.h"
#include "planes/testing/recording_plane_state_host.h"
#include "planes/testing/recording_wreck_world.h"
#include "scene/objects/scene_object.h"
#include "world/objects/object_models.h"
#include "world/terrain_world/airfields.h"
#include "world/terrain_world/world_files.h"

namespace {

using PLANES::PLANE;

struct CODE_MODELS : OBJECT_MODELS {
    OBJECT* Load(const char*, int) override { return new OBJECT; }
};

struct COUNTING_PILOT : PLANES::PLNPILOT {
    int starts = 0, finishes = 0;
    const char* GetShortName() const override { return "counting"; }
    void Start(PLANE&) override { ++starts; }
    void Finish(PLANE&) override { ++finishes; }
};

struct TASK : PLANES::PLANE_TASK {
    int kind = 2;
    bool destroys = false;
    std::unique_ptr<PLANE>* owner = nullptr;
    int Kind() const override { return kind; }
    const char* Name() const override { return "Goto"; }
    void Update(PLANE&) override {
        if (destroys)
            owner->reset();
    }
};

struct COUNTING_REGULATOR : AI::REGULATOR<PLANE> {
    int calls = 0;
    void Regulate(PLANE&) override { ++calls; }
};

struct OTHER_UNIT : AI::UNITI {
    const char* GetName() const override { return "tank"; }
    int GetSide() const override { return 0; }
    VECTOR3 GetPosition() const override { return {0, 0, 0}; }
    const char* GetClassName() const override { return "TANK"; }
};

class PlaneSortieTest : public SERVICES_TESTING::ARCHIVES {
protected:
    void SetUp() override {
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        table_.LoadPlanesList();
        typeId_ = table_.ByIndex(0)->record.typeId;
        OBJECT_MODELS::SetCurrent(&models_);
        auto definition = std::make_unique<GAME_DEF>();
        definition_ = definition.get();
        SetCurrentGameDef(std::move(definition));
        TERRAIN_WORLD::ResetAirfieldNumbering();
        TERRAIN_WORLD::AIRFIELD_TYPE type;
        type.spotCount = 8;
        type.spotSpacing = 30;
        type.rowDepth = 20;
        MATRIX4 placement = MATRIX4::Identity;
        airfield_ = TERRAIN_WORLD::CreateStaticAirfield(nullptr, &type, placement, 40, 600);
        airfield_->camp = 0;
        airfield_->kind = 1;
        GAME::TABLE_RANDOM::Seed(5);
    }
    void TearDown() override {
        PLANES::WreckRing().DeleteAllWrecks();
        PLANES::WreckRing().ClearWreckRing();
        TERRAIN_WORLD::ClearAirfields();
        SetCurrentGameDef(nullptr);
        OBJECT_MODELS::SetCurrent(nullptr);
        AI::ClearAllUnitTypes();
        ARCHIVES::TearDown();
    }
    std::unique_ptr<PLANE> Make(bool human = false, bool remote = false) {
        return std::make_unique<PLANE>(table_, typeId_, human, remote, 0);
    }

    PLANES::PLANE_TYPE_TABLE table_;
    int typeId_ = 0;
    CODE_MODELS models_;
    GAME_DEF* definition_ = nullptr;
    TERRAIN_WORLD::AIRFIELD* airfield_ = nullptr;
    GAME_TESTING::FAKE_PLANE_SCENE scene_;
    GAME_TESTING::SCOPED_INTERFACE<PLANE_SCENE> installed_{scene_};
    REALISM_OPTION_SETS options_;
    GAME_TESTING::SCOPED_INTERFACE<PHYSICS_OPTIONS> optionsInstalled_{options_};
    GAME_TESTING::FAKE_PLANE_WORLD world_;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_WORLD> worldInstalled_{world_};
};

TEST_F(PlaneSortieTest, AnAirStartClimbsWithinTheOxygenLevelAndASecondPlacementDoesNothing) {
    const struct { float oxygen, height; } cases[] = {{1500, 1500}, {3000, 2500}, {600, 750}};
    for (const auto& c : cases) {
        definition_->oxygenLevel1 = c.oxygen;
        std::unique_ptr<PLANE> plane = Make();
        const VECTOR3 point{100, 200, 500}, heading{0, 1, 0};
        plane->PlaceForStart(false, &point, &heading);
        ASSERT_TRUE(plane->InWorld());
        EXPECT_NEAR(plane->worldPosition[1], c.height, 5.0) << c.oxygen;
        EXPECT_EQ(plane->StartCount(), 1);
        const double x = plane->worldPosition[0];
        const VECTOR3 other{900, 900, 900};
        plane->PlaceForStart(true, &other, nullptr);
        EXPECT_EQ(plane->StartCount(), 1);
        EXPECT_EQ(plane->worldPosition[0], x);
        EXPECT_EQ(plane->Canopy().state, 1);
        EXPECT_EQ(plane->BombBay().counter, 40);
    }
}

// The player's air start from his airfield: an offline game of type 3
// with "CreationHeight" starts him that high above the ground, unless it
// also names "CreationPlace"; online, or another game type, keeps the
// oxygen level's height.
TEST_F(PlaneSortieTest, AnOfflineTypeThreeGameSetsThePlayersAirStartHeight) {
    const struct {
        int type;
        bool online, place;
        float height;
    } cases[] = {
        {3, false, false, 700}, {3, false, true, 1500}, {3, true, false, 1500}, {1, false, false, 1500}};
    definition_->oxygenLevel1 = 1500;
    for (const auto& c : cases) {
        definition_->type = c.type;
        definition_->extraParams = std::make_unique<W3::NAMED_VALUES>(8);
        definition_->extraParams->Add(std::make_unique<W3::VALUE_T_NAME_HASH<int>>(700, "CreationHeight"));
        if (c.place)
            definition_->extraParams->Add(std::make_unique<W3::VALUE_T_NAME_HASH<int>>(1, "CreationPlace"));
        world_.online = c.online;
        std::unique_ptr<PLANE> plane = Make(true);
        plane->SelectAirfield(airfield_->id, 0, PLANE::kLandAirfields);
        plane->PlaceForStart(false, nullptr, nullptr);
        ASSERT_TRUE(plane->InWorld());
        EXPECT_NEAR(plane->GetPosition().z, c.height, 5.0) << c.type << c.online << c.place;
    }
    world_.online = false;
}

// The player's controls left over from the last flight start centred: in
// the air with the lever up and the throttle full, on the ground with the
// lever down and the ground start's throttle, which the mission's controls
// take too; a computer plane's start leaves them alone. Every plane placed
// on the ground stands with its wheel brake (the lever) on in the flight
// model, every one in the air with it off.
TEST_F(PlaneSortieTest, ThePlayersStartCentresHisControls) {
    const struct {
        bool human, onGround;
        float lever, throttle;
    } cases[] = {{true, false, 0.0f, 1.0f},
                 {true, true, 1.0f, 0.1f},
                 {false, false, 0.7f, 0.3f},
                 {false, true, 0.7f, 0.3f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.human ? "player " : "computer ") + (c.onGround ? "ground" : "air"));
        world_.controlResets.clear();
        PLANES::PLAYER_CONTROL_VALUES& values = PLANES::PlayerControlValues();
        values = PLANES::PLAYER_CONTROL_VALUES{};
        values.roll = values.pitch = values.yaw = 0.5f;
        values.appliedRoll = values.appliedPitch = values.appliedYaw = 0.4f;
        values.lever = 0.7f;
        values.throttle = 0.3f;
        std::unique_ptr<PLANE> plane = Make(c.human);
        plane->SelectAirfield(airfield_->id, 0, PLANE::kLandAirfields);
        plane->PlaceForStart(c.onGround, nullptr, nullptr);
        ASSERT_TRUE(plane->InWorld());
        const float centred = c.human ? 0.0f : 0.5f, applied = c.human ? 0.0f : 0.4f;
        EXPECT_EQ(values.roll, centred);
        EXPECT_EQ(values.pitch, centred);
        EXPECT_EQ(values.yaw, centred);
        EXPECT_EQ(values.appliedRoll, applied);
        EXPECT_EQ(values.appliedYaw, applied);
        EXPECT_EQ(values.lever, c.lever) << c.human << c.onGround;
        EXPECT_EQ(values.throttle, c.throttle) << c.human << c.onGround;
        const float braked = c.onGround ? 1.0f : 0.0f;
        EXPECT_EQ(plane->Lever(), braked);
        EXPECT_EQ(plane->wheelBrake, braked);
        if (c.human) {
            EXPECT_EQ(world_.controlResets, std::vector<float>{c.throttle});
        } else {
            EXPECT_TRUE(world_.controlResets.empty());
        }
        values = PLANES::PLAYER_CONTROL_VALUES{};
    }
}

// The player's first control input after a ground start hands the plane
// his own brake (none held): the parked plane's brake comes off.
TEST_F(PlaneSortieTest, ThePlayersFirstInputReleasesTheGroundStartsBrake) {
    std::unique_ptr<PLANE> plane = Make(true);
    plane->SelectAirfield(airfield_->id, 0, PLANE::kLandAirfields);
    plane->PlaceForStart(true, nullptr, nullptr);
    plane->SetPilot(PLANES::PlayerPilot());
    ASSERT_EQ(plane->wheelBrake, 1.0f);
    PLANES::PLAYER_CONTROL_VALUES& values = PLANES::PlayerControlValues();
    AI::REGULABLE_BASE::RegulateAll();
    EXPECT_EQ(plane->wheelBrake, 1.0f) << "no input: the brake stays on";
    values.inputActive = true;
    values.lever = 0.0f;
    AI::REGULABLE_BASE::RegulateAll();
    EXPECT_EQ(plane->Lever(), 0.0f);
    EXPECT_EQ(plane->wheelBrake, 0.0f);
    values = PLANES::PLAYER_CONTROL_VALUES();
    plane->ResetManeuver();
}

// The player's air start from his spot keeps the spot's heading only while
// no hostile plane counts: one whose pilot is at least 90 % hurt does not,
// a healthy one far away sends him off on a drawn heading.
TEST_F(PlaneSortieTest, OnlyAHostileWhosePilotCanFightTurnsThePlayersAirStart) {
    auto start = [this] {
        std::unique_ptr<PLANE> plane = Make(true);
        plane->SelectAirfield(airfield_->id, 0, PLANE::kLandAirfields);
        plane->PlaceForStart(false, nullptr, nullptr);
        EXPECT_TRUE(plane->InWorld());
        return plane->GetDirection();
    };
    const VECTOR3 alone = start();
    const struct {
        float hostileHealth;
        bool keepsHeading;
    } cases[] = {{5.0f, true}, {100.0f, false}};
    for (const auto& c : cases) {
        auto hostile = std::make_unique<PLANE>(table_, typeId_, false, false, 1);
        const VECTOR3 far{60000, 60000, 800};
        hostile->PlaceForStart(false, &far, nullptr);
        hostile->pilotHealth = c.hostileHealth;
        const VECTOR3 heading = start();
        const float along = heading.x * alone.x + heading.y * alone.y;
        EXPECT_EQ(along > 0.999f, c.keepsHeading) << c.hostileHealth << " " << along;
    }
}

TEST_F(PlaneSortieTest, AGroundStartTurnsBySpotAndStandsWithEnginesStoppedAndDoorsOpen) {
    definition_->runwayAngle = 60;
    for (int spot : {3, 4}) {
        std::unique_ptr<PLANE> plane = Make();
        plane->SelectAirfield(airfield_->id, spot, PLANE::kLandAirfields);
        plane->PlaceForStart(true, nullptr, nullptr);
        ASSERT_TRUE(plane->InWorld());
        VECTOR3 facing{0, 1, 0}, position{0, 0, 0};
        airfield_->GetSpotPosition(spot, facing, position);
        // The runway's direction turned by the angle, towards the runway.
        const VECTOR3 forward = plane->GetForward();
        const VECTOR3 axis = airfield_->axis;
        const float turned = std::atan2(forward.y, forward.x) - std::atan2(axis.y, axis.x);
        const float degrees = std::remainder(turned * 180.0f / 3.14159265f, 360.0f);
        EXPECT_NEAR(degrees, spot == 3 ? 60.0f : -60.0f, 1.0f) << spot;
        EXPECT_GT(forward.x * facing.x + forward.y * facing.y, 0.8f) << spot;
        EXPECT_EQ(plane->flightState, 0);
        EXPECT_TRUE(plane->AllEnginesStopped());
        EXPECT_EQ(plane->Canopy().state, 0);
        EXPECT_EQ(plane->Canopy().counter, 50);
        EXPECT_EQ(plane->CargoDoor().counter, 20);
        EXPECT_EQ(plane->BombBay().state, 3);
        EXPECT_NEAR(plane->GetPosition().x, position.x, 1.0f);
        EXPECT_NEAR(plane->GetPosition().y, position.y, 1.0f);
    }
}

// A human who gives back the spot he was given starts at the runway's
// start facing along the runway, "RunwayAngle" notwithstanding (it turns
// parked planes only); the spot is free again.
TEST_F(PlaneSortieTest, WithoutASpotTheGroundStartStandsAtTheRunwaysStartAlongIt) {
    definition_->runwayAngle = 60;
    std::unique_ptr<PLANE> plane = Make(true);
    plane->SelectAirfield(airfield_->id, -1, PLANE::kLandAirfields);
    const int spot = plane->Spot();
    ASSERT_GE(spot, 0);
    plane->GiveBackSpot();
    EXPECT_EQ(plane->Spot(), -1);
    EXPECT_EQ(plane->Airfield(), airfield_);
    EXPECT_EQ(airfield_->spots[static_cast<std::size_t>(spot)], 0);
    plane->PlaceForStart(true, nullptr, nullptr);
    ASSERT_TRUE(plane->InWorld());
    const VECTOR3 forward = plane->GetForward();
    // Nose up on its tail wheel: the forward axis's level part along the runway.
    const float level = std::hypot(forward.x, forward.y);
    EXPECT_NEAR((forward.x * airfield_->axis.x + forward.y * airfield_->axis.y) / level, 1.0f, 1e-4f);
    EXPECT_NEAR(plane->GetPosition().x, airfield_->start.x, 0.5f);
    EXPECT_NEAR(plane->GetPosition().y, airfield_->start.y, 0.5f);
    EXPECT_EQ(plane->flightState, 0);
}

TEST_F(PlaneSortieTest, LeavingGivesAComputerPlanesSpotBackButNeverAHumans) {
    std::unique_ptr<PLANE> human = Make(true);
    EXPECT_EQ(human->LeaveWorld(), 0) << "not in the world";
    human->SelectAirfield(airfield_->id, -1, PLANE::kLandAirfields);
    const int humanSpot = human->Spot();
    ASSERT_GE(humanSpot, 0);
    human->PlaceForStart(true, nullptr, nullptr);
    EXPECT_EQ(human->LeaveWorld(), 1);
    EXPECT_EQ(airfield_->spots[static_cast<std::size_t>(humanSpot)], 1);

    std::unique_ptr<PLANE> computer = Make();
    computer->SelectAirfield(-1, -1, PLANE::kLandAirfields);
    ASSERT_EQ(computer->Airfield(), airfield_);
    const int spot = computer->Spot();
    ASSERT_GE(spot, 0);
    computer->PlaceForStart(true, nullptr, nullptr);
    EXPECT_EQ(world_.registered, 1);
    EXPECT_EQ(computer->LeaveWorld(), 1);
    EXPECT_EQ(world_.registered, 0);
    EXPECT_EQ(airfield_->spots[static_cast<std::size_t>(spot)], 0);
    EXPECT_EQ(computer->LeaveWorld(), 0);

    // Online the spot is asked for and given back through the server.
    world_.online = true;
    std::unique_ptr<PLANE> online = Make();
    online->SelectAirfield(-1, -1, PLANE::kLandAirfields);
    EXPECT_TRUE(online->SpotRequested());
    EXPECT_FALSE(online->OnSpotAnswer(airfield_->id, 8)) << "no such spot";
    EXPECT_FALSE(online->OnSpotAnswer(77, 1)) << "no such airfield";
    EXPECT_TRUE(online->SpotRequested());
    EXPECT_TRUE(online->OnSpotAnswer(airfield_->id, 5));
    online->PlaceForStart(true, nullptr, nullptr);
    online->LeaveWorld();
    const int size = online->SizeClass();
    const std::vector<GAME_TESTING::FAKE_PLANE_WORLD::MESSAGE> expected = {{23, airfield_->id, size, 0},
                                                                           {24, airfield_->id, 5, size}};
    EXPECT_EQ(world_.messages, expected);

    // Placed while its request is out, the plane still waits for the
    // answer; the server's "no spot" ends the wait without one.
    std::unique_ptr<PLANE> waiting = Make();
    waiting->SelectAirfield(-1, -1, PLANE::kLandAirfields);
    waiting->PlaceForStart(true, nullptr, nullptr);
    EXPECT_TRUE(waiting->SpotRequested()) << "the placement keeps the request";
    EXPECT_FALSE(waiting->OnSpotAnswer(airfield_->id, -1));
    EXPECT_FALSE(waiting->SpotRequested());
    EXPECT_EQ(waiting->Spot(), -1);
    waiting->LeaveWorld();
}

// The game data's fighter takes rockets or bombs under each wing and a drop
// tank under its fuselage: a start builds the racks of its chosen load
// (rockets left, bombs right), and the next start builds them again from
// the same words.
TEST_F(PlaneSortieTest, AStartBuildsTheRacksOfTheChosenLoad) {
    for (const char* path :
         {BOMB_TABLE_RECORD::kPath, ROCKET_TABLE_RECORD::kPath, DROP_TANK_TABLE_RECORD::kPath})
        table_.LoadWeaponTable(path);
    std::unique_ptr<PLANE> plane = Make();
    for (int i = 0; i < 3; ++i)
        for (int w = 0; w < 2; ++w) plane->chosenLoad[i][w] = plane->data->Uint32(600 + 8 * i + 4 * w);
    plane->chosenLoad[0][1] = 0;
    plane->chosenLoad[2][0] &= RACK_LOAD::kExternal;
    const VECTOR3 point{100, 200, 500}, heading{0, 1, 0};
    plane->PlaceForStart(false, &point, &heading);
    for (int i = 0; i < 3; ++i) ASSERT_NE(plane->racks[i], nullptr) << i;
    EXPECT_EQ(plane->racks[0]->rocketCount, 4);
    EXPECT_EQ(plane->racks[2]->bombCount, 2);
    EXPECT_GT(plane->racks[1]->GetDropTankMass(), 200.0f);
    EXPECT_EQ(plane->rocketTotal, 4);
    EXPECT_EQ(plane->bombTotal, 2);
    plane->LeaveWorld();
    plane->racks[0]->JettisonRockets();
    plane->PlaceForStart(false, &point, &heading);
    EXPECT_EQ(plane->rocketTotal, 0) << "jettisoned rockets stay gone until the repair";
    EXPECT_EQ(plane->bombTotal, 2);
    LoadedBombTable().Free();
    LoadedRocketTable().Free();
    LoadedDropTankTable().Free();
}

TEST_F(PlaneSortieTest, RepairZeroKeepsTheFuelAndOneRefillsIt) {
    std::unique_ptr<PLANE> plane = Make();
    const float full = plane->fuelLoad;
    plane->fuel = full / 2.0f;
    plane->Repair(0);
    EXPECT_FLOAT_EQ(plane->fuel, full / 2.0f);
    plane->Repair(1);
    EXPECT_FLOAT_EQ(plane->fuel, full);
}

// A plane restored for a new sortie carries nothing of the last one: no
// racks, no chosen load, no cargo or paratroopers aboard; its fuel is full.
TEST_F(PlaneSortieTest, RestoreTakesOffTheLastSortiesLoadAndCargo) {
    table_.LoadWeaponTable(ROCKET_TABLE_RECORD::kPath);
    std::unique_ptr<PLANE> plane = Make();
    plane->chosenLoad[0][0] = plane->data->Uint32(600);
    const VECTOR3 point{100, 200, 500};
    plane->PlaceForStart(false, &point, nullptr);
    ASSERT_NE(plane->racks[0], nullptr);
    plane->cargoKind = 1;
    plane->paratrooperCount = 10;
    plane->cargoMass[1] = 800.0f;
    plane->fuel = plane->fuelLoad / 3.0f;
    plane->LeaveWorld();
    plane->Restore();
    EXPECT_EQ(plane->racks[0], nullptr);
    EXPECT_EQ(plane->chosenLoad[0][0], 0u);
    EXPECT_EQ(plane->rocketTotal, 0);
    EXPECT_EQ(plane->paratrooperCount, 0);
    EXPECT_EQ(plane->cargoMass[1], 0.0f);
    EXPECT_FLOAT_EQ(plane->fuel, plane->fuelLoad);
    LoadedRocketTable().Free();
}

TEST_F(PlaneSortieTest, PilotsSwitchOnlyWhenTheyDiffer) {
    std::unique_ptr<PLANE> plane = Make();
    COUNTING_PILOT pilot;
    plane->SetPilot(pilot);
    plane->SetPilot(pilot);
    EXPECT_EQ(pilot.starts, 1);
    EXPECT_EQ(pilot.finishes, 0);
    plane->ResetManeuver();
    EXPECT_EQ(pilot.finishes, 1);
    EXPECT_EQ(&plane->Pilot(), &PLANES::DummyPilot());
}

TEST_F(PlaneSortieTest, AnIdlePlaneLeavesTheRegulatedListUntilATaskComes) {
    std::unique_ptr<PLANE> plane = Make();
    const VECTOR3 point{0, 0, 500};
    plane->PlaceForStart(false, &point, nullptr);
    EXPECT_TRUE(plane->InRegulationList());
    AI::REGULABLE_BASE::RegulateAll();
    EXPECT_FALSE(plane->InRegulationList());
    AI::REGULABLE_BASE::RegulateAll();
    TASK task;
    plane->PushTask(task);
    EXPECT_TRUE(plane->InRegulationList());
    AI::REGULABLE_BASE::RegulateAll();
    EXPECT_TRUE(plane->InRegulationList()) << "a task keeps it regulated";
    plane->PopAllTasks();
}

TEST_F(PlaneSortieTest, APlaneDestroyedByItsOwnTaskIsRegulatedNoFurther) {
    std::unique_ptr<PLANE> plane = Make();
    const VECTOR3 point{0, 0, 500};
    plane->PlaceForStart(false, &point, nullptr);
    COUNTING_REGULATOR regulator;
    plane->AttachRegulator(regulator);
    TASK task;
    task.destroys = true;
    task.owner = &plane;
    plane->PushTask(task);
    AI::REGULABLE_BASE::RegulateAll();
    EXPECT_EQ(plane, nullptr);
    EXPECT_EQ(regulator.calls, 0);
}

TEST_F(PlaneSortieTest, ThePlayersControlsWaitForTheAutopilotAndTheThrottleLock) {
    std::unique_ptr<PLANE> plane = Make(true);
    const VECTOR3 point{0, 0, 500};
    plane->PlaceForStart(false, &point, nullptr);
    plane->SetPilot(PLANES::PlayerPilot());
    PLANES::PLAYER_CONTROL_VALUES& values = PLANES::PlayerControlValues();
    values = PLANES::PLAYER_CONTROL_VALUES();
    values.inputActive = true;
    values.throttle = 0.3f;
    values.lever = 0.5f;
    TASK autopilot;
    plane->PushTask(autopilot);
    const float throttle = plane->throttleCommand;
    AI::REGULABLE_BASE::RegulateAll();
    EXPECT_EQ(plane->throttleCommand, throttle);
    EXPECT_EQ(plane->Lever(), 0.0f);
    // The user task hands the plane back to the player's controls.
    plane->PopAllTasks();
    TASK user;
    user.kind = AI::kTaskKindUzer;
    plane->PushTask(user);
    AI::REGULABLE_BASE::RegulateAll();
    EXPECT_EQ(plane->throttleCommand, 0.3f);
    EXPECT_EQ(plane->Lever(), 0.5f);
    plane->SetThrottle(throttle, 0);
    plane->SetLeverPosition(0.0f);
    plane->PopAllTasks();
    values.throttleLock = true;
    AI::REGULABLE_BASE::RegulateAll();
    EXPECT_EQ(plane->throttleCommand, throttle) << "the lock holds the throttle";
    EXPECT_EQ(plane->Lever(), 0.5f) << "the lever still works";
    values = PLANES::PLAYER_CONTROL_VALUES();
    plane->ResetManeuver();
}

TEST_F(PlaneSortieTest, ARemoteCopyNearTheGroundIsHeldTwiceItsMarginAbove) {
    std::unique_ptr<PLANE> plane = Make(false, true);
    const VECTOR3 point{0, 0, 300};
    plane->PlaceForStart(false, &point, nullptr);
    plane->SetLowHeightMargin(5.0f);
    plane->worldPosition[1] = 1.0;
    plane->SetThrottle(0.2f, 0);
    plane->SetNetworkSteps(0);
    world_.now = 10000;
    EXPECT_TRUE(plane->Step());
    EXPECT_NEAR(plane->worldPosition[1], 10.0, 0.001);
    EXPECT_GE(plane->throttleCommand, 0.8f);
}

TEST_F(PlaneSortieTest, AStoppedPlaneOnWaterStopsAndOneOnNoSurfaceIsAWreck) {
    const struct {
        int surface, state;
        bool flies;
    } cases[] = {{6, 3, true}, {0, 4, false}, {3, 0, true}};
    for (const auto& c : cases) {
        world_.surface = c.surface;
        std::unique_ptr<PLANE> plane = Make();
        plane->SelectAirfield(airfield_->id, 2, PLANE::kLandAirfields);
        plane->PlaceForStart(true, nullptr, nullptr);
        bool flies = true;
        for (int i = 0; i < 4 && flies; ++i) flies = plane->Step();
        EXPECT_EQ(plane->flightState, c.state) << c.surface;
        EXPECT_EQ(flies, c.flies) << c.surface;
    }
}

TEST_F(PlaneSortieTest, ADamagedPlayersPlaneStandingAsksForServiceAfterTheRepairTime) {
    definition_->repairTime = 30;
    std::unique_ptr<PLANE> plane = Make(true);
    plane->SelectAirfield(airfield_->id, 1, PLANE::kLandAirfields);
    plane->PlaceForStart(true, nullptr, nullptr);
    plane->damaged = 1;
    world_.serviceSends = true;
    for (int i = 0; i < 1500; ++i) plane->Step();
    EXPECT_EQ(world_.serviceRequests, 0);
    EXPECT_EQ(plane->StoppedSteps(), 1500);
    plane->Step();
    EXPECT_EQ(world_.serviceRequests, 1);
    EXPECT_TRUE(plane->ServiceRequested());
}

// A plane that flew and stands again nearer another airfield takes it as
// its home; the player is told so with the time of day (text 973).
TEST_F(PlaneSortieTest, ThePlayerStandingAtAnotherAirfieldHearsOfHisNewHome) {
    struct SHOWN : GAME::RECEIVER<PLANES::FLIGHT_SENTENCE> {
        std::vector<std::string> texts;
        std::vector<int> ids;
        void Receive(PLANES::FLIGHT_SENTENCE& sentence) override {
            ids.push_back(sentence.id);
            texts.push_back(sentence.text.c_str());
        }
    } shown;
    GAME::LoadGameTexts();
    for (const bool human : {true, false}) {
        SCOPED_TRACE(human);
        shown.ids.clear();
        shown.texts.clear();
        std::unique_ptr<PLANE> plane = Make(human);
        plane->SelectAirfield(airfield_->id, 1, PLANE::kLandAirfields);
        plane->PlaceForStart(true, nullptr, nullptr);
        // Ten above the ground for a step: it has flown.
        const float standing = plane->worldPosition[1];
        plane->worldPosition[1] = standing + 10.0f;
        plane->UpdateModelMatrix();
        plane->Step();
        TERRAIN_WORLD::AIRFIELD_TYPE type;
        type.spotCount = 2;
        MATRIX4 placement = MATRIX4::Identity;
        const float away = human ? 5000.0f : 8000.0f;
        placement.m[3][0] = placement.m[3][1] = away;
        TERRAIN_WORLD::AIRFIELD* other =
            TERRAIN_WORLD::CreateStaticAirfield(nullptr, &type, placement, 40, 600);
        other->camp = 0;
        other->kind = 1;
        // Down again at the other airfield.
        plane->worldPosition[0] = plane->worldPosition[2] = away;
        plane->worldPosition[1] = standing;
        plane->UpdateModelMatrix();
        plane->flightState = 0;
        plane->Step();
        EXPECT_EQ(plane->Airfield(), other);
        EXPECT_EQ(shown.ids, human ? std::vector<int>{973} : std::vector<int>{});
        if (human) {
            EXPECT_EQ(shown.texts, std::vector<std::string>{"New home airfield chosen at 09:30"});
        }
    }
    GAME::FreeGameTexts();
}

TEST_F(PlaneSortieTest, TheUnitsSeeAPlaneInCloudsAsNoTarget) {
    std::unique_ptr<PLANE> a = Make(), b = Make();
    const VECTOR3 near{0, 0, 500}, far{3000, 0, 500};
    a->PlaceForStart(false, &near, nullptr);
    b->PlaceForStart(false, &far, nullptr);
    EXPECT_EQ(PLANES::FindNearestPlane(VECTOR3{0, 0, 500}, 1, nullptr), a.get());
    a->SetInClouds(true);
    EXPECT_EQ(a->GetSideMask(), 0);
    EXPECT_EQ(PLANES::FindNearestPlane(VECTOR3{0, 0, 500}, -1, nullptr), b.get());
    EXPECT_EQ(PLANES::FindNearestPlane(VECTOR3{0, 0, 500}, -1, b.get()), nullptr);
    EXPECT_EQ(a->GetDebugLabel(), "Pilot : dummy Task: None [NoUnit]  Clouds");
    EXPECT_EQ(PLANES::AsPlane(a.get()), a.get());
    OTHER_UNIT tank;
    EXPECT_EQ(PLANES::AsPlane(&tank), nullptr);
}

// A deck of 200 x 30, 15 above the sea at (5000, 0), heading north.
TERRAIN_WORLD::AIRFIELD* Deck() {
    TERRAIN_WORLD::DECK_DESCRIPTION deck;
    deck.length = 200;
    deck.width = 30;
    deck.offset = VECTOR3{0, 0, 15};
    deck.spotCount = 10;
    return TERRAIN_WORLD::CreateFloatAirfield(0, 5000, 0, 0, deck, 1);
}

TEST_F(PlaneSortieTest, ACarrierStartPutsThePlaneOnTheDecksListAndTheCablesHoldOnlyAMovingPlane) {
    TERRAIN_WORLD::AIRFIELD* deck = Deck();
    ASSERT_NE(deck, nullptr);
    std::unique_ptr<PLANE> plane = Make();
    plane->SelectAirfield(deck->id, -1, PLANE::kAllAirfields);
    plane->PlaceForStart(true, nullptr, nullptr);
    ASSERT_TRUE(plane->InWorld());
    EXPECT_TRUE(plane->OnDeck());
    EXPECT_EQ(PLANE::PlanesOnDeck(*deck), std::vector<PLANE*>{plane.get()});
    EXPECT_NEAR(plane->GetPosition().z, 15.0f, 3.0f);

    // The flight model learns where on the deck the plane is (at the
    // cables near the stern, at the catapult near the bow); the plane lets
    // the cables hold it only while it moves, and the catapult push it only
    // while its engine runs at high power.
    const auto at = [&](float along) {
        return VECTOR3{deck->origin.x + deck->axis.x * along, deck->origin.y + deck->axis.y * along, 16.0f};
    };
    constexpr std::uint16_t kCables = GROUND_FLAG::kOnArrester, kHold = GROUND_FLAG::kArresterHolds,
                            kCatapult = GROUND_FLAG::kOnCatapult, kPush = GROUND_FLAG::kCatapultPushes;
    const struct {
        float along, speed, throttle;
        std::uint16_t flags;
    } cases[] = {
        {-60.0f, 0.03f, 0.1f, kCables}, {-60.0f, 1.0f, 0.1f, kCables | kHold},
        {70.0f, 0.0f, 0.1f, kCatapult}, {70.0f, 0.0f, 1.0f, kCatapult | kPush},
        {0.0f, 1.0f, 1.0f, 0},
    };
    for (const auto& c : cases) {
        std::unique_ptr<PLANE> placed = Make();
        placed->SelectAirfield(deck->id, -1, PLANE::kAllAirfields);
        placed->PlaceForStart(true, nullptr, nullptr);
        // The engine runs up to the throttle with the brakes on.
        placed->StartEngines();
        for (int step = 0; step < 300; ++step) {
            placed->SetThrottle(c.throttle, 0);
            placed->SetLeverPosition(1.0f);
            ASSERT_TRUE(placed->Step());
        }
        placed->SetPose(at(c.along), deck->axis, VECTOR3{0, 0, 1});
        placed->groundSpeed = c.speed;
        placed->trueAirspeed = 0.0f;
        placed->UpdateDeckContact();
        EXPECT_EQ(placed->groundFlags & (kCables | kHold | kCatapult | kPush), c.flags)
            << c.along << " " << c.speed << " " << c.throttle;
        EXPECT_TRUE(placed->IsOnPlatform());
        // Off the deck every deck flag goes.
        placed->SetPose(at(300.0f), deck->axis, VECTOR3{0, 0, 1});
        placed->UpdateDeckContact();
        EXPECT_EQ(placed->groundFlags & (kCables | kHold | kCatapult | kPush | GROUND_FLAG::kOnPlatform), 0);
        placed->LeaveWorld();
    }
    // A plane flying in low over the deck takes the deck as the floor its
    // wheels meet (before, only a plane started on it did, and one coming
    // in to land passed through the deck to the sea); away from it, not.
    {
        std::unique_ptr<PLANE> landing = Make();
        landing->SelectAirfield(deck->id, -1, PLANE::kAllAirfields);
        landing->PlaceForStart(true, nullptr, nullptr);
        landing->flightState = 1;
        landing->onShipDeck = 0;
        landing->SetPose(VECTOR3{at(-40.0f).x, at(-40.0f).y, deck->origin.z + 4.0f}, deck->axis,
                         VECTOR3{0, 0, 1});
        landing->UpdateDeckContact();
        EXPECT_EQ(landing->onShipDeck, 1);
        landing->SetPose(at(300.0f), deck->axis, VECTOR3{0, 0, 1});
        landing->UpdateDeckContact();
        EXPECT_EQ(landing->onShipDeck, 0);
        landing->LeaveWorld();
    }
    plane->LeaveWorld();
    EXPECT_TRUE(PLANE::PlanesOnDeck(*deck).empty());

    // A deck that goes with its ship is forgotten by the planes on it.
    std::unique_ptr<PLANE> parked = Make();
    parked->SelectAirfield(deck->id, -1, PLANE::kAllAirfields);
    parked->PlaceForStart(true, nullptr, nullptr);
    ASSERT_EQ(parked->NearDeck(), deck);
    TERRAIN_WORLD::DeleteFloatAirfield(static_cast<TERRAIN_WORLD::FLOAT_AF*>(deck));
    parked->Step();
    EXPECT_EQ(parked->Airfield(), nullptr);
    EXPECT_EQ(parked->NearDeck(), nullptr);
    EXPECT_EQ(parked->LeaveWorld(), 1);
}

// The hook: a plane running fast onto the cables just after touching down
// catches one, and the cable holds it on past the cables' part of the
// deck and through a hop off it, until it stands on the deck or leaves it.
// A plane flying over the cables, or rolling over them long after it
// touched down, catches none.
TEST_F(PlaneSortieTest, TheHookHoldsACaughtCableUntilThePlaneStandsOnTheDeck) {
    TERRAIN_WORLD::AIRFIELD* deck = Deck();
    ASSERT_NE(deck, nullptr);
    std::unique_ptr<PLANE> plane = Make();
    plane->SelectAirfield(deck->id, -1, PLANE::kAllAirfields);
    plane->PlaceForStart(true, nullptr, nullptr);
    const auto put = [&](float along, float above, std::int32_t state, std::uint32_t groundSteps,
                         float speed) {
        plane->SetPose(VECTOR3{deck->origin.x + deck->axis.x * along, deck->origin.y + deck->axis.y * along,
                               deck->origin.z + above},
                       deck->axis, VECTOR3{0, 0, 1});
        plane->flightState = state;
        plane->groundSteps = groundSteps;
        plane->surfaceSpeed = plane->groundSpeed = speed;
        plane->trueAirspeed = speed;
        plane->UpdateDeckContact();
        return (plane->groundFlags & GROUND_FLAG::kOnArrester) != 0;
    };
    const float length = deck->length;
    EXPECT_FALSE(put(-0.4f * length, 3.0f, 1, 0, 40.0f)) << "flying over the cables";
    EXPECT_TRUE(put(-0.4f * length, 1.5f, 0, 2, 40.0f)) << "touched down on them";
    EXPECT_TRUE(put(0.1f * length, 2.0f, 1, 0, 35.0f)) << "hopping off the deck past them";
    EXPECT_TRUE(put(0.2f * length, 1.5f, 0, 300, 10.0f)) << "rolling on";
    EXPECT_FALSE(put(0.2f * length, 1.5f, 0, 400, 0.0f)) << "standing";
    EXPECT_FALSE(put(0.25f * length, 1.5f, 0, 500, 5.0f)) << "rolling again";
    EXPECT_TRUE(put(-0.4f * length, 1.5f, 0, 600, 5.0f)) << "rolling over them: the deck's cables alone";
    EXPECT_FALSE(put(0.1f * length, 1.5f, 0, 700, 5.0f)) << "and past them";
    EXPECT_TRUE(put(-0.4f * length, 1.5f, 0, 0, 40.0f));
    EXPECT_FALSE(put(0.1f * length, 12.0f, 1, 0, 40.0f)) << "climbed away";
    EXPECT_FALSE(put(0.1f * length, 2.0f, 1, 0, 40.0f)) << "let go for good";
    plane->LeaveWorld();
}

// A plane started on a sailing deck stands where it started on the deck
// while the ship sails and turns under it: its velocity is the deck's, the
// deck carries it, and nothing rolls it off the stern. Before, it started
// at rest in the world and the deck sailed away from under it in 3 s.
TEST_F(PlaneSortieTest, APlaneStartedOnASailingDeckStaysWhereItStartedOnIt) {
    world_.ground = 0.0f;
    world_.surface = 1;  // the sea
    auto* deck = static_cast<TERRAIN_WORLD::FLOAT_AF*>(Deck());
    ASSERT_NE(deck, nullptr);
    constexpr float kSpeed = 12.0f, kStep = 0.02f;
    deck->velocity = VECTOR3{0.0f, kSpeed, 0.0f};
    std::unique_ptr<PLANE> plane = Make();
    plane->SelectAirfield(deck->id, -1, PLANE::kAllAirfields);
    plane->PlaceForStart(true, nullptr, nullptr);
    ASSERT_TRUE(plane->InWorld());
    EXPECT_NEAR(plane->groundVelocity.z, kSpeed, 0.01f) << "moving with the deck";
    const auto along = [&] {
        const VECTOR3 p = plane->GetPosition();
        return (p.x - deck->origin.x) * deck->axis.x + (p.y - deck->origin.y) * deck->axis.y;
    };
    const float start = along();
    float heading = 0.0f;
    for (int step = 0; step < 400; ++step) {
        // Straight for 4 s, then turning left at 3°/s.
        if (step >= 200)
            heading += 0.0523599f * kStep;
        const VECTOR3 forward{-std::sin(heading), std::cos(heading), 0.0f};
        deck->velocity = VECTOR3{forward.x * kSpeed, forward.y * kSpeed, 0.0f};
        deck->origin = VECTOR3{deck->origin.x + deck->velocity.x * kStep,
                               deck->origin.y + deck->velocity.y * kStep, deck->origin.z};
        deck->axis = forward;
        deck->lateral = VECTOR3{forward.y, -forward.x, 0.0f};
        deck->UpdateGeometry();
        for (PLANE* on : PLANE::PlanesOnDeck(*deck)) on->RideDeck(*deck);
        ASSERT_TRUE(plane->Step()) << step;
        ASSERT_EQ(plane->flightState, 0) << step;
        ASSERT_TRUE(plane->OnDeck()) << step;
        ASSERT_NEAR(along(), start, 2.0f) << step;
    }
    const VECTOR3 f = plane->GetForward();
    EXPECT_NEAR((f.x * deck->axis.x + f.y * deck->axis.y) / std::hypot(f.x, f.y), 1.0f, 0.001f)
        << "turned with the deck";
    EXPECT_EQ(PLANE::PlanesOnDeck(*deck), std::vector<PLANE*>{plane.get()});
    plane->LeaveWorld();
}

// A fighter run up at full power on a 150 m deck sailing at 9 m/s, brakes
// off: the catapult in the deck's front part throws it off the bow above
// its stall speed; at low power the plane does not let the catapult push
// and it rolls to the bow far below it. The catapult pushes only a plane
// whose thrust exceeds half its ground-force scale (the fighter's
// 19,000 N against its 10.5 kN at take-off power).
TEST_F(PlaneSortieTest, TheCatapultThrowsAPlaneAtHighPowerOffTheBowAboveItsStallSpeed) {
    world_.ground = 0.0f;
    world_.surface = 1;
    TERRAIN_WORLD::DECK_DESCRIPTION description;
    description.length = 150;
    description.width = 24;
    description.offset = VECTOR3{0, 0, 16};
    description.spotCount = 4;
    auto* deck = TERRAIN_WORLD::CreateFloatAirfield(0, 5000, 0, 0, description, 1);
    ASSERT_NE(deck, nullptr);
    constexpr float kSpeed = 9.0f, kStep = 0.02f;
    deck->velocity = VECTOR3{0.0f, kSpeed, 0.0f};
    const struct {
        float throttle;
        bool pushed;
    } cases[] = {{1.05f, true}, {0.3f, false}};
    for (const auto& c : cases) {
        std::unique_ptr<PLANE> plane = Make();
        plane->SelectAirfield(deck->id, -1, PLANE::kAllAirfields);
        plane->PlaceForStart(true, nullptr, nullptr);
        ASSERT_TRUE(plane->InWorld());
        plane->StartEngines();
        float fastest = 0.0f;
        bool pushed = false, offTheBow = false;
        for (int step = 0; step < 2000 && !offTheBow; ++step) {
            deck->origin = VECTOR3{deck->origin.x, deck->origin.y + kSpeed * kStep, deck->origin.z};
            deck->UpdateGeometry();
            for (PLANE* on : PLANE::PlanesOnDeck(*deck)) on->RideDeck(*deck);
            // Run up on the brakes for 5 s, then roll.
            const bool runUp = step < 250;
            plane->SetThrottle(runUp ? 1.05f : c.throttle, 0);
            plane->SetLeverPosition(runUp ? 1.0f : 0.0f);
            plane->SetWheelBrake(runUp ? 1.0f : 0.0f);
            plane->yawInput = 0.0f;
            ASSERT_TRUE(plane->Step()) << step;
            pushed = pushed || (plane->groundFlags & GROUND_FLAG::kCatapultPushes) != 0;
            fastest = std::max(fastest, plane->trueAirspeed);
            const VECTOR3 p = plane->GetPosition();
            offTheBow = (p.x - deck->origin.x) * deck->axis.x + (p.y - deck->origin.y) * deck->axis.y >
                        0.5f * description.length;
        }
        EXPECT_EQ(pushed, c.pushed) << c.throttle;
        if (c.pushed) {
            EXPECT_TRUE(offTheBow);
            EXPECT_GT(fastest, plane->stallSpeed + 5.0f);
        } else {
            EXPECT_LT(fastest, 0.8f * plane->stallSpeed);
        }
        plane->LeaveWorld();
    }
    TERRAIN_WORLD::DeleteFloatAirfield(deck);
}

// The definition's options: a local plane is simulated here, a copy is
// not; the fuel use follows the duration percentage.
TEST_F(PlaneSortieTest, TheGameDefinitionsOptionsReachTheFlightModel) {
    definition_->fuelDurationPercent = 100;
    const float base = Make()->fuelUseFactor;
    definition_->fuelDurationPercent = 200;
    std::unique_ptr<PLANE> local = Make(), copy = Make(false, true);
    EXPECT_NE(local->simMode & 2, 0);
    EXPECT_EQ(copy->simMode & 2, 0);
    EXPECT_FLOAT_EQ(local->fuelUseFactor, base / 2.0f);
}

// A new plane's gunners answer to the computer; a definition whose gunner
// clutch is 2 hands them to the crew.
TEST_F(PlaneSortieTest, TheGunnerClutchDecidesWhoWorksANewPlanesGunners) {
    const struct { int clutch, mode; } cases[] = {{0, 1}, {1, 1}, {2, 0}};
    for (const auto& c : cases) {
        definition_->bomberGunnerClutch = c.clutch;
        EXPECT_EQ(Make()->GunOwnerMode(), c.mode) << c.clutch;
    }
}

// A plane takes off with the fuel for the definition's default flight time
// (twice the time, twice the fuel); more than the tanks hold fills them, no
// time gives the data's default load.
TEST_F(PlaneSortieTest, TheDefaultFlightTimeSetsTheSortiesFuel) {
    const float capacity = Make()->TypeInfo().physData.Float(532);
    definition_->defaultFuelDuration = 5;
    std::unique_ptr<PLANE> plane = Make();
    const float shortFlight = plane->fuelLoad;
    ASSERT_GT(shortFlight, 0.0f);
    ASSERT_LT(shortFlight * 2.0f, capacity) << "the case needs a fighter whose tanks outlast 10 minutes";
    EXPECT_FLOAT_EQ(plane->fuel, shortFlight);
    definition_->defaultFuelDuration = 10;
    EXPECT_NEAR(Make()->fuelLoad, shortFlight * 2.0f, 0.01f);
    const struct {
        int minutes;
        float fuel;
    } cases[] = {{100000, capacity}, {0, plane->TypeInfo().physData.Float(536)}};
    for (const auto& c : cases) {
        definition_->defaultFuelDuration = c.minutes;
        plane = Make();
        EXPECT_FLOAT_EQ(plane->fuelLoad, c.fuel) << c.minutes;
        EXPECT_FLOAT_EQ(plane->fuel, c.fuel) << c.minutes;
    }
}

// The end of a computer plane's flight: in the air it explodes, stopped
// it is left as it stands (no crater), wrecked it crashes, on water it
// ditches; each is reported.
TEST_F(PlaneSortieTest, AComputerPlanesFlightEndsAsItsStateAndSurfaceSay) {
    const struct {
        int state, surface, code;
        std::vector<bool> wrecks;  // each wreck: kept whole, without a crater
    } cases[] = {{1, 3, 6, {}}, {3, 3, 2, {true}}, {4, 3, 1, {false}}, {4, 6, 1, {}}};
    for (const auto& c : cases) {
        world_.destroyed.clear();
        PLANES::WreckRing().DeleteAllWrecks();
        PLANES::WreckRing().ClearWreckRing();
        world_.surface = c.surface;
        std::unique_ptr<PLANE> plane = Make();
        const VECTOR3 point{0, 0, 500};
        plane->PlaceForStart(false, &point, nullptr);
        plane->Step();
        plane->flightState = c.state;
        plane->OnStepEnded();
        EXPECT_EQ(world_.destroyed, std::vector<int>{c.code}) << c.state << " " << c.surface;
        std::vector<bool> wrecks;
        for (int slot = 0; slot < PLANES::WRECK_RING::kSlots; ++slot)
            if (const PLANES::TRUP* wreck = PLANES::WreckRing().At(slot))
                wrecks.push_back(wreck->CraterIndex() < 0);
        EXPECT_EQ(wrecks, c.wrecks) << c.state << " " << c.surface;
        EXPECT_TRUE(plane->Finished());
        EXPECT_EQ(plane->InWorld(), c.wrecks.empty()) << c.state << " " << c.surface;
    }
}

// A crashing plane's wreck leaves the world's lists as a plane, rests on the
// ground and sinks into it by the speed of the impact, at most by 0.7.
TEST_F(PlaneSortieTest, ACrashedPlanesWreckSinksByItsImpactSpeed) {
    world_.ground = 40.0f;
    const struct { float vertical, sink; } cases[] = {{-400, 0.7f}, {-100, 0.2f}, {30, 0.0f}};
    for (const auto& c : cases) {
        std::unique_ptr<PLANE> plane = Make();
        const VECTOR3 point{300, 200, 500};
        plane->PlaceForStart(false, &point, nullptr);
        plane->groundVelocity.y = c.vertical;
        const int before = world_.registered;
        const PLANES::TRUP* wreck = PLANES::CreatePlaneWreck(*plane, false);
        EXPECT_EQ(world_.registered, before - 1);
        EXPECT_NEAR(wreck->Position().z, 40.3f - c.sink, 1e-4f) << c.vertical;
        EXPECT_EQ(wreck->Kind(), PLANES::TRUP::kPlaneWreck);
        EXPECT_EQ(wreck->Type(), typeId_);
    }
}

// How much of the wind moves a plane: flying, all of it from 10 m up and
// less nearer the ground; standing or settling a share by the model and the
// wind switch; rolling none.
TEST(PlaneWind, TheExposureFollowsTheStateTheHeightTheModelAndTheWindSwitch) {
    const struct {
        int state;
        float height;
        bool realistic, windSwitch;
        float share;
    } cases[] = {
        {1, 500, false, false, 1.0f}, {2, 10, true, true, 1.0f},
        {1, 0, false, false, 0.05f},  {1, 0, false, true, 0.25f},
        {1, 0, true, true, 0.5f},     {1, 4, false, true, 1.0f - 6 * 0.075f},
        {1, 4, true, false, 0.7f},    {1, 4, false, false, 1.0f - 6 * 0.095f},
        {3, 0, false, false, 0.05f},  {3, 50, false, true, 0.25f},
        {3, 0, true, false, 0.5f},    {0, 0, true, true, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(PLANE::WindExposure(c.state, c.height, c.realistic, c.windSwitch), c.share, 1e-6f)
            << c.state << " " << c.height << " " << c.realistic << " " << c.windSwitch;
}

// The plane's step hands the world's wind (x, y, z up) to its flight model
// (x, up, z) at its exposure.
TEST_F(PlaneSortieTest, TheStepGivesTheFlightModelTheWindAtThePlane) {
    world_.windAt = VECTOR3{3.0f, -4.0f, 0.5f};
    std::unique_ptr<PLANE> plane = Make();
    const VECTOR3 point{300, 200, 1500};
    plane->PlaceForStart(false, &point, nullptr);
    for (int i = 0; i < 8; ++i) plane->Step();
    ASSERT_EQ(plane->flightState, 1);
    EXPECT_FLOAT_EQ(plane->windVelocity.x, 3.0f);
    EXPECT_FLOAT_EQ(plane->windVelocity.y, 0.5f);
    EXPECT_FLOAT_EQ(plane->windVelocity.z, -4.0f);
}

// A broken wing leaves the pilot flying under power: a break that leaves
// the wing some strength puts nothing out of control. A wing worn to
// nothing puts the plane out of control; the pilot's health goes with it,
// he dies at the next step and his engine falls to its idle.
TEST_F(PlaneSortieTest, AWingBreakKeepsThePilotAndHisThrottleButAWingWornToNothingIdlesTheEngine) {
    const struct {
        float strength, damage;
        bool killed;
    } cases[] = {{60.0f, 30.0f, false}, {0.5f, 10.0f, true}};
    GAME_TESTING::RECORDING_PLANE_STATE_HOST host;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_STATE_HOST> hostInstalled{host};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strength);
        std::unique_ptr<PLANE> plane = Make();
        const VECTOR3 point{300, 200, 1500};
        plane->PlaceForStart(false, &point, nullptr);
        plane->SetThrottle(1.0f, 0);
        for (int i = 0; i < 10; ++i) plane->Step();
        auto* wing = dynamic_cast<PLN_WING*>(plane->FindDescendant(kElemWing, 1));
        ASSERT_NE(wing, nullptr);
        wing->strength = c.strength;
        {
            // r & 15 = 0: a hit above 20 breaks a wing below 70.
            FLIGHT_TESTING::SCRIPTED_DRAWS draws({16});
            ASSERT_TRUE(wing->ApplyHit(c.damage, 0, nullptr));
        }
        ASSERT_EQ(plane->pendingSectionMask & 0x1, 0x1) << "the left wing broke";
        EXPECT_EQ((plane->stateFlags & PLN_STATE::kOutOfControl) != 0, c.killed);
        // Each step with the program's checks of the plane's state after it.
        for (int i = 0; i < 50; ++i) {
            plane->Step();
            plane->CheckState();
        }
        EXPECT_EQ((plane->stateFlags & PLN_STATE::kPilotDead) != 0, c.killed);
        EXPECT_EQ(plane->pilotHealth > 0.0f, !c.killed);
        EXPECT_TRUE(plane->IsEngineRunning(0));
        if (c.killed)
            EXPECT_LT(plane->GetThrottle(0), 0.15f) << "idle";
        else
            EXPECT_FLOAT_EQ(plane->GetThrottle(0), 1.0f);
    }
}

// The wreck's size class comes from the plane's mass in steps of 7,500 kg.
TEST(PlaneWreckSize, TheMassGivesTheClassInStepsOf7500) {
    const struct {
        float mass;
        int size;
    } cases[] = {{0, 0},     {3000, 0},  {7499.9f, 0}, {7500, 1}, {14999, 1},
                 {15000, 2}, {22500, 3}, {80000, 3},   {-50, 0},  {std::nanf(""), 0}};
    for (const auto& c : cases) EXPECT_EQ(PLANES::PlaneWreckSizeClass(c.mass), c.size) << c.mass;
}

// The size class sets the crater and the explosion; a plane kept whole has
// neither and the wreck keeps its model; far from the eye the world's wreck
// model of the size stands in for the plane's.
TEST_F(PlaneSortieTest, APlaneWreckTakesItsCraterAndExplosionFromTheMass) {
    GAME_TESTING::RECORDING_WRECK_WORLD wrecks;
    wrecks.listEntries = 10;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::WRECK_WORLD> wrecksInstalled{wrecks};
    const struct {
        float mass;
        bool keep, far;
        int crater, explosion;  // explosion kind, 0 none
    } cases[] = {
        {3000, false, false, 1, 36}, {9000, false, false, 2, 36}, {25000, false, false, 4, 37},
        {3000, true, false, -1, 0},  {16000, false, true, 3, 36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mass << " kg, keep " << c.keep << ", far " << c.far);
        std::unique_ptr<PLANE> plane = Make();
        const VECTOR3 point{300, 200, 500};
        plane->PlaceForStart(false, &point, nullptr);
        plane->mass = c.mass;
        wrecks.farModel = c.far;
        wrecks.effects.clear();
        wrecks.listed.clear();
        const PLANES::TRUP* wreck = PLANES::CreatePlaneWreck(*plane, c.keep);
        ASSERT_NE(wreck, nullptr);
        EXPECT_EQ(wreck->CraterIndex(), c.crater);
        int explosion = 0;
        for (const auto& e : wrecks.effects)
            if (e.what == 'p' && e.effect == 30)
                explosion = e.kind;
        EXPECT_EQ(explosion, c.explosion);
        EXPECT_EQ(plane->Model() == nullptr, !c.far) << "the wreck took the plane's own model";
        const bool listedWreck = std::find(wrecks.listed.begin(), wrecks.listed.end(),
                                           std::pair<int, int>{PLANES::WRECK_WORLD::kWreckModels,
                                                               c.crater}) != wrecks.listed.end();
        EXPECT_EQ(listedWreck, c.far) << "the world's wreck model of the size";
        EXPECT_NE(wreck->Model(), nullptr);
    }
    PLANES::WreckRing().DeleteAllWrecks();
    PLANES::WreckRing().ClearWreckRing();
}

struct OWNER : AI::UNITI {
    VECTOR3 at;
    explicit OWNER(VECTOR3 p) : at(p) {}
    const char* GetName() const override { return "owner"; }
    int GetSide() const override { return 0; }
    VECTOR3 GetPosition() const override { return at; }
};

// A plane the unit type makes chooses its camp's airfield; activated low it
// starts on its spot, high in the air 2000 lower, climbing within the limit.
TEST_F(PlaneSortieTest, AnActivatedUnitStartsOnItsSpotOrInTheAir) {
    table_.RegisterUnitTypes();
    const OWNER low(VECTOR3{0, 0, 30}), high(VECTOR3{0, 0, 3000});
    std::unique_ptr<AI::UNITI> onGround(AI::CreateUnitByTypeName("Fighter_One", const_cast<OWNER*>(&low), 0));
    std::unique_ptr<AI::UNITI> inAir(AI::CreateUnitByTypeName("Fighter_One", const_cast<OWNER*>(&high), 0));
    PLANE* ground = PLANES::AsPlane(onGround.get());
    PLANE* air = PLANES::AsPlane(inAir.get());
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(air, nullptr);
    EXPECT_EQ(ground->Airfield(), airfield_);
    EXPECT_GE(ground->Spot(), 0);
    onGround->Activate();
    inAir->Activate();
    EXPECT_EQ(ground->flightState, 0);
    EXPECT_EQ(air->flightState, 1);
    EXPECT_NEAR(air->worldPosition[1], 3000.0, 5.0);
    const int spot = ground->Spot();
    onGround->Deactivate();
    EXPECT_FALSE(ground->InWorld());
    EXPECT_EQ(airfield_->spots[static_cast<std::size_t>(spot)], 0);
}

}  // namespace

namespace {

// The player's plane: the bigger map mark with its heading line, and the
// hit records kept online only.
TEST_F(PlaneSortieTest, ThePlayersPlaneDrawsItsHeadingAndCountsHitsPerTargetOnline) {
    PLANES::PLAYER_PLANE player(table_, typeId_, 0);
    EXPECT_TRUE(player.IsHuman());
    MATRIX4 m = MATRIX4::Identity;
    m.m[0][0] = 0, m.m[0][1] = -1;  // right
    m.m[1][0] = 1, m.m[1][1] = 0;   // forward (1, 0)
    player.Model()->SetLocalMatrix(m);
    const auto lines = player.ScreenMarkLines(100, 50, 12);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].x1, 115);
    EXPECT_EQ(lines[2].y1, 50);
    EXPECT_EQ(lines[2].colour, 15);
    EXPECT_EQ(lines[0].colour, 12);

    std::unique_ptr<PLANE> target = Make();
    target->SetNumber(7);
    target->SetOwner(std::make_shared<OWNER_RECORD>(OWNER_RECORD{"Ace", -1, 3, -1, 9}));
    player.AddHit(*target, 2.5f);
    EXPECT_TRUE(player.HitRecords().empty()) << "offline nothing is recorded";
    world_.online = true;
    player.AddHit(*target, 2.5f);
    player.AddHit(*target, 3.0f);
    ASSERT_EQ(player.HitRecords().size(), 1u);
    EXPECT_EQ(player.HitRecords()[0].ownerClient, 3);
    EXPECT_EQ(player.HitRecords()[0].ownerValue, 9);
    const auto report = player.ReportHitsOn(*target);
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->text, PLANES::PLAYER_PLANE::kHitsText);
    EXPECT_EQ(report->count, 2);
    EXPECT_EQ(report->total, 5);
    EXPECT_EQ(report->ownerName, "Ace");
    EXPECT_TRUE(player.HitRecords().empty());
    player.AddHit(*target, 1.0f);
    const auto all = player.ReportAllHits();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].text, PLANES::PLAYER_PLANE::kOneHitText);
    EXPECT_FALSE(player.ReportHitsOn(*target).has_value());
}

// A plane rolling onto ground with no valid surface settles as a wreck: it
// lies at rest on its belly, gear gone, its cargo door jammed (its triggers:
// gun_manager_test).
TEST_F(PlaneSortieTest, APlaneOnNoValidSurfaceSettlesAsAWreckAtRest) {
    std::unique_ptr<PLANE> plane = Make();
    plane->SelectAirfield(airfield_->id, -1, PLANE::kLandAirfields);
    plane->PlaceForStart(true, nullptr, nullptr);
    ASSERT_EQ(plane->flightState, 0);
    const float standing = plane->GetPosition().z;
    world_.surface = 0;
    EXPECT_FALSE(plane->Step());
    EXPECT_EQ(plane->flightState, 4);
    EXPECT_EQ(plane->stateFlags & PLN_STATE::kLevelAtRest, PLN_STATE::kLevelAtRest);
    EXPECT_EQ(plane->stateFlags & PLN_STATE::kGearLost, PLN_STATE::kGearLost);
    EXPECT_NE(plane->groundFlags & GROUND_FLAG::kOnBelly, 0);
    EXPECT_EQ(plane->gearPosition, 0);
    EXPECT_LT(plane->GetPosition().z, standing) << "down on its belly";
    EXPECT_NEAR(plane->GetPosition().z, world_.ground, 2.0f);
    EXPECT_FLOAT_EQ(plane->groundSpeed, 0.0f);
    EXPECT_EQ(plane->CargoDoor().state, 4);
    EXPECT_TRUE(plane->Canopy().state == 0 || plane->Canopy().state == 2 || plane->Canopy().state == 4)
        << "the canopy opens unless open or torn off";
}

// The server's deck taken over by its ship at another place and heading: a
// plane standing at the deck's start is put at the start place of the
// deck where it now lies (0.2 of its length from the start, facing along
// it) and rides on with it from there. The film hears of the plane's
// taking onto the deck, its place on it and its release.
TEST_F(PlaneSortieTest, APlaneOnADeckMovedToItsShipStandsAtTheNewDecksStartAndRidesOn) {
    world_.surface = 1;
    auto* deck = static_cast<TERRAIN_WORLD::FLOAT_AF*>(Deck());
    ASSERT_NE(deck, nullptr);
    std::unique_ptr<PLANE> plane = Make();
    plane->SelectAirfield(deck->id, -1, PLANE::kAllAirfields);
    plane->PlaceForStart(true, nullptr, nullptr);
    ASSERT_TRUE(plane->OnDeck());
    EXPECT_EQ(world_.deckEvents, std::vector<int>{deck->id});
    EXPECT_GT(world_.deckPlaces, 0);

    deck->origin = VECTOR3{7000.0f, 1000.0f, 15.0f};
    deck->axis = VECTOR3{1.0f, 0.0f, 0.0f};
    deck->lateral = VECTOR3{0.0f, -1.0f, 0.0f};
    deck->UpdateGeometry();
    const int places = world_.deckPlaces;
    plane->OnShipMoved(*deck);
    EXPECT_EQ(world_.deckPlaces, places + 1) << "its place on the deck taken anew";
    const VECTOR3 at = plane->GetPosition();
    EXPECT_NEAR(at.x, deck->start.x + 0.2f * deck->length, 0.5f);
    EXPECT_NEAR(at.y, deck->start.y, 0.5f);
    EXPECT_NEAR(at.z, 15.0f, 3.0f);
    const VECTOR3 f = plane->GetForward();
    EXPECT_NEAR(f.x / std::hypot(f.x, f.y), 1.0f, 1e-3f) << "facing along the moved deck";
    EXPECT_NEAR(world_.deckPlace.y, -0.3f * deck->length, 0.5f)
        << "its place along the deck follows: 0.2 of it from the start, half of it behind the centre";

    deck->origin.x += 10.0f;
    deck->UpdateGeometry();
    for (PLANE* on : PLANE::PlanesOnDeck(*deck)) on->RideDeck(*deck);
    EXPECT_NEAR(plane->GetPosition().x, at.x + 10.0f, 0.01f) << "carried from its new place";
    plane->LeaveWorld();
    EXPECT_EQ(world_.deckEvents, (std::vector<int>{deck->id, -deck->id - 1}));
}

}  // namespace
