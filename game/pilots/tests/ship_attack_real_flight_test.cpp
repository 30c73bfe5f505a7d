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
        PLN_PHYS_OPTIONS options;
        options.SetDefaults(1);
        plane.ConfigureOptions(2, &options, 1, 1);
        ASSERT_TRUE(plane.Setup(file_.Data())) << plane.GetErrorText();
        const double position[3] = {0.0, altitude, 0.0};
        ASSERT_EQ(plane.PlaceFlightModel(1, position, nullptr, nullptr, nullptr, false), 1);
    }
    PLN_PHYS_DATA_FILE file_;
};

// Started 40 m over open water 4.5 km south of a ship sailing west at
// 5 m/s, both runs turn in, fly the final run low and level and reach the
// release, never lower than 15 m nor banked past 75 degrees from the
// turn-in on (the turn-in asks at most 55; the bank hold overshoots it to
// about 71 on the torpedo bomber, measured); the bomber releases within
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
        EXPECT_LT(steepest, 1.3089969f);
    }
}

}  // namespace
