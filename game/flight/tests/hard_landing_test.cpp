// FIGHTER1 from the built archive arriving hard on a flat runway: in a
// level (wheel) attitude and in its three-point attitude, at sink rates
// that the touchdown rules answer with state 3 (on the belly, the legs
// lost) but not the crash. The plane stays on its belly and settles there,
// its pilot alive; the three-point arrival keeps the behaviour it had.

#include <gtest/gtest.h>

#include <cmath>

#include "fighter_in_flight.h"
#include "flight/data/phys_data.h"
#include "flight/ground/mounting_element.h"
#include "flight/model/attitude_angles.h"
#include "flight/model/plane_physics.h"
#include "flight/testing/test_plane.h"

namespace {

using FLIGHT_TESTING::TEST_PLANE;

constexpr float kRunway = 10.0f;

// The shared fixture mounts the built archive and loads FIGHTER1.
class HardLanding : public FLIGHT_TESTING::FIGHTER_IN_FLIGHT {
protected:
    // Set up on the realistic level, in the air over the runway with the
    // gear down, the engine idle, at the pitch and sinking at the speed,
    // the wheels a few centimetres over the ground.
    void Arrive(TEST_PLANE& plane, float pitch, float sink, float speed) {
        PLN_PHYS_OPTIONS options;
        options.SetDefaults(2);
        plane.ConfigureOptions(3, &options, 1, 1);
        ASSERT_TRUE(plane.Setup(file_.Data())) << plane.GetErrorText();
        plane.surroundings.groundHeight = kRunway;
        const double position[3] = {0.0, kRunway + 20.0, 0.0};
        const VECTOR3 velocity{0.0f, -sink, speed};
        ASSERT_EQ(plane.PlaceFlightModel(1, position, nullptr, nullptr, &velocity, false), 1);
        plane.SetGearDown();
        plane.SetThrottle(0.0f, 0);
        FLIGHT::ATTITUDE& a = plane.attitude;
        a.sinPitch = std::sin(pitch), a.cosPitch = std::cos(pitch);
        a.sinHeading = 0.0f, a.cosHeading = 1.0f;
        a.sinBank = 0.0f, a.cosBank = 1.0f;
        FLIGHT::SetAttitudeFromAngles(a);
        FLIGHT::UpdateAttitudeAngles(a);
        plane.SetWorldVelocity(velocity);
        plane.Mounting()->ResetMounting();
        plane.worldPosition[1] = kRunway - plane.Mounting()->WheelHeight() + 0.05f;
        plane.previousHeightAboveGround = static_cast<float>(plane.worldPosition[1]) - kRunway;
    }
};

// Arrivals too hard for the gear, below the crash: on the main wheels
// nose down and level, and three-point; fast and slow.
TEST_F(HardLanding, TheFighterStaysOnItsBellyAndSettlesWithThePilotAlive) {
    const struct {
        const char* attitude;
        float pitch, speed;
    } attitudes[] = {
        {"wheels, nose down", -0.05f, 58.0f},
        {"wheels, level", 0.0f, 50.0f},
        {"three-point", 0.19f, 45.0f},
        {"three-point, slow", 0.19f, 35.0f},
    };
    for (const auto& at : attitudes) {
        for (const float sink : {6.5f, 8.0f, 9.5f}) {
            SCOPED_TRACE(testing::Message() << at.attitude << ", sinking at " << sink << " m/s");
            TEST_PLANE plane;
            Arrive(plane, at.pitch, sink, at.speed);
            ASSERT_TRUE(plane.StepOnce());
            ASSERT_EQ(plane.flightState, 3) << "the touchdown put it on its belly";
            EXPECT_NE(plane.stateFlags & PLN_STATE::kGearLeg1Lost, 0u);
            int steps = 1;
            bool stayed = true;
            while (steps < 1500 && plane.StepOnce()) {
                stayed = stayed && plane.flightState == 3;
                ++steps;
            }
            EXPECT_TRUE(stayed) << "left the belly for state " << plane.flightState << " at step " << steps;
            EXPECT_EQ(plane.flightState, 3);
            EXPECT_LT(steps, 1500) << "settled";
            EXPECT_LT(plane.surfaceSpeed, 0.5f);
            EXPECT_EQ(plane.stateFlags & PLN_STATE::kPilotDead, 0u);
            EXPECT_GT(plane.crewAlive, 0);
            EXPECT_EQ(plane.FirstNonFinite(), nullptr);
            EXPECT_NEAR(plane.worldPosition[1], kRunway + 1.0, 0.6) << "lying on the runway";
        }
    }
}

}  // namespace
