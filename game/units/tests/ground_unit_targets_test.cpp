// The road vehicles, rail cars and soldiers as the mission's shots'
// targets through the one list of boxes: a segment across a unit's box
// meets it and the shot takes the kind's own damage rule (the road car's
// and the soldier's friendly-fire test first), a shot of the unit's own side
// passes through, and a blast reaches the units near it but the one hit
// directly.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/testing/scoped_interface.h"
#include "defs/game_def.h"
#include "files/read_file_system.h"
#include "flight/testing/fake_physics_options.h"
#include "mission/testing/fake_projectile_world.h"
#include "planes/core/plane_type_list.h"
#include "planes/core/player_plane.h"
#include "planes/testing/fake_plane_scene.h"
#include "planes/testing/fake_plane_world.h"
#include "scene/objects/scene_object.h"
#include "units/mission/ground_unit_targets.h"
#include "units/roadcars/car_shot_targets.h"
#include "units/soldiers/soldier_shot_targets.h"
#include "units/testing/train_rail_line.h"
#include "units/tests/fixed_shot.h"
#include "units/tests/recording_unit_services.h"
#include "units/tests/roadcar_fixtures.h"
#include "units/tests/soldier_fixture.h"
#include "units/trains/rail_car_shot_targets.h"
#include "units/trains/train.h"
#include "world/objects/object_models.h"
#include "world/testing/recording_object_services.h"

