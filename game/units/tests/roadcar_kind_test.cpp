// The road cars the mission's orders make, driven by the player's keys.

#include <gtest/gtest.h>

#include "base/interfaces.h"
#include "units/roadcars/car_uzer.h"
#include "units/roadcars/road_car_kind.h"
#include "units/tests/roadcar_fixtures.h"
#include "world/testing/recording_smoke_sources.h"

namespace {

using namespace AI;
using ROADCAR_TESTING::ROADCAR_TEST;

// Mission orders are parsed from text and given to the kind, and the keys then drive what it made.
// An accepted order yields active cars in a convoy, which the test reads back through the global
// lists of cars and convoys. The smoke recorder must be installed before cars run. Teardown ends
// the mission first, while the recorder, the ground and the car types are still there.
class RoadCarKind : public ROADCAR_TEST {
protected:
    void SetUp() override {
        ROADCAR_TEST::SetUp();
        GAME::Install<SMOKE_SOURCES>(smokes);
    }
    void TearDown() override {
        kind.EndMission();
        GAME::Remove<SMOKE_SOURCES>();
        ROADCAR_TEST::TearDown();
    }
    static MISSION_UNIT_ORDER Order(const char* text) {
        MISSION_UNIT_ORDER order;
        std::string error;
        EXPECT_TRUE(ParseMissionUnit(text, &order, &error)) << error;
        return order;
    }
    GAME_TESTING::RECORDING_SMOKE_SOURCES smokes;
    ROADCAR_KIND kind{&ground};
};

// The order's 3 makes the convoy and its last word puts the player's task on top of the first
// car's tasks.
TEST_F(RoadCarKind, TheForwardKeyDrivesTheConvoysFirstCarAndTheOthersStand) {
    EXPECT_FALSE(kind.Take(Order("MediumTank 0 0"))) << "not a car type";
    EXPECT_FALSE(kind.Take(Order("cartrailer 0 0"))) << "trailers need a car";
    ASSERT_TRUE(kind.Take(Order("truck-us 0 0 3 player")));
    const std::vector<ROADCAR*> cars = ActiveRoadCars();
    ASSERT_EQ(cars.size(), 3u);
    ASSERT_NE(cars[0]->Convoy(), nullptr);
    EXPECT_EQ(cars[0]->TopTask()->Kind(), kTaskKindUzer);
    const float startCentre = cars[0]->Convoy()->Centre().y;
    // Each pass raises the key before the tick that reads it.
    for (int i = 0; i < 100; ++i) {
        RaiseDriveKey(0, 0.02f);
        kind.StepTick();
    }
    EXPECT_FLOAT_EQ(cars[0]->throttle(), 1.0f);
    EXPECT_GT(cars[0]->Pose().position.y, 12.0f) << "half a second of rising throttle, then half at 10 m/s";
    EXPECT_FLOAT_EQ(cars[0]->Pose().position.x, 0.0f);
    // The standing cars keep their column places, 5 apart: a truck is 2 long in front and 3
    // behind.
    EXPECT_FLOAT_EQ(cars[1]->Pose().position.y, -5.0f);
    EXPECT_FLOAT_EQ(cars[2]->Pose().position.y, -10.0f);
    // The centre is the plain mean of the members. It starts at (0 - 5 - 10) / 3 = -5 and rises by
    // a third of the way the leader drives.
    EXPECT_NEAR(cars[0]->Convoy()->Centre().y,
                (cars[0]->Pose().position.y + cars[1]->Pose().position.y + cars[2]->Pose().position.y) / 3.0f,
                1e-3f);
    EXPECT_GT(cars[0]->Convoy()->Centre().y, startCentre);
    EXPECT_FALSE(smokes.Live().empty()) << "the driven car's exhaust";
    EXPECT_NE(ROADCAR_KIND::Line(*cars[0]).find(" player"), std::string::npos);
    kind.EndMission();
    EXPECT_TRUE(ActiveRoadCars().empty());
    EXPECT_TRUE(ActiveConvoys().empty());
}

}  // namespace
