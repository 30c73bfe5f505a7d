/*
 * Runs the checks that decide what happens when the player's plane or parachutist touches another
 * plane, a parachutist or a ground object. A test fills the fake subjects with facts about the
 * objects and with the pairs that count as touching, enters the objects in the registry or the
 * ground cells, and then calls a check. The fake logs effects as short strings, so comparing the
 * whole list fixes both which effects happen and in what order. What a check leaves behind about
 * the end of the flight is read from the FLIGHT_END_STATE it was built with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mission/core/area_query.h"
#include "mission/core/mission_registry.h"
#include "mission/player/flight_end_state.h"
#include "mission/player/player_collisions.h"
#include "mission/testing/fake_collision_subjects.h"
#include "scene/objects/scene_object.h"
#include "world/objects/interface_object.h"

namespace {

using MISSION_LOOP::FLIGHT_END_STATE;
using MISSION_LOOP::PLAYER_COLLISIONS;
using CALLS = std::vector<std::string>;

// An object whose type number the test chooses, so one class can stand for a plane, a parachutist,
// a building or a soldier.
class KIND_OBJECT : public INTERFACE_OBJECT {
public:
    KIND_OBJECT(int kind, float x, float y)
        : INTERFACE_OBJECT(new OBJECT(MATRIX4::Identity), "o.o6", nullptr, 0, false), kind_(kind) {
        // The fourth matrix row holds the translation, so these two writes place the model at x,
        // y.
        Model()->localMatrix.m[3][0] = x;
        Model()->localMatrix.m[3][1] = y;
    }
    int GetObjectType() const override { return kind_; }

private:
    int kind_;
};

// Baseline facts for a plane that takes part in collisions. A test overrides single fields to
// reach the rule it wants; the id shows up again in the logged online collision.
MISSION_LOOP::COLLISION_PLANE Flying(int id = 1) {
    MISSION_LOOP::COLLISION_PLANE plane;
    plane.active = plane.inWorld = true;
    plane.networkId = id;
    plane.flightState = 1;
    plane.side = 0;
    return plane;
}

class PlayerCollisions : public testing::Test {
protected:
    void SetUp() override {
        subjects.player = &player;
        // The facts go into the fake and the plane into the registry. The id 10 lets a test tell
        // the player from the others, which use 20.
        subjects.planes[&player] = Flying(10);
        registry.AddPlane(player, 0, true);
    }
    // The facts must be stored under the same object that is registered, since the fake looks them
    // up by address.
    void AddOther(KIND_OBJECT& plane, const MISSION_LOOP::COLLISION_PLANE& facts) {
        subjects.planes[&plane] = facts;
        registry.AddPlane(plane, 1, false);
    }
    void AddGround(KIND_OBJECT& object) {
        // The category is set before the node is placed. The cell position 100, 100 matches where
        // the tests put the player.
        object.cellNode.category = AREA_CATEGORY::kSceneObject;
        groundCells.Place(object.cellNode, 100, 100);
    }

    GAME_TESTING::FAKE_COLLISION_SUBJECTS subjects;
    NO_REGISTRY_SERVICES services;
    // Members are constructed in the order they are declared, so the cell tables and services must
    // stay above the registry, and all that is passed to the checks must stay above them.
    CELL_TABLE planeCells{17}, objectCells{17}, groundCells{17};
    MISSION_REGISTRY registry{services, planeCells, objectCells};
    FLIGHT_END_STATE end;
    PLAYER_COLLISIONS checks{subjects, registry, groundCells, end};
    KIND_OBJECT player{1, 100, 100};
};

TEST_F(PlayerCollisions, RammingAnotherPlaneEndsTheFlightAndDestroysIt) {
    KIND_OBJECT other(1, 100, 100);
    AddOther(other, Flying(20));
    // Touching is decided by this list of pairs and not by the coordinates, so a pair left out
    // would never collide.
    subjects.colliding.push_back({&player, &other});

    // No check without an active flight, while a ghost, or in the shoot delay.
    checks.CheckPlayerPlaneCollisions(false);
    // Each gate is closed alone and opened again before the next, so the empty log below proves
    // all three separately.
    end.ghost = 1;
    checks.CheckPlayerPlaneCollisions(true);
    end.ghost = 0;
    subjects.shootDelayRuns = true;
    checks.CheckPlayerPlaneCollisions(true);
    EXPECT_TRUE(subjects.calls.empty());

    // The next plane replaces the player's: the ram's report names the new one.
    KIND_OBJECT next(1, 100, 100);
    // Must be set before the check runs, because the replacement happens at the create step,
    // between ending the flight and the report.
    subjects.nextPlayer = &next;
    subjects.shootDelayRuns = false;
    checks.CheckPlayerPlaneCollisions(true);
    EXPECT_EQ(subjects.calls, (CALLS{"end 4", "create 0100", "report 4", "explode other"}));
    EXPECT_EQ(subjects.killer, &other);
    EXPECT_EQ(subjects.reportedBy, &next);
    EXPECT_EQ(end.code, 4);
    EXPECT_EQ(end.resultSettled, 1);
}

TEST_F(PlayerCollisions, PlaneCollisionRules) {
    // One row per rule: the state of both planes, then the exact log. A player standing online
    // with 10 model ticks is sent back to airfield 7, unless a relocation is already pending. With
    // 100 ticks the same contact ends the flight and is then sent as a collision. Against a remote
    // plane the collision is sent first instead, and carries the owner's index 5 where the local
    // case has -1. The numbers after it are the other plane's id 20 and the player's id 10.
    struct CASE {
        const char* name;
        bool client;
        int playerState, otherState, ticks;
        bool parked, remote, hasPilot, runwayCollisions;
        CALLS calls;
        bool relocationPending = false;
    } cases[] = {
        {"parked other", false, 1, 0, 0, true, false, false, true, {}},
        {"no runway collisions", false, 0, 0, 0, false, false, false, false, {}},
        {"pilot kept", false, 1, 1, 0, false, false, true, true, {"end 4", "create 0100"}},
        {"standing online restarts", true, 0, 1, 10, false, false, false, true, {"restart at 7"}},
        {"restart already asked", true, 0, 1, 10, false, false, false, true, {}, true},
        {"engine ran online",
         true,
         0,
         1,
         100,
         false,
         false,
         true,
         true,
         {"end 4", "create 0100", "flush", "collision -1 20 10"}},
        {"remote other",
         true,
         1,
         1,
         0,
         false,
         true,
         true,
         true,
         {"collision 5 20 10", "end 4", "create 0100"}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh subjects, end state and checks for each row keep one case's ended flight from
        // deciding the next. The registry is the fixture's and is shared by all rows.
        GAME_TESTING::FAKE_COLLISION_SUBJECTS subjects;
        FLIGHT_END_STATE end;
        PLAYER_COLLISIONS checks{subjects, registry, groundCells, end};
        KIND_OBJECT other(1, 100, 100);
        subjects.player = &player;
        subjects.networkClient = c.client;
        subjects.runwayCollisions = c.runwayCollisions;
        auto self = Flying(10);
        self.flightState = c.playerState;
        self.flightModelTicks = c.ticks;
        self.airfield = 7;
        self.relocationPending = c.relocationPending;
        subjects.planes[&player] = self;
        auto facts = Flying(20);
        facts.flightState = c.otherState;
        facts.parked = c.parked;
        facts.remote = c.remote;
        facts.ownerIndex = 5;
        // With a pilot the log stops after the create step; the ramming test, which leaves this at
        // its default, also gets the report and the explosion.
        facts.hasPilot = c.hasPilot;
        subjects.planes[&other] = facts;
        registry.AddPlane(other, 1, false);
        subjects.colliding.push_back({&player, &other});
        checks.CheckPlayerPlaneCollisions(true);
        EXPECT_EQ(subjects.calls, c.calls);
        // The plane is a local of this loop pass, so it must leave the shared registry before it
        // is destroyed.
        registry.RemovePlane(other);
    }
}

TEST_F(PlayerCollisions, ParachutistContactKinds) {
    KIND_OBJECT other(1, 100, 100), chute(6, 100, 100);
    AddOther(other, Flying(20));
    subjects.player = &chute;
    subjects.parachutist = true;
    subjects.colliding.push_back({&chute, &other});
    // Contact kind 1 bounces, 0 does nothing and 2 ends the flight, except against the very plane
    // the parachutist has just left.
    const struct {
        int contact;
        bool leftThisPlane;
        CALLS calls;
    } cases[] = {
        {1, false, {"bounce"}},
        {0, false, {}},
        {2, false, {"end 4", "create 0100", "report 4", "explode other"}},
        {2, true, {}},
    };
    for (const auto& c : cases) {
        subjects.calls.clear();
        subjects.contactKind = c.contact;
        subjects.parachutists[&chute].leftPlane = c.leftThisPlane ? &other : nullptr;
        checks.CheckPlayerPlaneCollisions(true);
        EXPECT_EQ(subjects.calls, c.calls) << c.contact;
    }
}

TEST_F(PlayerCollisions, PlayerPlaneMeetsHangingParachutists) {
    KIND_OBJECT chute(6, 100, 100);
    registry.AddParachutist(chute);
    subjects.colliding.push_back({&player, &chute});
    // State 1 is passed over although the pair is listed as touching; state 2 below is the one
    // that counts.
    subjects.parachutists[&chute].state = 1;
    checks.CheckPlayerPlaneCollisions(true);
    EXPECT_TRUE(subjects.calls.empty()) << "not hanging";

    subjects.parachutists[&chute].state = 2;
    subjects.contactKind = 1;
    checks.CheckPlayerPlaneCollisions(true);
    EXPECT_EQ(subjects.calls, (CALLS{"bounce"}));

    subjects.calls.clear();
    subjects.contactKind = 2;
    checks.CheckPlayerPlaneCollisions(true);
    // A parachutist that is hit is deleted, where a plane that is hit explodes, but it is still
    // recorded as the killer.
    EXPECT_EQ(subjects.calls, (CALLS{"end 4", "create 0100", "report 4", "delete"}));
    EXPECT_EQ(subjects.killer, &chute);
}

TEST_F(PlayerCollisions, GroundObjectKindsChooseTheCrash) {
    // Read as metres per second, 5.7 is 20.52 km/h, which rounds to 21 and counts as a touch-down,
    // while 5.55 is 19.98, rounds to 20 and does not. The same kind 12 is harmless in flight state
    // 1 even at 30. Kind 15 in flight state 3 still records its crash reason, yet nothing is ended
    // or created.
    const struct {
        int kind;
        float airspeed;
        int flightState;
        int reason;
        CALLS calls;
    } cases[] = {
        {2, 0, 1, 14, {"end 1", "create 1000"}},
        {3, 0, 1, 11, {"end 1", "create 1000"}},
        {4, 0, 1, 15, {"end 1", "create 1000"}},
        // A rolling plane: above 20 km/h, rounded, a touch-down.
        {12, 5.7f, 0, 10, {"touch down", "end 1", "create 0001"}},
        {12, 5.55f, 0, 0, {}},
        {12, 30.0f, 1, 0, {}},
        {13, 0, 1, 7, {"end 1", "create 0100"}},
        {14, 0, 1, 13, {"end 1", "create 0100"}},
        {15, 0, 1, 12, {"end 1", "create 0100"}},
        {15, 0, 3, 12, {}},
        // A soldier takes the damage and the check ends.
        {17, 0, 1, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        subjects.calls.clear();
        // Without the reset a reason from the previous row would remain and hide a row that
        // expects 0.
        end = FLIGHT_END_STATE();
        KIND_OBJECT object(c.kind, 100, 100);
        AddGround(object);
        // Assigned, not appended, so no pair keeps pointing at the previous pass's destroyed
        // object.
        subjects.colliding = {{&player, &object}};
        auto self = Flying(10);
        self.trueAirspeed = self.horizontalSpeed = c.airspeed;
        self.flightState = c.flightState;
        subjects.planes[&player] = self;
        checks.CheckPlayerGroundCollisions();
        EXPECT_EQ(end.crashReason, c.reason);
        EXPECT_EQ(subjects.calls, c.calls);
    }
    // No query cell may outlive its check, and that includes the soldier row, where the check ends
    // early.
    EXPECT_EQ(AREA_QUERY::LiveCells(), 0u);
}

TEST_F(PlayerCollisions, GroundChecksOnlyAnActivePlayerOutsideGhosting) {
    KIND_OBJECT tank(3, 100, 100);
    AddGround(tank);
    subjects.colliding = {{&player, &tank}};
    end.ghost = 1;
    checks.CheckPlayerGroundCollisions();
    end.ghost = 0;
    // With no player at all the check must return without logging anything.
    subjects.player = nullptr;
    checks.CheckPlayerGroundCollisions();
    subjects.player = &player;
    subjects.shootDelayRuns = true;
    checks.CheckPlayerGroundCollisions();
    EXPECT_TRUE(subjects.calls.empty());

    // Online the crash is reported first; a parachutist hanging in its
    // harness comes down crash-landed, without exploding.
    subjects.shootDelayRuns = false;
    subjects.networkClient = true;
    KIND_OBJECT chute(6, 100, 100);
    subjects.player = &chute;
    subjects.parachutist = true;
    subjects.parachutists[&chute].state = 2;
    subjects.colliding = {{&chute, &tank}};
    checks.CheckPlayerGroundCollisions();
    EXPECT_EQ(subjects.calls, (CALLS{"crash", "end 2", "create 0000"}));
}

TEST_F(PlayerCollisions, GroundDamageFromTableOrLoads) {
    MISSION_LOOP::COLLISION_PLANE plane;
    plane.load = 100;
    plane.fuel = 50;
    plane.takeoffWeight = 2000;
    EXPECT_FLOAT_EQ(PLAYER_COLLISIONS::GroundDamage(plane, 300), 300);
    // A table value of 0 means the damage is worked out from the plane. The terms fit four times
    // the load (400), twice the fuel (100) and the weight left over, 2000 - 100 - 50 = 1850.
    EXPECT_FLOAT_EQ(PLAYER_COLLISIONS::GroundDamage(plane, 0), 400 + 100 + 1850);
    plane.load = -10;
    plane.fuel = -5;
    // Negative load and fuel count as zero; used as they are, the same sum would give 1965.
    EXPECT_FLOAT_EQ(PLAYER_COLLISIONS::GroundDamage(plane, 0), 2000);

    // A friendly building takes no damage from the player's plane.
    KIND_OBJECT building(13, 100, 100), enemy(13, 100, 100);
    // Camp 0 equals the side that Flying gives the player's plane, which makes this building the
    // friendly one.
    subjects.ground[&building].camp = 0;
    subjects.ground[&enemy].camp = 1;
    subjects.damageTable = 50;
    for (KIND_OBJECT* object : {&building, &enemy}) {
        end = FLIGHT_END_STATE();
        AddGround(*object);
        subjects.colliding = {{&player, object}};
        checks.CheckPlayerGroundCollisions();
        // Takes the building out of the cells, so the next pass meets the enemy alone.
        groundCells.Remove(object->cellNode);
    }
    // Two crashes but one entry: the enemy building took the table's 50.
    EXPECT_EQ(subjects.damage, (std::vector<float>{50}));
}

TEST_F(PlayerCollisions, ProjectileTestsForPlanesInTheGridAndEveryParachutist) {
    KIND_OBJECT other(1, 100, 100), chute(6, 100, 100);
    AddOther(other, Flying(20));
    registry.AddParachutist(chute);
    checks.CheckProjectileProximity();
    // The player's plane, the other plane and the parachutist make three.
    EXPECT_EQ(subjects.projectileTests, 3);
}

}  // namespace