namespace {

using namespace AI;

// Sides 0 and 2 are allies: neither hostile nor the same.
// The local client is number 6.
struct ALLIED_SERVICES final : RECORDING_OBJECT_SERVICES {
    // For sides 0 to 2 the sum 2 means 0 with 2, or 1 with itself, which a != b has already
    // refused. So 0 and 1 are hostile (sum 1), 1 and 2 are hostile (sum 3), and 0 and 2 are not.
    bool AreSidesHostile(int a, int b) override { return a != b && !(a + b == 2 && a != 1); }
    int PlayerClient() override { return 6; }
};

// A shot across a unit's frame at height z, from 10 m left to 10 m right.
struct CROSSING {
    VECTOR3 from, to;
};
// Both ends are given in the unit's own frame and turned into the world, so the line crosses the
// unit whichever way it faces. It starts on the left, so a box is entered through its left side;
// ahead moves the whole line forward along the unit's y.
CROSSING Across(const GUNOWNER& unit, float z, float ahead = 0.0f) {
    return CROSSING{unit.PointToWorld(VECTOR3{-10, ahead, z}), unit.PointToWorld(VECTOR3{10, ahead, z})};
}

class GroundTargetsRoadCar : public ROADCAR_TESTING::ROADCAR_TEST {
protected:
    void SetUp() override {
        ROADCAR_TEST::SetUp();
        // Set after the base's own set-up, so these services are the current ones in the test
        // body; TearDown takes them away before the base ends, as they are a member of this
        // fixture.
        GAME_OBJECT_SERVICES::SetCurrent(&services);
        targets.Add(cars);
    }
    void TearDown() override {
        GAME_OBJECT_SERVICES::SetCurrent(nullptr);
        ROADCAR_TEST::TearDown();
    }
    ALLIED_SERVICES services;
    ROADCAR_SHOT_TARGETS cars;
    GROUND_UNIT_TARGETS targets;
    FAKE_PROJECTILE_WORLD world;
    std::vector<std::string> calls;
};

// The cases run in turn on the same car, so each expected number builds on the shots before it:
// the ally's shot must leave the 40 that the hostile one left. The trailer takes 29.5 less its
// armour 1, and 40 - 28.5 = 11.5 is cut to 11.
TEST_F(GroundTargetsRoadCar, AShotAcrossTheCarOrItsTrailerTakesTheirDamageRule) {
    ROADCAR* car = MakeCar(truck, VECTOR3{50, 80, 0});  // side 0, armour 9.5, 60 hit points
    ASSERT_NE(car, nullptr);
    car->Activate();
    trailer->CreateUnit(car, 1, "cartrailer");  // armour 1, 40 hit points
    TRAILER* towed = car->TrailerAt(0);
    ASSERT_NE(towed, nullptr);
    struct CASE {
        int side;
        TRAILER* aimed;
        float z;
        TRAILER* hit;  // null: passes
        int hitPointsLeft;
        const char* why;
    };
    RECORDING_PROJECTILE_OWNER owner(calls);
    const CASE cases[] = {
        {0, car, 1.0f, nullptr, 60, "its own side's shot passes through"},
        {1, car, 4.0f, nullptr, 60, "over its roof"},
        {1, car, 1.0f, car, 40, "a hostile shot: 29.5 less armour 9.5 taken"},
        {2, car, 1.0f, car, 40, "met, but the friendly-fire test refuses an ally's shot"},
        {1, towed, 1.0f, towed, 11, "the trailer behind, with its own armour"},
    };
    for (const CASE& c : cases) {
        owner.side = c.side;
        // The shot takes its owner's side while it is being built, so the side has to be set first
        // and each case needs a new shot.
        FIXED_SHOT shot(world, &owner, 29.5f, 0.0f, VECTOR3{0, 0, 0});
        const CROSSING line = Across(*c.aimed, c.z);
        VECTOR3 point{};
        INTERFACE_OBJECT* met = targets.SegmentHit(shot, line.from, line.to, point);
        EXPECT_EQ(met, static_cast<INTERFACE_OBJECT*>(c.hit)) << c.why;
        if (met != nullptr) {
            // The line comes from x = -10, so -1.25 is the first side of the box it reaches and
            // puts the box's half width at 1.25.
            EXPECT_NEAR(c.aimed->PointFromWorld(point).x, -1.25f, 1e-3f) << "its left side: " << c.why;
            targets.ShotHit(*met, shot, point);
        }
        EXPECT_EQ(c.aimed->hitPoints, c.hitPointsLeft) << c.why;
    }
    // The two shots that did damage both came from side 1; the ally's shot between them was met
    // but refused, and must not be left as the last attacker.
    EXPECT_EQ(car->LastAttacker().side, 1);
    EXPECT_EQ(car->LastAttacker().weaponIndex, 0);
}

TEST_F(GroundTargetsRoadCar, ABlastReachesTheCarsNearItButNotTheOneHitDirectly) {
    ROADCAR* near = MakeCar(truck, VECTOR3{0, 0, 0});
    ROADCAR* hitDirectly = MakeCar(truck, VECTOR3{6, 0, 0});
    ROADCAR* far = MakeCar(truck, VECTOR3{1000, 0, 0});
    for (ROADCAR* car : {near, hitDirectly, far}) car->Activate();
    RECORDING_PROJECTILE_OWNER owner(calls);
    // 2 m to the near car's side: 300 / 3 = 100 less armour.
    FIXED_SHOT shot(world, &owner, 0.0f, 300.0f, near->PointToWorld(VECTOR3{3.25f, 0, 1}));
    // The car named here stands at most 9.25 m from the blast and would take at least 300 / 10.25,
    // about 29, well over its armour 9.5; it keeps its 60 because it is passed as the one hit
    // directly. The far car would get about 300 / 1000 = 0.3, less than its armour.
    targets.Blast(shot, hitDirectly);
    EXPECT_EQ(near->hitPoints, -30) << "60 - 90.5, cut to a whole number";
    EXPECT_EQ(hitDirectly->hitPoints, 60);
    EXPECT_EQ(far->hitPoints, 60);
    EXPECT_EQ(calls, std::vector<std::string>{"target hit"}) << "the shooter hears of its blast's hit";
    EXPECT_FALSE(near->MovingUpdate()) << "dead";
    VECTOR3 point{};
    const CROSSING line = Across(*near, 1.0f);
    EXPECT_EQ(targets.SegmentHit(shot, line.from, line.to, point),
              static_cast<INTERFACE_OBJECT*>(hitDirectly))
        << "the wreck takes no more shots: the one beyond it does";
}

TEST_F(GroundTargetsRoadCar, ThePlayersShotAtAReplicaIsReportedToTheServerUnderTheLocalClient) {
    UNITS_TESTING::RECORDING_SESSION session;
    RoadCarServices().session = &session;
    ROADCAR* car = MakeCar(truck, VECTOR3{50, 80, 0});
    car->Activate();
    // A remote car is a copy whose owner is elsewhere. The hit is still worked out here, 29.5 less
    // armour 9.5 = 20, but it goes out as a report and the copy's own hit points stay as they are.
    car->SetRemote(true);
    car->SetNumber(77);
    RECORDING_PROJECTILE_OWNER owner(calls);
    owner.player = true;
    FIXED_SHOT shot(world, &owner, 29.5f, 0.0f, VECTOR3{0, 0, 0});
    const CROSSING line = Across(*car, 1.0f);
    VECTOR3 point{};
    INTERFACE_OBJECT* met = targets.SegmentHit(shot, line.from, line.to, point);
    ASSERT_EQ(met, static_cast<INTERFACE_OBJECT*>(car));
    targets.ShotHit(*met, shot, point);
    ASSERT_EQ(session.reports.size(), 1u);
    EXPECT_EQ(session.reports[0].target, 77u);
    EXPECT_EQ(session.reports[0].attacker, 6);
    EXPECT_EQ(session.reports[0].damage, 20);
    EXPECT_EQ(car->hitPoints, 60) << "the owner takes it";
    // The shared services hold a plain pointer to this test's own session, so it is set back to
    // null before the session goes.
    RoadCarServices().session = nullptr;
}

class GroundTargetsSoldier : public SOLDIER_TESTING::SOLDIER_WORLD {
protected:
    void SetUp() override {
        SOLDIER_WORLD::SetUp();
        GAME_OBJECT_SERVICES::SetCurrent(&services);
        targets.Add(soldiers);
    }
    void TearDown() override {
        GAME_OBJECT_SERVICES::SetCurrent(nullptr);
        SOLDIER_WORLD::TearDown();
    }
    // A shot of the owner's across the soldier's box, taken as it hits.
    void Shoot(SOLDIER& soldier, float power) {
        FIXED_SHOT shot(world, &owner, power, 0.0f, VECTOR3{0, 0, 0});
        const CROSSING line = Across(soldier, 1.0f);
        VECTOR3 point{};
        INTERFACE_OBJECT* met = targets.SegmentHit(shot, line.from, line.to, point);
        // A failed ASSERT returns from this helper alone and the calling test goes on, so its
        // later checks may fail as well.
        ASSERT_EQ(met, static_cast<INTERFACE_OBJECT*>(&soldier));
        targets.ShotHit(*met, shot, point);
    }
    ALLIED_SERVICES services;
    SOLDIER_SHOT_TARGETS soldiers;
    GROUND_UNIT_TARGETS targets;
    FAKE_PROJECTILE_WORLD world;
    // Declared before the owner that is built from it, because members are initialised in the
    // order of their declaration and not of their use.
    std::vector<std::string> calls;
    RECORDING_PROJECTILE_OWNER owner{calls};
};

TEST_F(GroundTargetsSoldier, AHostileShotTakesTheSoldiersHitPointsAndABlastReachesIt) {
    LEGION* legion = Legion(0, 0, 1);
    ASSERT_NE(legion, nullptr);
    ASSERT_EQ(ActiveSoldiers().size(), 1u);
    SOLDIER& soldier = *ActiveSoldiers().front();  // side 0, armour 2, 20 hit points
    const CROSSING line = Across(soldier, 1.0f);
    VECTOR3 point{};
    {
        owner.side = 0;
        FIXED_SHOT own(world, &owner, 10.0f, 0.0f, VECTOR3{0, 0, 0});
        EXPECT_EQ(targets.SegmentHit(own, line.from, line.to, point), nullptr) << "its own side's";
    }
    owner.side = 1;
    FIXED_SHOT shot(world, &owner, 10.0f, 0.0f, VECTOR3{0, 0, 0});
    INTERFACE_OBJECT* met = targets.SegmentHit(shot, line.from, line.to, point);
    ASSERT_EQ(met, static_cast<INTERFACE_OBJECT*>(&soldier));
    targets.ShotHit(*met, shot, point);
    EXPECT_EQ(soldier.HitPoints(), 12) << "10 less armour 2";
    const CROSSING beside = Across(soldier, 1.0f, 2.0f);
    EXPECT_EQ(targets.SegmentHit(shot, beside.from, beside.to, point), nullptr) << "2 m ahead of it";
    // The expected 40 / (1 + 1) means a distance of 1 m, so the box's side lies 0.4 m from the
    // soldier's middle. Null tells Blast that no unit was hit directly, so none is left out.
    FIXED_SHOT bomb(world, &owner, 0.0f, 40.0f, soldier.PointToWorld(VECTOR3{1.4f, 0, 1}));
    targets.Blast(bomb, nullptr);
    EXPECT_EQ(soldier.HitPoints(), -6) << "40 / 2 less armour 2: 12 - 18";
}

TEST_F(GroundTargetsSoldier, ThePlayersShotLogsItsLineKillsForTheLossAndOnACopyGoesToTheOwner) {
    UNITS_TESTING::RECORDING_EVENT_LOG log;
    UNITS_TESTING::RECORDING_SESSION session;
    // The soldiers' hits go to the same event log and damage session as the tanks', so both are
    // set here; they are cleared at the end because the log and the session are locals of this
    // test.
    TankEventLog() = &log;
    TankDamageSession() = &session;
    LEGION* legion = Legion(0, 0, 2);
    ASSERT_NE(legion, nullptr);
    SOLDIER& local = *legion->Members()[0];  // side 0, armour 2, 20 hit points
    SOLDIER& copy = *legion->Members()[1];
    owner.player = true;
    owner.side = 1;
    Shoot(local, 10.0f);
    EXPECT_EQ(local.HitPoints(), 12);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].kind, 10) << "sides 0 and 1 are hostile";
    EXPECT_EQ(log.lines[0].text, 150) << "a shot names no weapon";
    EXPECT_TRUE(session.reports.empty()) << "a local soldier takes its own hits";
    Shoot(local, 20.0f);
    EXPECT_LE(local.HitPoints(), 0);
    EXPECT_EQ(local.LossReason(), 5) << "killed by an enemy's shot, not removed";

    copy.SetRemote(true);
    copy.SetNumber(55);
    const std::int32_t full = copy.HitPoints();
    Shoot(copy, 10.0f);
    ASSERT_EQ(session.reports.size(), 1u);
    EXPECT_EQ(session.reports[0].target, 55u);
    EXPECT_EQ(session.reports[0].attacker, 6) << "the local client";
    EXPECT_EQ(session.reports[0].damage, 8);
    EXPECT_EQ(copy.HitPoints(), full) << "the owner takes it and sends it back";
    EXPECT_EQ(log.lines.size(), 3u) << "each of the player's hits logged";
    TankEventLog() = nullptr;
    TankDamageSession() = nullptr;
}

