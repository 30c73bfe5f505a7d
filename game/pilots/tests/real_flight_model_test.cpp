// The fallback manoeuvres flying FIGHTER1 on the real flight model over flat
// ground at 0.

#include <gtest/gtest.h>

#include "pilots/pilot_numerics.h"

#include <algorithm>
#include <cmath>

#include "files/read_file_system.h"
#include "flight/data/phys_data.h"
#include "flight/model/attitude_angles.h"
#include "flight/model/plane_physics.h"
#include "flight/testing/test_plane.h"
#include "pilots/hard_turn.h"
#include "pilots/level_flight.h"
#include "pilots/maneuver.h"
#include "pilots/recover_level.h"
#include "pilots/testing/flown_test_plane.h"

namespace {

using PILOTS_TESTING::FLOWN_TEST_PLANE;

class RealFlightModel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        file_.Load("FIGHTER1");
        ASSERT_NE(file_.Data(), nullptr);
    }
    void TearDown() override {
        file_.Release();
        GAME::RFILE_SYSTEM::UnmountAll();
    }
    void Fly(FLIGHT_TESTING::TEST_PLANE& plane, double altitude, const VECTOR3* forward = nullptr,
             const VECTOR3* up = nullptr) {
        ASSERT_EQ(PILOTS_TESTING::PlaceFlying(plane, file_.Data(), altitude), "");
        if (forward != nullptr)
            Orient(plane, *forward, *up);
    }
    // The plane turned to the axes, flying along its nose at its speed.
    static void Orient(FLIGHT_TESTING::TEST_PLANE& plane, const VECTOR3& forward, const VECTOR3& up) {
        const float speed = std::sqrt(plane.groundVelocity.x * plane.groundVelocity.x +
                                      plane.groundVelocity.y * plane.groundVelocity.y +
                                      plane.groundVelocity.z * plane.groundVelocity.z);
        plane.attitude.forward = forward;
        plane.attitude.up = up;
        FLIGHT::RebuildRightAxis(plane.attitude);
        FLIGHT::UpdateAttitudeAngles(plane.attitude);
        plane.SetWorldVelocity(VECTOR3{forward.x * speed, forward.y * speed, forward.z * speed});
    }

    PLN_PHYS_DATA_FILE file_;
};

TEST_F(RealFlightModel, LevelFlightHoldsItsHeightForAMinute) {
    FLIGHT_TESTING::TEST_PLANE plane;
    Fly(plane, 1500.0);
    FLOWN_TEST_PLANE pilot(plane);
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::LevelFlightFactory(), pilot, PILOTS::MNVR_PARAMS{}),
              PILOTS::kMnvrStarted);
    double lowest = 1e9, highest = -1e9;
    for (int i = 0; i < 3000; ++i) {
        ASSERT_TRUE(pilot.Frame()) << i;
        lowest = std::min(lowest, plane.worldPosition[1]);
        highest = std::max(highest, plane.worldPosition[1]);
    }
    EXPECT_NE(pilot.CurrentManeuver(), nullptr);
    EXPECT_GT(lowest, 1450.0);
    EXPECT_LT(highest, 1550.0);
}

// The pilot's deck contact is the deck's flag the plane's deck check sets
// while the plane is over the deck and low over it, flying or on its
// wheels: the carrier landing flies its flare and roll-out over the deck
// and takes a short hop off it for no wave-off (read as "on its wheels",
// the hop after the hook caught a cable waved the fighter off).
TEST_F(RealFlightModel, TheDeckContactIsTheDecksFlagFlyingOrOnTheWheels) {
    FLIGHT_TESTING::TEST_PLANE plane;
    Fly(plane, 20.0);
    FLOWN_TEST_PLANE pilot(plane);
    const struct {
        int flightState;
        bool flag, contact;
    } cases[] = {{1, true, true}, {2, true, true},   {0, true, true},
                 {3, true, true}, {0, false, false}, {1, false, false}};
    for (const auto& c : cases) {
        plane.flightState = c.flightState;
        plane.groundFlags =
            static_cast<std::uint16_t>(c.flag ? plane.groundFlags | GROUND_FLAG::kOnPlatform
                                              : plane.groundFlags & ~GROUND_FLAG::kOnPlatform);
        pilot.Fly();
        EXPECT_EQ(pilot.State().deckContact, c.contact) << c.flightState << " " << c.flag;
    }
}

