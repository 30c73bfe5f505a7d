/*
 * Drives the steps of the plane model's motion one at a time and checks them against values worked
 * out by hand: tail forces, the sum of forces, and the integration of velocity, turn rates,
 * attitude and position. The fixture builds a flying plane with a tail, and Flow gives it an
 * airstream with matching angle and speeds. The tests then write the model's fields directly, call
 * the step and read the fields it changed. As the steps share these fields, a loop has to put back
 * what an earlier pass altered. The time step is 0.02 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "flight/data/phys_data.h"
#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"
#include "flight_test_support.h"

namespace {

constexpr float kPi = 3.14159265f;

// A flying plane of the basic type with a tail: 3 m2 of stabiliser 5 m
// behind, 1.5 m2 of fin, lift slopes 3 and 2.5.
class TailAndMotion : public FLIGHT_TESTING::TYPE_TEST {
protected:
    void SetUp() override {
        GAMEDATA::PHYS_DATA_WRITER w = FLIGHT_TESTING::BasicType(2000);
        w.Set("stabilizerArea", 3);
        w.Set("tailArm", 5);
        w.Set("rudderArm", 5.5);
        w.Set("finArea", 1.5);
        w.Set("tailKind", 1);
        w.Set("tailLiftSlope", 3);
        w.Set("rudderLiftSlope", 2.5);
        w.Set("rudderDeflection", 0.4);
        w.Set("elevatorAnglePos", 0.3);
        w.Set("elevatorAngleNeg", 0.3);
        w.Set("thrustAxial", 1);
        SetUpModel(w);
        model_.flightState = 1;
        model_.level = 2;
        model_.realisticModel = 1;
        model_.stallSpeed = 45.0f;
        model_.inverseStallSpeed = 1.0f / 45.0f;
        model_.stallAnglePos = 0.26f;
        model_.stallAngleNeg = -0.2f;
        Flow(VECTOR3{0.0f, -4.0f, 80.0f});
    }

    // Body velocity and airflow are set alike, as in air without wind. The sign of v.y is turned
    // for the angle: the (0, -4, 80) of SetUp, sinking, gives atan(4 / 80) = +0.05 rad.
    void Flow(const VECTOR3& v) {
        model_.airflow = v;
        model_.bodyVelocity = v;
        model_.airflowSpeed = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        model_.angleOfAttack = -std::atan2(v.y, v.z);
        model_.indicatedAirspeed = model_.airflowSpeed;
        model_.airDensity = 1.225f;
    }
};

TEST_F(TailAndMotion, StillAirOrALostTailEndGivesNoTailForces) {
    for (const bool stillAir : {true, false}) {
        // Starts from 5, so the zeros below must have been written by the call.
        model_.tailLift = model_.tailDrag = model_.rudderSideForce = 5.0f;
        if (stillAir)
            Flow(VECTOR3{0.0f, 0.0f, 0.05f});
        else
            model_.brokenSectionMask = 0x80;
        model_.ComputeTailForces();
        EXPECT_EQ(model_.tailLift, 0.0f);
        EXPECT_EQ(model_.tailDrag, 0.0f);
        EXPECT_EQ(model_.rudderSideForce, 0.0f);
    }
}

TEST_F(TailAndMotion, StabiliserDamageHalvesOrRemovesTheTailLift) {
    model_.ComputeTailForces();
    const float intact = model_.tailLift;
    ASSERT_NE(intact, 0.0f);
    EXPECT_TRUE(std::isfinite(model_.tailDrag));
    // Bits 0x4 and 0x8 stand for the two halves, and a bit counts in either mask: 0x4 pending with
    // 0x8 broken leaves no lift, just like 0xc pending.
    const struct {
        std::uint16_t pending, broken;
        float share;
    } cases[] = {{0x4, 0, 0.5f}, {0, 0x8, 0.5f}, {0x4, 0x8, 0.0f}, {0xc, 0, 0.0f}};
    for (const auto& c : cases) {
        model_.elevatorAngle = 0.0f;
        model_.pendingSectionMask = c.pending;
        model_.brokenSectionMask = c.broken;
        model_.ComputeTailForces();
        EXPECT_FLOAT_EQ(model_.tailLift, c.share * intact) << c.pending << " " << c.broken;
    }
}

TEST_F(TailAndMotion, TheGentleLevelsHoldASmallForceAtTheTrimmedStick) {
    model_.realisticModel = 0;
    model_.level = 0;
    // Pitching up, the tail pushes down, the way the stick (just off the
    // trim, within 0.01) asks; the hold is out of reach while slow.
    model_.pitchInput = -0.005f;
    model_.angularVelocity = VECTOR3{0.1f, 0.0f, 0.0f};
    // L is 150: the share 0.5 gives 75, which passes unchanged, and 0.05 gives 7.5, which the hold
    // turns to 0.
    const float L = 5.0f * 30.0f;
    model_.indicatedAirspeed = 10.0f;
    model_.ComputeTailForces();
    ASSERT_LT(model_.tailLift, 0.0f);
    const float sign = -1.0f;
    const struct {
        float share;  // of L
        float factor;
    } cases[] = {{0.5f, 1.0f}, {0.05f, 0.0f}};
    for (const auto& c : cases) {
        // Stabiliser areas that give share x L before the hold.
        model_.elevatorAngle = 0.0f;
        model_.indicatedAirspeed = 10.0f;
        model_.ComputeTailForces();
        const float unscaled = std::fabs(model_.tailLift);
        const float scale = c.share * L / unscaled;
        // Lift grows in proportion to the areas, so multiplying both by wanted / measured gives
        // share x L.
        model_.leftStabilizerArea *= scale;
        model_.rightStabilizerArea *= scale;
        model_.elevatorAngle = 0.0f;
        // Just the indicated airspeed rises; the airflow is left alone, so the lift before the
        // hold remains share x L.
        model_.indicatedAirspeed = 80.0f;
        model_.ComputeTailForces();
        EXPECT_NEAR(model_.tailLift, sign * c.share * L * c.factor, 1e-2f) << c.share;
        model_.leftStabilizerArea /= scale;
        model_.rightStabilizerArea /= scale;
    }
}

TEST_F(TailAndMotion, TaxiingTheFinSeesTheYawRate) {
    model_.flightState = 0;
    Flow(VECTOR3{0.0f, 0.0f, 10.0f});
    model_.angularVelocity = VECTOR3{0.0f, 0.2f, 0.0f};
    model_.ComputeTailForces();
    // wx = vx + 1.5 x rudderArm x q = 0.3 x 5.5
    EXPECT_NEAR(model_.finAngle, FLIGHT::FastAtan2(0.3f * 5.5f, 10.0f), 1e-6f);
    // In the air below the stall speed it counts by k = (1 + v / stall speed) / 2.
    model_.flightState = 1;
    model_.ComputeTailForces();
    // k is 0.611, so the yaw rate adds 0.672 m/s here against 1.65 m/s when taxiing. The expected
    // angles also go through FastAtan2, so that a difference between it and std::atan2 does not
    // count against the tolerance of 1e-6.
    const float k = 0.5f * (1.0f + 10.0f / 45.0f);
    EXPECT_NEAR(model_.finAngle, FLIGHT::FastAtan2(k * 0.2f * 5.5f, 10.0f), 1e-6f);
}

TEST_F(TailAndMotion, ForceComponentsWithinTheirLimits) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    model_.weight = 2000.0f * 9.81f;
    // An infinite or undefined force becomes 0; a huge finite one is cut to 25 times the weight,
    // 25 x 19620 = 490500, with its sign kept.
    for (const float thrust : {inf, nan}) {
        model_.thrust = thrust;
        model_.AssembleForces();
        EXPECT_EQ(model_.force.z, 0.0f) << thrust;
        EXPECT_TRUE(std::isfinite(model_.force.y));
    }
    model_.thrust = 1e30f;
    model_.AssembleForces();
    EXPECT_FLOAT_EQ(model_.force.z, 25.0f * model_.weight);
    model_.thrust = -1e30f;
    model_.AssembleForces();
    EXPECT_FLOAT_EQ(model_.force.z, -25.0f * model_.weight);
    // Level flight without lift: the weight pulls down.
    model_.thrust = 0.0f;
    Flow(VECTOR3{0.0f, 0.0f, 0.0f});
    model_.lift = model_.drag = 0.0f;
    model_.AssembleForces();
    EXPECT_FLOAT_EQ(model_.force.y, -model_.weight);
}

TEST_F(TailAndMotion, SpeedsHeldWithinTheirLimits) {
    model_.inverseMass = 1.0f / 2000.0f;
    // The huge forces would add 1e9 / 2000 x 0.02 = 10000 m/s, so these cases read the limits: 300
    // ahead, -50 back, and at 100 m/s ahead 40 sideways and -50 vertically, or -75 and 80 when
    // stalled. The last case stays inside them: 2000 / 2000 x 0.02 = 0.02 m/s gained sideways.
    const struct {
        VECTOR3 force, start;
        int stalled;
        VECTOR3 expected;
    } cases[] = {
        {{0.0f, 0.0f, 1e9f}, {0.0f, 0.0f, 299.0f}, 0, {0.0f, 0.0f, 300.0f}},
        {{0.0f, 0.0f, -1e9f}, {0.0f, 0.0f, 0.0f}, 0, {0.0f, 0.0f, -50.0f}},
        {{1e9f, -1e9f, 0.0f}, {0.0f, 0.0f, 100.0f}, 0, {40.0f, -50.0f, 100.0f}},
        {{-1e9f, 1e9f, 0.0f}, {0.0f, 0.0f, 100.0f}, 1, {-75.0f, 80.0f, 100.0f}},
        {{2000.0f, 4000.0f, -6000.0f}, {1.0f, 2.0f, 100.0f}, 0, {1.02f, 2.04f, 99.94f}},
    };
    for (const auto& c : cases) {
        model_.force = c.force;
        model_.bodyVelocity = c.start;
        model_.stalled = static_cast<std::uint8_t>(c.stalled);
        model_.IntegrateVelocity();
        EXPECT_FLOAT_EQ(model_.bodyVelocity.x, c.expected.x);
        EXPECT_FLOAT_EQ(model_.bodyVelocity.y, c.expected.y);
        EXPECT_FLOAT_EQ(model_.bodyVelocity.z, c.expected.z);
    }
}

TEST_F(TailAndMotion, RateLimits) {
    model_.moment = VECTOR3{0.0f, 0.0f, 0.0f};
    model_.stallSpeed = 40.0f;
    // Roll is held to 5 rad/s in normal flight, while a spin lets 6 pass; the yaw limit falls from
    // 4 pi at 5 m/s to 0.48 pi at 100 m/s.
    const struct {
        const char* what;
        int state;
        float airflow;
        VECTOR3 rates;
        VECTOR3 expected;
    } cases[] = {
        {"roll in normal flight", 1, 100.0f, {0.0f, 0.0f, 6.0f}, {0.0f, 0.0f, 5.0f}},
        {"roll in a spin", 2, 50.0f, {0.0f, 0.0f, 6.0f}, {0.0f, 0.0f, 6.0f}},
        {"yaw slow", 1, 5.0f, {0.0f, 20.0f, 0.0f}, {0.0f, 4.0f * kPi, 0.0f}},
        {"yaw fast", 1, 100.0f, {0.0f, -20.0f, 0.0f}, {0.0f, -0.48f * kPi, 0.0f}},
        {"pitch at speed", 1, 100.0f, {3.0f, 0.0f, 0.0f}, {0.48f * kPi, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        model_.flightState = c.state;
        model_.airflowSpeed = c.airflow;
        model_.bodyVelocity = VECTOR3{0.0f, 0.0f, c.airflow};
        model_.angularVelocity = c.rates;
        model_.IntegrateRates();
        EXPECT_NEAR(model_.angularVelocity.x, c.expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(model_.angularVelocity.y, c.expected.y, 1e-5f) << c.what;
        EXPECT_NEAR(model_.angularVelocity.z, c.expected.z, 1e-5f) << c.what;
    }
    // A moment turns the rate by moment / inertia x step; the average is the middle.
    model_.flightState = 1;
    model_.airflowSpeed = 100.0f;
    model_.angularVelocity = VECTOR3{0.0f, 0.0f, 0.0f};
    // Scaled by the inertia, so that the gain is 100 x 0.02 = 2 rad/s, below the roll limit of 5;
    // the average of 0 and 2 is 1.
    model_.moment = VECTOR3{0.0f, 0.0f, 100.0f * model_.rollInertia};
    model_.IntegrateRates();
    EXPECT_FLOAT_EQ(model_.angularVelocity.z, 2.0f);
    EXPECT_FLOAT_EQ(model_.averageRates.z, 1.0f);
}

float Length(const VECTOR3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
float Dot(const VECTOR3& a, const VECTOR3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

TEST_F(TailAndMotion, TurningTheAxesKeepsThePath) {
    model_.bodyVelocity = VECTOR3{1.0f, -2.0f, 90.0f};
    // A reference, so world() uses the axes as they stand at the call, before and after turning.
    const FLIGHT::ATTITUDE& a = model_.attitude;
    const auto world = [&a](const VECTOR3& v) {
        return VECTOR3{a.right.x * v.x + a.up.x * v.y + a.forward.x * v.z,
                       a.right.y * v.x + a.up.y * v.y + a.forward.y * v.z,
                       a.right.z * v.x + a.up.z * v.y + a.forward.z * v.z};
    };
    // Below 0.0001 rad/s nothing turns and nothing is re-projected.
    model_.averageRates = VECTOR3{0.0f, 0.0f, 0.00005f};
    model_.IntegrateAttitude(1);
    EXPECT_EQ(model_.attitude.forward.z, 1.0f);
    EXPECT_EQ(model_.bodyVelocity.x, 1.0f);
    // A pure rotation on a renormalising step: the world velocity stays,
    // the axes stay orthonormal.
    const VECTOR3 before = world(model_.bodyVelocity);
    // Fifty steps of 0.02 s at about 1.16 rad/s turn the plane by over 1 rad. The body velocity
    // has to be turned back against the axes, or the path would swing round with the nose.
    for (int i = 0; i < 50; ++i) {
        model_.averageRates = VECTOR3{0.3f, -0.2f, 1.1f};
        model_.angularVelocity = model_.averageRates;
        model_.IntegrateAttitude(1);
    }
    const VECTOR3 after = world(model_.bodyVelocity);
    EXPECT_NEAR(after.x, before.x, 2e-3f);
    EXPECT_NEAR(after.y, before.y, 2e-3f);
    EXPECT_NEAR(after.z, before.z, 2e-3f);
    EXPECT_NEAR(Length(a.forward), 1.0f, 1e-6f);
    EXPECT_NEAR(Length(a.up), 1.0f, 1e-6f);
    EXPECT_NEAR(Length(a.right), 1.0f, 1e-6f);
    EXPECT_NEAR(Dot(a.forward, a.up), 0.0f, 1e-6f);
    EXPECT_NEAR(Dot(a.forward, a.right), 0.0f, 1e-6f);
    EXPECT_NEAR(Dot(a.up, a.right), 0.0f, 1e-6f);
    EXPECT_NE(a.forward.z, 1.0f);  // it did turn
}

TEST_F(TailAndMotion, ThePositionMovesByTheAverageVelocityAndTheWind) {
    model_.airVelocity = VECTOR3{0.0f, 0.0f, 80.0f};
    model_.bodyVelocity = VECTOR3{0.0f, 2.0f, 100.0f};
    model_.windVelocity = VECTOR3{5.0f, 0.0f, 0.0f};
    model_.worldPosition[0] = model_.worldPosition[1] = model_.worldPosition[2] = 0.0;
    for (const int wind : {1, 0}) {
        model_.wind = wind;
        // The step leaves the new velocity in airVelocity for the next average, so it must go back
        // to 80 for each pass.
        model_.airVelocity = VECTOR3{0.0f, 0.0f, 80.0f};
        model_.worldPosition[0] = model_.worldPosition[1] = model_.worldPosition[2] = 0.0;
        model_.IntegratePosition();
        // The mean of 80 and 100 is 90, and 90 x 0.02 s is 1.8 m; upwards the mean of 0 and 2
        // gives 0.02 m.
        EXPECT_NEAR(model_.worldPosition[2], 90.0 * 0.02, 1e-5) << wind;
        EXPECT_NEAR(model_.worldPosition[1], 1.0 * 0.02, 1e-6) << wind;
        EXPECT_NEAR(model_.worldPosition[0], wind * 5.0 * 0.02, 1e-6) << wind;
        EXPECT_FLOAT_EQ(model_.airVelocity.z, 100.0f);
        EXPECT_FLOAT_EQ(model_.groundVelocity.x, wind * 5.0f);
        // Ground speed is horizontal: the mean vertical speed of 1 would add more than the
        // tolerance of 1e-3 allows.
        EXPECT_NEAR(model_.groundSpeed, std::sqrt(90.0f * 90.0f + wind * 25.0f), 1e-3f);
    }
}

}  // namespace