// The player's plane of the game data's first type in an online world, the
// current one while the test runs.
class GroundTargetsSoldierPlayer : public GroundTargetsSoldier {
protected:
    struct NO_MODELS : OBJECT_MODELS {
        OBJECT* Load(const char*, int) override { return new OBJECT; }
    };
    void SetUp() override {
        GroundTargetsSoldier::SetUp();
        // The data files have to be mounted before the plane list is read, and the fatal checks
        // end the set-up before ByIndex(0) could be asked of an empty table.
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        table.LoadPlanesList();
        ASSERT_GE(table.PlaneTypeCount(), 1);
        OBJECT_MODELS::SetCurrent(&models);
        SetCurrentGameDef(std::make_unique<GAME_DEF>());
        planeWorld.online = true;
        planeWorld.now = 4000;
        // Built once the models, the game definition and the online world with its clock at 4000
        // are in place. TearDown goes the other way and stops the plane being current before
        // destroying it.
        player = std::make_unique<PLANES::PLAYER_PLANE>(table, table.ByIndex(0)->record.typeId, 1);
        PLANES::PLAYER_PLANE::SetCurrent(player.get());
    }
    void TearDown() override {
        PLANES::PLAYER_PLANE::SetCurrent(nullptr);
        player.reset();
        SetCurrentGameDef(nullptr);
        OBJECT_MODELS::SetCurrent(nullptr);
        GAME::RFILE_SYSTEM::UnmountAll();
        GroundTargetsSoldier::TearDown();
    }
    PLANES::PLANE_TYPE_TABLE table;
    NO_MODELS models;
    GAME_TESTING::FAKE_PLANE_SCENE scene;
    GAME_TESTING::SCOPED_INTERFACE<PLANE_SCENE> sceneInstalled{scene};
    FAKE_PHYSICS_OPTIONS options;
    GAME_TESTING::SCOPED_INTERFACE<PHYSICS_OPTIONS> optionsInstalled{options};
    GAME_TESTING::FAKE_PLANE_WORLD planeWorld;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_WORLD> planeWorldInstalled{planeWorld};
    std::unique_ptr<PLANES::PLAYER_PLANE> player;
};

