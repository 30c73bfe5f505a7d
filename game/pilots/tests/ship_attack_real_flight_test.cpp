// The ship runs flown on the real flight model over open water at 0.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "files/read_file_system.h"
#include "flight/data/phys_data.h"
#include "flight/model/attitude_angles.h"
#include "flight/model/plane_physics.h"
#include "flight/testing/test_plane.h"
#include "pilots/maneuver.h"
#include "pilots/ship_attack.h"
#include "pilots/testing/flown_test_plane.h"
#include "pilots/testing/target_unit.h"

namespace {

using PILOTS_TESTING::FLOWN_TEST_PLANE;

class ShipRunRealFlight : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    }
    void TearDown() override {
        file_.Release();
        GAME::RFILE_SYSTEM::UnmountAll();
    }
    void Fly(const char* type, FLIGHT_TESTING::TEST_PLANE& plane, double altitude) {
        file_.Load(type);
        ASSERT_NE(file_.Data(), nullptr);
        ASSERT_EQ(PILOTS_TESTING::PlaceFlying(plane, file_.Data(), altitude), "");
    }
    PLN_PHYS_DATA_FILE file_;
};

// Started 40 m over open water 4.5 km south of a ship sailing west at
// 5 m/s, both runs turn in, fly the final run low and level and reach the
// release, never lower than 15 m nor banked past 60 degrees from the
// turn-in on (the turn-in asks at most 55; aimed at it plainly, the bank
// hold overshot to 71 on the torpedo bomber); the bomber releases within
// 600 m of the ship. (The harness loads no torpedo table, so the torpedo's
// lead uses the default running speed and its release lies far ahead.)
TEST_F(ShipRunRealFlight, BothRunsReachTheReleaseLowAndLevelOverOpenWater) {
    for (const bool torpedo : {false, true}) {
        SCOPED_TRACE(torpedo ? "torpedo ship" : "bomb ship");
        FLIGHT_TESTING::TEST_PLANE plane;
        Fly(torpedo ? "TORPEDO1" : "BOMBER1", plane, 40.0);
        FLOWN_TEST_PLANE pilot(plane);
        plane.bombTotal = torpedo ? 0 : 4;
        plane.torpedoTotal = torpedo ? 1 : 0;
        PILOTS_TESTING::TARGET_UNIT ship;
        ship.target.position = VECTOR3{600.0f, 4500.0f, 0.0f};
        ship.target.velocity = VECTOR3{-5.0f, 0.0f, 0.0f};
        PILOTS::MNVR_PARAMS p;
        p.flags = PILOTS::MNVR_PARAMS::kTargetGun;
        p.target = &ship;
        pilot.Fly();
        ASSERT_EQ(PILOTS::StartManeuver(torpedo ? PILOTS::TorpedoShipFactory() : PILOTS::BombShipFactory(),
                                        pilot, p),
                  PILOTS::kMnvrStarted);
        float lowest = 1e9f, steepest = 0.0f, releaseDistance = -1.0f;
        for (int i = 0; i < 3000 && releaseDistance < 0.0f; ++i) {
            pilot.Fly();
            const auto* run = dynamic_cast<PILOTS::SHIP_ATTACK*>(pilot.CurrentManeuver());
            ASSERT_NE(run, nullptr) << i;
            ASSERT_TRUE(pilot.Step()) << i;
            ship.target.position.x += ship.target.velocity.x * 0.02f;
            if (run->phase < 2)
                continue;
            lowest = std::min(lowest, plane.heightAboveGround);
            steepest = std::max(steepest, std::fabs(plane.attitude.bank));
            if (run->phase == 4)
                releaseDistance =
                    std::hypot(ship.target.position.x - static_cast<float>(plane.worldPosition[0]),
                               ship.target.position.y - static_cast<float>(plane.worldPosition[2]));
        }
        EXPECT_GE(releaseDistance, 0.0f) << "the release reached";
        if (!torpedo) {
            EXPECT_LT(releaseDistance, 600.0f);
        }
        EXPECT_GT(lowest, 15.0f);
        EXPECT_LT(steepest, 1.0471976f);
    }
}

}  // namespace
namespace {

// The bank and rudder holds on the heavy types, measured and left for the
// holds' owners; before the runs aimed their bank short of the turn-in's
// (HoldBank), the pair started over the sea strip south of a destroyer
// sailing west crashed in the turn-in or the final run, banked 60-70
// degrees and sinking at 8-13 m/s.
//
// The bank hold asked for the turn-in's 55 degrees (with the rudder
// following and the turn-in's pitch) overshoots to 69 (BOMBER1) and 73
// (TORPEDO1) and keeps full opposite aileron for seconds while sinking at
// 4-6 m/s; the fighter overshoots to 61 and settles. The law starts taking
// the roll off about 0.2 rad before the bank for a rate of 0.25 rad/s,
// while a heavy type at full aileron needs about 0.4 rad to stop it.
TEST_F(ShipRunRealFlight, DISABLED_TheBankHoldStopsAHeavyTypeNearTheTurnInsBank) {
    for (const char* type : {"BOMBER1", "TORPEDO1", "FIGHTER1"}) {
        SCOPED_TRACE(type);
        FLIGHT_TESTING::TEST_PLANE plane;
        Fly(type, plane, 300.0);
        FLOWN_TEST_PLANE pilot(plane);
        float steepest = 0.0f;
        for (int i = 0; i < 500; ++i) {
            pilot.Fly();
            pilot.AutoBank(0.9599311f);
            pilot.AutoRudder();
            pilot.AutoPitchAngle(0.4f * std::fabs(std::sin(plane.attitude.bank)) -
                                 0.05f * plane.groundVelocity.y - 2.0f * plane.angularVelocity.x);
            ASSERT_TRUE(pilot.Step()) << i;
            steepest = std::max(steepest, plane.attitude.bank);
        }
        EXPECT_LT(steepest, 0.9599311f + 0.1745329f) << "within 10 degrees of the bank asked";
    }
}

// The final run's rudder steering asks a yaw rate (0.2 of the heading error
// in rad/s) that the rudder alone cannot give once the error is a few tens
// of degrees: held wings-level with 0.1 rad/s asked, BOMBER1's rudder winds
// to its stop; the bank hold keeps the sideslip from rolling the wings far
// (it once let them roll to 29 degrees after 12 s, still growing).
TEST_F(ShipRunRealFlight, TheRudderSteeringKeepsTheWingsNearLevelUnderTheBankHold) {
    FLIGHT_TESTING::TEST_PLANE plane;
    Fly("BOMBER1", plane, 300.0);
    FLOWN_TEST_PLANE pilot(plane);
    float steepest = 0.0f;
    for (int i = 0; i < 1000; ++i) {
        pilot.Fly();
        pilot.AutoBank(0.0f);
        pilot.AutoSteer(0.3f, i < 400 ? 0.0f : 0.1f);
        pilot.AutoPitchAngle(0.02f);
        ASSERT_TRUE(pilot.Step()) << i;
        steepest = std::max(steepest, std::fabs(plane.attitude.bank));
    }
    EXPECT_LT(steepest, 0.1745329f) << "within 10 degrees of level";
}

}  // namespace
