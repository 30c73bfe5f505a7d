/*
 * Checks the single conditions behind a mission's events: whether each holds for a given plane,
 * time, airfield, ship or kill count. A test sets fields of the fake world, calls Start with an id
 * and an argument, and then asks Check, which reads the world as it is at that moment. Some
 * conditions keep state between checks, such as a kill base, a level-flight timer or a looked-up
 * airfield, so the order of calls and the clock matter. The airfield conditions take their bounds
 * from named variables instead of the argument.
 */
#include "mission/core/mission_conditions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "defs/named_values.h"
#include "mission/core/mission_variables.h"
#include "mission/testing/fake_condition_world.h"

namespace {

using WORLD = GAME_TESTING::FAKE_CONDITION_WORLD;

struct ConditionTest : ::testing::Test {
    ConditionTest() {
        // Level flight along +y with the right wing towards +x; the cases tilt or turn away from
        // this attitude.
        world.plane.up = {0, 0, 1};
        world.plane.forward = {0, 1, 0};
        world.plane.right = {1, 0, 0};
    }
    // Writes through the table into the field bound to the name. The name must already be
    // published, as the result of Find is not checked.
    void Set(const char* name, std::int32_t value) { *variables.Find(name)->As<int>() = value; }

    WORLD world;
    // Declared before the conditions and so destroyed after them, because the conditions take
    // their names out of this table when they go.
    W3::NAMED_VALUES variables{8};
    MISSION_CONDITIONS conditions{world, variables};
};

}  // namespace