// The player's plane keeps one record of its hits per soldier with the
// damage beyond the armour, a copy's hits included (the owner takes their
// damage); another plane's shots, or ones the armour stops, add nothing.
TEST_F(GroundTargetsSoldierPlayer, ThePlayersPlaneIsToldOfEachHitOnASoldierAndItsDamage) {
    LEGION* legion = Legion(0, 0, 2);
    ASSERT_NE(legion, nullptr);
    SOLDIER& local = *legion->Members()[0];  // side 0, armour 2, 20 hit points
    SOLDIER& copy = *legion->Members()[1];
    local.SetNumber(54);
    copy.SetRemote(true);
    copy.SetNumber(55);
    owner.side = 1;
    owner.player = false;
    Shoot(local, 10.0f);
    EXPECT_TRUE(player->HitRecords().empty()) << "not the player's shot";
    owner.player = true;
    // The local soldier lives through all its shots: 20 falls to 12, then by 4 to 8, then by 3.5.
    // The last one's 2.5 less armour 2 leaves 0.5, a whole damage of 0, which adds neither to the
    // record's count nor to its total.
    Shoot(local, 6.0f);
    Shoot(local, 5.5f);
    Shoot(copy, 9.0f);
    Shoot(local, 2.5f);  // the armour stops it
    const std::vector<PLANES::PLAYER_HIT_RECORD>& records = player->HitRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].objectNumber, 54);
    EXPECT_EQ(records[0].count, 2);
    EXPECT_EQ(records[0].total, 4 + 3) << "each hit's damage less the armour, truncated";
    EXPECT_EQ(records[0].camp, 0);
    EXPECT_EQ(records[0].time, 4000u);
    EXPECT_EQ(records[1].objectNumber, 55);
    EXPECT_EQ(records[1].count, 1);
    EXPECT_EQ(records[1].total, 7);
    EXPECT_EQ(copy.HitPoints(), 20) << "the copy's owner takes the damage";
}

