// FIGHTER1 from the built archive on a flat runway, simulated here on the
// realistic level: standing braked, rolling and braking, taking off, flown
// round and landed by simple loops in the test.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "files/read_file_system.h"
#include "flight/data/phys_data.h"
#include "flight/ground/mounting_element.h"
#include "flight/model/plane_physics.h"
#include "flight/testing/test_plane.h"
#include "flight_test_support.h"

namespace {

using FLIGHT_TESTING::TEST_PLANE;

constexpr float kRunway = 10.0f;

class Fighter1OnTheRunway : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        file_.Load("FIGHTER1");
        ASSERT_NE(file_.Data(), nullptr);
        PLN_PHYS_OPTIONS options;
        options.SetDefaults(2);
        plane_.ConfigureOptions(3, &options, 1, 1);
        ASSERT_TRUE(plane_.Setup(file_.Data())) << plane_.GetErrorText();
        plane_.surroundings.groundHeight = kRunway;
        const double position[3] = {0.0, kRunway, 0.0};
        ASSERT_EQ(plane_.PlaceOnGround(position, nullptr), 1);
        ASSERT_TRUE(plane_.StartEngine(0));
    }
    void TearDown() override {
        file_.Release();
        GAME::RFILE_SYSTEM::UnmountAll();
    }

    // Distance rolled from the start along the runway.
    double Rolled() const { return std::hypot(plane_.worldPosition[0], plane_.worldPosition[2]); }

    // Full throttle with the boost, the stick a little back, until the wheels leave.
    int TakeOff() {
        plane_.SetThrottle(1.1f, 0);
        int steps = 0;
        for (; steps < 3000 && plane_.flightState == 0; ++steps) {
            plane_.pitchInput = 0.15f;
            EXPECT_TRUE(plane_.StepOnce()) << steps;
        }
        return steps;
    }

    // The elevator that brings the vertical speed to the one wanted: a slow
    // integrator with pitch-rate damping.
    void HoldVerticalSpeed(float wanted) {
        elevator_ += 0.0005f * (wanted - plane_.groundVelocity.y) - 0.02f * plane_.angularVelocity.x;
        elevator_ = std::clamp(elevator_, -0.5f, 0.5f);
        plane_.pitchInput = elevator_;
    }

    // Steps on the runway (state 0) with the brakes as the rule gives them
    // until the plane stands; answers the steps, or -1 when it left the runway state.
    template <typename BRAKE>
    int RollOut(BRAKE brake) {
        for (int steps = 0; steps < 6000; ++steps) {
            plane_.pitchInput = 0.0f;
            plane_.SetWheelBrake(brake(plane_.groundSpeed));
            if (!plane_.StepOnce() || plane_.flightState != 0)
                return -1;
            if (plane_.surfaceSpeed < 0.01f)
                return steps;
        }
        return -1;
    }

    // Standing after a roll-out: rocking back onto the tail wheel for ten
    // seconds moves the plane less than 5 cm over the ground; then its place stays within 5 cm
    // for n steps, in state 0.
    void StandsAfterRollOut(int steps) {
        const double x = plane_.worldPosition[0], z = plane_.worldPosition[2];
        ASSERT_EQ(plane_.Run(500), 500);
        EXPECT_NEAR(std::hypot(plane_.worldPosition[0] - x, plane_.worldPosition[2] - z), 0.0, 0.05);
        StaysPut(steps);
    }

    // The place stays within 5 cm for n steps, in state 0.
    void StaysPut(int steps) {
        const double start[3] = {plane_.worldPosition[0], plane_.worldPosition[1], plane_.worldPosition[2]};
        ASSERT_EQ(plane_.Run(steps), steps);
        EXPECT_EQ(plane_.FirstNonFinite(), nullptr);
        EXPECT_EQ(plane_.flightState, 0);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(plane_.worldPosition[i], start[i], 0.05) << i;
    }

    PLN_PHYS_DATA_FILE file_;
    TEST_PLANE plane_;
    float elevator_ = 0.15f;
};