// Each case: a change to the plane, the condition with its argument and
// whether it holds.
TEST_F(ConditionTest, PlaneValueConditions) {
    struct CASE {
        const char* what;
        int id;
        std::int32_t argument;
        std::function<void(CONDITION_PLANE&)> set;
        bool holds;
    };
    // The pairs of cases pin the limits. Deflection must be strictly beyond 0.95, so 0.95 itself
    // fails. Throttle is rounded to a whole percent before it is compared: 0.795 becomes 80 and
    // meets 80, while 0.79 stays 79 and fails.
    const CASE cases[] = {
        {"deflection 3 at 0.95", 1, 0, [](CONDITION_PLANE& p) { p.deflection[2] = 0.95f; }, false},
        {"deflection 3 at 0.9501", 1, 0, [](CONDITION_PLANE& p) { p.deflection[2] = 0.9501f; }, true},
        {"deflection 1 at -0.96", 6, 0, [](CONDITION_PLANE& p) { p.deflection[0] = -0.96f; }, true},
        {"deflection 2 at -0.96 is not id 3", 3, 0, [](CONDITION_PLANE& p) { p.deflection[1] = -0.96f; },
         false},
        {"flaps up", 7, 0, [](CONDITION_PLANE&) {}, true},
        {"flaps moving are not up", 7, 0, [](CONDITION_PLANE& p) { p.flapStage = -1; }, false},
        {"top flap stage", 9, 0, [](CONDITION_PLANE& p) { p.flapStage = p.topFlapStage = 3; }, true},
        {"throttle 0.795 is 80 %", 11, 80, [](CONDITION_PLANE& p) { p.throttle = 0.795f; }, true},
        {"throttle 0.79 is 79 %", 11, 80, [](CONDITION_PLANE& p) { p.throttle = 0.79f; }, false},
        {"speed equal counts as greater", 12, 100, [](CONDITION_PLANE& p) { p.indicatedAirspeed = 100; },
         true},
        {"the flow angle slows the speed", 12, 100,
         [](CONDITION_PLANE& p) {
             // The speed is exactly at the limit, so the slightest loss from the flow angle makes
             // the condition fail.
             p.indicatedAirspeed = 100;
             p.flowAngle1 = 0.3f;
         },
         false},
        {"backwards counts half, negative", 26, -49,
         [](CONDITION_PLANE& p) {
             // 100 becomes -50, which is less than -49.
             p.indicatedAirspeed = 100;
             p.movingBackwards = true;
         },
         true},
        {"altitude at the value", 13, 50, [](CONDITION_PLANE& p) { p.altitudeAboveGround = 50; }, true},
        {"altitude less", 22, 50, [](CONDITION_PLANE& p) { p.altitudeAboveGround = 50.5f; }, false},
        {"last stage", 15, 0,
         [](CONDITION_PLANE& p) {
             // Stages count from 0, so 2 is the last of 3.
             p.stageWord = 2;
             p.stageCount = 3;
         },
         true},
        {"a moving stage is none", 16, 0, [](CONDITION_PLANE& p) { p.movingWord = 1; }, false},
        {"position at its end", 18, 0, [](CONDITION_PLANE& p) { p.positionValue = 0.999995f; }, true},
        {"stopped on the ground", 21, 0, [](CONDITION_PLANE& p) { p.indicatedAirspeed = 8.1f; }, true},
        {"rolling on the ground", 21, 0, [](CONDITION_PLANE& p) { p.indicatedAirspeed = 8.4f; }, false},
        {"inverted past 30 degrees", 23, 30,
         [](CONDITION_PLANE& p) {
             // This up vector is about 18 degrees from pointing straight down.
             p.up = {0, 0.3f, -0.9f};
         },
         true},
        {"nose 10 degrees up is level at 15", 24, 15, [](CONDITION_PLANE& p) { p.forward.z = 0.17f; }, true},
        {"upside down is not level", 24, 15, [](CONDITION_PLANE& p) { p.up.z = -1; }, false},
        {"on the ground with flag 8", 29, 0, [](CONDITION_PLANE& p) { p.stateFlags = 8; }, true},
        {"flying with flag 8", 29, 0,
         [](CONDITION_PLANE& p) {
             p.stateFlags = 8;
             p.flightState = 1;
         },
         false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same plane; without the restore below, one case's change would
        // leak into the next.
        CONDITION_PLANE saved = world.plane;
        c.set(world.plane);
        conditions.Start(c.id, c.argument);
        EXPECT_EQ(conditions.Check(c.id), c.holds);
        world.isPlane = false;
        EXPECT_FALSE(conditions.Check(c.id)) << "no plane";
        world.isPlane = true;
        world.plane = saved;
    }
    EXPECT_FALSE(conditions.Check(0));
    EXPECT_FALSE(conditions.Check(35));
    // No condition has this id, so the call has to return without effect.
    conditions.Start(35, 1);
}

TEST_F(ConditionTest, KillCountersCountFromTheStart) {
    world.planes = 5;
    conditions.Start(30, 2);
    // 6 - 5 = 1 kill is short of 2; 7 gives the second.
    world.planes = 6;
    EXPECT_FALSE(conditions.Check(30));
    world.planes = 7;
    EXPECT_TRUE(conditions.Check(30));
    // The hit comes before the start and so belongs to the base; the condition holds because an
    // argument of 0 needs no new hit.
    world.carrierHits = 1;
    conditions.Start(34, 0);
    EXPECT_TRUE(conditions.Check(34));
}

TEST_F(ConditionTest, NearLevelFlightHoldsAfterASecond) {
    conditions.Start(14, 10);
    // The second runs from the first check that finds the plane level, not from Start: checked
    // first at 5000, it holds at 6000 but not at 5999.
    world.time = 5000;
    EXPECT_FALSE(conditions.Check(14));
    world.time = 5999;
    EXPECT_FALSE(conditions.Check(14));
    world.time = 6000;
    EXPECT_TRUE(conditions.Check(14));
    // One frame out of the band starts the timing again.
    world.plane.forward.z = 0.5f;
    world.time = 6020;
    EXPECT_FALSE(conditions.Check(14));
    world.plane.forward.z = 0;
    // Back in the band, the timing begins anew here: 7039 is 999 ms later, 7041 is 1001 ms.
    world.time = 6040;
    EXPECT_FALSE(conditions.Check(14));
    world.time = 7039;
    EXPECT_FALSE(conditions.Check(14));
    world.time = 7041;
    EXPECT_TRUE(conditions.Check(14));
}

TEST_F(ConditionTest, FlyToAirfieldByItsNamedParameters) {
    world.airfield = CONDITION_AIRFIELD{{0, 1000, 0}, {}};
    world.plane.indicatedAirspeed = 60;
    conditions.Start(19, 0);
    EXPECT_FALSE(conditions.Check(19)) << "every parameter 0";
    Set("SpeedMin", 50);
    Set("SpeedMax", 70);
    EXPECT_TRUE(conditions.Check(19));
    EXPECT_EQ(world.airfieldLookups, 0) << "speed alone ignores the airfield";

    // The airfield is 1000 away along +y, outside 500 to 900 but inside once the maximum is 1001.
    Set("DistToAFMin", 500);
    Set("DistToAFMax", 900);
    EXPECT_FALSE(conditions.Check(19));
    Set("DistToAFMax", 1001);
    Set("HeadToAF", 1);
    EXPECT_TRUE(conditions.Check(19));
    // The nose now points along +x, at a right angle to the airfield's direction.
    world.plane.forward = {1, 0, 0};
    EXPECT_FALSE(conditions.Check(19)) << "not heading to it";
    EXPECT_EQ(world.airfieldLookups, 1) << "looked up at most once a second";
    // The earlier checks ran without the clock moving and shared one lookup; a full second allows
    // the next.
    world.time = 1000;
    conditions.Check(19);
    EXPECT_EQ(world.airfieldLookups, 2);
}

TEST_F(ConditionTest, NearToAirfieldMeasuresFromItsEdges) {
    CONDITION_AIRFIELD field;
    // Three corners span a field of 200 by 100; the fourth, at (200, 100), follows from them.
    field.corners = {CONDITION_VECTOR{0, 0, 0}, CONDITION_VECTOR{0, 100, 0}, CONDITION_VECTOR{200, 0, 0}};
    world.airfield = field;
    conditions.Start(20, 0);
    EXPECT_TRUE(conditions.Check(20)) << "altitude 0 with both bounds 0";
    Set("DistToEdgeMax", 60);
    Set("AltMax", 10);
    // Beside the far edge, 250 - 200 = 50 away, within the maximum of 60.
    world.plane.position = {250, 50, 0};
    EXPECT_TRUE(conditions.Check(20));
    world.plane.position = {240, 140, 0};  // 40 and 40 past the corner: 56.6
    EXPECT_TRUE(conditions.Check(20));
    world.plane.position = {250, 150, 0};  // 70.7
    EXPECT_FALSE(conditions.Check(20));
    world.airfield.reset();
    conditions.Start(20, 0);
    EXPECT_FALSE(conditions.Check(20)) << "no airfield";
}

TEST_F(ConditionTest, CarrierDistances) {
    world.plane.camp = 2;
    world.plane.position = {0, 0, 30};
    // Horizontally the ship is sqrt(30² + 40²) = 50 away; the plane's height of 30 makes it
    // sqrt(50² + 30²) = 58.3, so 51 separates the two measures.
    world.ship = CONDITION_VECTOR{30, 40, 0};
    conditions.Start(33, 51);
    EXPECT_TRUE(conditions.Check(33)) << "horizontal 50";
    EXPECT_EQ(world.shipCamp, -1);
    conditions.Start(27, 51);
    EXPECT_FALSE(conditions.Check(27)) << "3D 58.3";
    // Condition 27 asks for a ship of the plane's own camp, whereas 33 asked with -1.
    EXPECT_EQ(world.shipCamp, 2);
    world.ship.reset();
    EXPECT_FALSE(conditions.Check(33));
}

TEST(MissionVariables, ANameIsAddedOnceAndBindsItsField) {
    W3::NAMED_VALUES table(2);
    std::int32_t first = 0, second = 0;
    EXPECT_EQ(AddIntVariable(table, &first, "SpeedMin"), 1);
    // Names match without regard to case, so this add is refused with 0 and the name stays bound
    // to the first field.
    EXPECT_EQ(AddIntVariable(table, &second, "speedmin"), 0);
    *table.Find("SPEEDMIN")->As<int>() = 42;
    EXPECT_EQ(first, 42);
    EXPECT_EQ(second, 0);
    // Growing the table keeps every earlier name.
    std::int32_t fields[20] = {};
    // Far more names than the 2 the table was made for, so it has to grow.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(AddIntVariable(table, &fields[i], ("Value" + std::to_string(i)).c_str()), 1);
    for (int i = 0; i < 20; ++i) EXPECT_NE(table.Find(("value" + std::to_string(i)).c_str()), nullptr) << i;
    EXPECT_NE(table.Find("SpeedMin"), nullptr);
}

TEST(MissionVariables, ConditionsPublishTheirParametersAndTakeThemBack) {
    W3::NAMED_VALUES table(8);
    // Bound before the conditions exist, so they find AltMin taken and must neither rebind it nor
    // remove it at their end.
    std::int32_t held = 5;
    AddIntVariable(table, &held, "AltMin");
    {
        WORLD world;
        MISSION_CONDITIONS conditions(world, table);
        for (const char* name : {"DistToAFMin", "DistToAFMax", "SpeedMin", "SpeedMax", "HeadToAF",
                                 "DistToEdgeMin", "DistToEdgeMax", "AltMax"})
            EXPECT_NE(table.Find(name), nullptr) << name;
    }
    // The conditions' destructor has run at the end of the block and removed the names they added.
    EXPECT_EQ(table.Find("SpeedMin"), nullptr);
    ASSERT_NE(table.Find("AltMin"), nullptr) << "a name held before stays";
    EXPECT_EQ(table.Find("AltMin")->As<int>(), &held);
}