// A rail car differs from a road car in what SegmentHit returns: the car's world object and not
// the car itself. That is why the first car, which has none, lets the shot through, and why
// ShotHit has to find the wagon from its model.
TEST(GroundTargetsRailCar, AShotStrikesTheCarsBoxAndACarWithoutAWorldObjectIsNoTarget) {
    ALLIED_SERVICES services;
    GAME_OBJECT_SERVICES::SetCurrent(&services);
    // Declared before the train so that it outlives it: its destructor clears the alarms and takes
    // down the train world and the road map. Install makes the line the current road map before
    // the cars are placed on it.
    TRAIN_TESTING::RAIL_FIXTURE rail;
    rail.Install();
    const VAN_TYPE& loc = rail.Type("loc", TRAIN_TESTING::Locomotive());
    const VAN_TYPE& wagon = rail.Type("wagon", TRAIN_TESTING::Wagon(7));
    TRAIN train(std::make_unique<RAILCAR>(loc, ROADPOS{0, 50, 0, 0.0f}));
    train.AddCar(std::make_unique<RAILCAR>(wagon, ROADPOS{0, 50, 0, 0.0f}));
    train.Activate();
    RAILCAR& first = *train.First();
    RAILCAR& second = *train.CarAt(1);
    INTERFACE_OBJECT model(nullptr, "wagon.o6", nullptr, 0, false);
    second.worldObject = &model;
    RAILCAR_SHOT_TARGETS cars;
    GROUND_UNIT_TARGETS targets;
    targets.Add(cars);
    FAKE_PROJECTILE_WORLD world;
    std::vector<std::string> calls;
    RECORDING_PROJECTILE_OWNER owner(calls);
    owner.side = 1;
    FIXED_SHOT shot(world, &owner, 100.0f, 0.0f, VECTOR3{0, 0, 0});
    VECTOR3 point{};
    const CROSSING atFirst = Across(first, 2.0f);
    EXPECT_EQ(targets.SegmentHit(shot, atFirst.from, atFirst.to, point), nullptr) << "no world object";
    const CROSSING atSecond = Across(second, 2.0f);
    INTERFACE_OBJECT* met = targets.SegmentHit(shot, atSecond.from, atSecond.to, point);
    ASSERT_EQ(met, &model);
    targets.ShotHit(*met, shot, point);
    const int hitPoints = static_cast<int>(150.0f - (100.0f - wagon.record.Armour()));
    EXPECT_EQ(second.hitPoints, hitPoints);
    // The wagon's type has side -1, which the services would call hostile to 2 (their sum is 1).
    // The refusal therefore needs the wagon to count as side 0, like its locomotive.
    owner.side = 2;
    FIXED_SHOT ally(world, &owner, 100.0f, 0.0f, VECTOR3{0, 0, 0});
    ASSERT_EQ(targets.SegmentHit(ally, atSecond.from, atSecond.to, point), &model);
    targets.ShotHit(*met, ally, point);
    EXPECT_EQ(second.hitPoints, hitPoints) << "the friendly-fire test refuses an ally's shot";
    // The model is declared after the train and so is destroyed before it; the car has to let go
    // of it here.
    second.worldObject = nullptr;
    train.Deactivate();
    GAME_OBJECT_SERVICES::SetCurrent(nullptr);
}

}  // namespace