TEST_F(Fighter1OnTheRunway, HoldsItsPlaceBrakedAtIdleForAMinute) {
    ASSERT_EQ(plane_.SetWheelBrake(1.0f), 1.0f);
    ASSERT_EQ(plane_.Run(100), 100);
    EXPECT_GT(plane_.thrust, 0.0f);  // the engine idles
    StaysPut(3000);
    EXPECT_EQ(plane_.stateFlags & (PLN_STATE::kPilotWounded | PLN_STATE::kGearLost), 0u);
}

TEST_F(Fighter1OnTheRunway, RollsOnItsWheelsAndBrakesToAStop) {
    plane_.SetThrottle(1.0f, 0);
    for (int i = 0; i < 3000 && plane_.groundSpeed < 20.0f; ++i) ASSERT_TRUE(plane_.StepOnce()) << i;
    ASSERT_GE(plane_.groundSpeed, 20.0f);
    ASSERT_EQ(plane_.flightState, 0);
    EXPECT_GT(plane_.wheelSpin[0], 15.0f);  // the main wheels roll with it
    EXPECT_GT(plane_.wheelSpin[1], 15.0f);
    plane_.SetThrottle(0.0f, 0);
    const double braking = Rolled();
    const int steps = RollOut([](float) { return 0.6f; });
    ASSERT_GT(steps, 0);
    EXPECT_LT(Rolled() - braking, 100.0);
    EXPECT_LT(std::fabs(plane_.attitude.bank), 0.05f);
    EXPECT_EQ(plane_.stateFlags & (PLN_STATE::kLevelAtRest | PLN_STATE::kGearLost), 0u);
    StandsAfterRollOut(500);
}

TEST_F(Fighter1OnTheRunway, TakesOffWithinSixHundredMetres) {
    const int steps = TakeOff();
    ASSERT_EQ(plane_.flightState, 1);
    EXPECT_LT(Rolled(), 600.0);
    EXPECT_GT(plane_.groundSpeed, 40.0f);  // about the stall speed
    EXPECT_GT(steps, 500);
    // Lift-off clears the contact forces and the settling count.
    EXPECT_EQ(plane_.groundFlags & 0x4u, 0u);
    // Climbing away it stays in the air.
    for (int i = 0; i < 500; ++i) {
        HoldVerticalSpeed(3.0f);
        ASSERT_TRUE(plane_.StepOnce()) << i;
        ASSERT_EQ(plane_.flightState, 1) << i;
    }
    EXPECT_GT(plane_.heightAboveGround, 20.0f);
}

TEST_F(Fighter1OnTheRunway, LandsRollsOutAndStands) {
    TakeOff();
    ASSERT_EQ(plane_.flightState, 1);
    while (plane_.heightAboveGround < 60.0f) {
        HoldVerticalSpeed(3.0f);
        ASSERT_TRUE(plane_.StepOnce());
        ASSERT_EQ(plane_.flightState, 1);
    }
    // Down at about 2 m/s on reduced power until the wheels touch.
    plane_.SetThrottle(0.45f, 0);
    float sink = 0.0f;
    for (int i = 0; i < 10000 && plane_.flightState == 1; ++i) {
        HoldVerticalSpeed(-2.0f);
        sink = plane_.groundVelocity.y;
        ASSERT_TRUE(plane_.StepOnce()) << i;
    }
    ASSERT_EQ(plane_.flightState, 0);
    EXPECT_NEAR(sink, -2.0f, 0.5f);
    // Idle and braking, harder once slow; bounces back into the air are allowed.
    plane_.SetThrottle(0.0f, 0);
    int steps = -1;
    for (int tries = 0; tries < 20 && steps < 0; ++tries) {
        steps = RollOut([](float speed) { return speed > 30.0f ? 0.4f : 1.0f; });
        while (plane_.flightState == 1) {
            plane_.pitchInput = 0.0f;
            ASSERT_TRUE(plane_.StepOnce());
        }
        ASSERT_EQ(plane_.flightState, 0);
    }
    ASSERT_GE(steps, 0);
    EXPECT_EQ(plane_.stateFlags & (PLN_STATE::kPilotWounded | PLN_STATE::kPilotDead | PLN_STATE::kGearLost),
              0u);
    StandsAfterRollOut(1000);
}

}  // namespace