TEST_F(RealFlightModel, RecoverLevelRightsAnInvertedPlane) {
    FLIGHT_TESTING::TEST_PLANE plane;
    const VECTOR3 forward{0.0f, 0.0f, 1.0f}, up{0.0f, -1.0f, 0.0f};
    Fly(plane, 1500.0, &forward, &up);
    FLOWN_TEST_PLANE pilot(plane);
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::RecoverLevelFactory(), pilot, PILOTS::MNVR_PARAMS{}),
              PILOTS::kMnvrStarted);
    int frames = 0;
    while (pilot.CurrentManeuver() != nullptr && frames < 3000) {
        ASSERT_TRUE(pilot.Frame()) << frames;
        ++frames;
    }
    EXPECT_EQ(pilot.CurrentManeuver(), nullptr) << "still recovering";
    EXPECT_GT(plane.attitude.up.y, 0.9f);
    EXPECT_GT(plane.worldPosition[1], 200.0);
}

TEST_F(RealFlightModel, AvoidGroundPullsADiveOutAboveTheGround) {
    FLIGHT_TESTING::TEST_PLANE plane;
    const float c = std::cos(0.5235988f), s = std::sin(0.5235988f);
    const VECTOR3 forward{0.0f, -s, c}, up{0.0f, c, s};
    Fly(plane, 400.0, &forward, &up);
    FLOWN_TEST_PLANE pilot(plane);
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::AvoidGroundFactory(), pilot, PILOTS::MNVR_PARAMS{}),
              PILOTS::kMnvrStarted);
    double lowest = 1e9;
    for (int i = 0; i < 500 && pilot.CurrentManeuver() != nullptr; ++i) {
        ASSERT_TRUE(pilot.Frame()) << i;
        lowest = std::min(lowest, plane.worldPosition[1]);
    }
    EXPECT_GT(lowest, 20.0);
    EXPECT_GT(plane.attitude.pitchAngle, -0.1f);
}

}  // namespace

namespace {

// A banked plane turns its heading toward the bank: right bank, heading up
// (the turns' heading errors rely on it).
TEST_F(RealFlightModel, ARightBankTurnsTheHeadingUp) {
    FLIGHT_TESTING::TEST_PLANE plane;
    Fly(plane, 1500.0);
    FLOWN_TEST_PLANE pilot(plane);
    float bankSeen = 0.0f;
    const float start = plane.attitude.heading;
    for (int i = 0; i < 200; ++i) {
        pilot.Fly();
        pilot.AutoBank(0.6f);
        ASSERT_TRUE(pilot.Step()) << i;
        bankSeen = plane.attitude.bank;
    }
    const float turned = PILOTS::WrapAngle(plane.attitude.heading - start);
    EXPECT_GT(bankSeen * turned, 0.0f);
}

}  // namespace

namespace {

// "hturn180" from level flight at 2,000 m, at the air start's speed and
// faster: the turn ends of itself with the nose reversed within 10 degrees
// (measured by the nose the turn ended on its overshoot limit at about 154).
TEST_F(RealFlightModel, TheHardTurn180ReversesTheHeading) {
    for (const float speed : {0.0f, 140.0f}) {
        FLIGHT_TESTING::TEST_PLANE plane;
        Fly(plane, 2000.0);
        if (speed > 0.0f)
            plane.SetWorldVelocity(VECTOR3{0.0f, 0.0f, speed});
        FLOWN_TEST_PLANE pilot(plane);
        const float start = plane.attitude.heading;
        PILOTS::MNVR_PARAMS params;
        params.flags = PILOTS::MNVR_PARAMS::kRight;
        ASSERT_EQ(PILOTS::StartManeuver(PILOTS::HardTurn180Factory(), pilot, params), PILOTS::kMnvrStarted);
        int frames = 0;
        for (; frames < 3000 && pilot.CurrentManeuver() != nullptr; ++frames) ASSERT_TRUE(pilot.Frame());
        EXPECT_LT(frames, 3000) << speed;
        const float turned = std::remainder(plane.attitude.heading - start, 2.0f * PILOTS::kPi);
        EXPECT_NEAR(std::fabs(turned), PILOTS::kPi, 10.0f * PILOTS::kDegree) << speed;
    }
}

}  // namespace