namespace {

// FIGHTER1 on the realistic level over a carrier's deck 20 m above the
// sea, the ship steaming north at 10 m/s.
void SetUpOverTheDeck(TEST_PLANE& plane, const PLN_PHYS_DATA* data) {
    PLN_PHYS_OPTIONS options;
    options.SetDefaults(2);
    plane.ConfigureOptions(3, &options, 1, 1);
    ASSERT_TRUE(plane.Setup(data)) << plane.GetErrorText();
    plane.surroundings.onDeck = true;
    plane.surroundings.deckHeight = 20.0f;
    plane.surroundings.deckVelocity = VECTOR3{0.0f, 0.0f, 10.0f};
}

// FIGHTER1 braked on a carrier's deck 20 m above the sea, the ship steaming
// at 10 m/s: it rides along with the deck.
TEST(Fighter1OnADeck, RidesWithTheShip) {
    const FLIGHT_TESTING::BUILT_DATA built;
    ASSERT_EQ(built.Mounted(), 1);
    PLN_PHYS_DATA_FILE file;
    file.Load("FIGHTER1");
    ASSERT_NE(file.Data(), nullptr);
    {
        TEST_PLANE plane;
        ASSERT_NO_FATAL_FAILURE(SetUpOverTheDeck(plane, file.Data()));
        const double position[3] = {0.0, 20.0, 0.0};
        ASSERT_EQ(plane.PlaceOnGround(position, nullptr), 1);
        EXPECT_GT(plane.worldPosition[1], 20.0);
        EXPECT_FLOAT_EQ(plane.groundVelocity.z, 10.0f);
        plane.SetWheelBrake(1.0f);
        ASSERT_EQ(plane.Run(500), 500);
        EXPECT_EQ(plane.FirstNonFinite(), nullptr);
        EXPECT_EQ(plane.flightState, 0);
        EXPECT_NEAR(plane.worldPosition[2], 0.02 * 500 * 10.0, 0.5);
        EXPECT_NEAR(plane.worldPosition[0], 0.0, 0.05);
        EXPECT_LT(plane.surfaceSpeed, 0.05f);
        EXPECT_GT(plane.worldPosition[1], 20.0);
    }
    file.Release();
}

// FIGHTER1 hopping off a deck sailing at 10 m/s, 2 m over it at 45 m/s: with
// the deck's cable flags (the plane's deck check keeps them while its hook
// holds) the cable pulls it back as on its wheels, slowing it over the deck
// by some 4 (v + 0.1) g / 110 m/s each second, and presses it down; without
// them it flies on.
TEST(Fighter1OnADeck, AHookedPlaneHoppingOffTheDeckIsHeldByTheCable) {
    const FLIGHT_TESTING::BUILT_DATA built;
    ASSERT_EQ(built.Mounted(), 1);
    PLN_PHYS_DATA_FILE file;
    file.Load("FIGHTER1");
    ASSERT_NE(file.Data(), nullptr);
    float slowed[2] = {}, sunk[2] = {};
    for (const bool hooked : {false, true}) {
        TEST_PLANE plane;
        ASSERT_NO_FATAL_FAILURE(SetUpOverTheDeck(plane, file.Data()));
        plane.surroundings.atCables = hooked;
        const double position[3] = {0.0, 23.5, 0.0};
        const VECTOR3 north{0.0f, 0.0f, 1.0f}, velocity{0.0f, 0.0f, 45.0f};
        ASSERT_EQ(plane.PlaceFlightModel(1, position, &north, nullptr, &velocity, false), 1);
        plane.SetThrottle(0.1f, 0);
        // The hold the plane allowed on its wheels (the realistic model asks it).
        plane.groundFlags |= GROUND_FLAG::kArresterHolds;
        ASSERT_EQ(plane.Run(10), 10);
        ASSERT_EQ(plane.flightState, 1);
        slowed[hooked] = 45.0f - plane.groundVelocity.z;
        sunk[hooked] = -plane.groundVelocity.y;
        EXPECT_EQ(plane.FirstNonFinite(), nullptr);
    }
    const float pull = 4.0f * 35.1f * 9.81f / 110.0f * 0.2f;  // over the 10 steps
    EXPECT_NEAR(slowed[1] - slowed[0], pull, 0.3f * pull);
    EXPECT_GT(sunk[1], sunk[0]);
    file.Release();
}

}  // namespace
