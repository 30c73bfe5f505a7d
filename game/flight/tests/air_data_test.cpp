#include <gtest/gtest.h>

#include <cmath>

#include "flight/model/atmosphere.h"
#include "flight/model/plane_physics.h"

namespace {

constexpr float kDegree = 0.017453292f;

// A plane pitched and banked by the given angles, heading along world z.
void Attitude(PLN_PHYS& model, float pitch, float bank) {
    model.attitude.sinPitch = std::sin(pitch);
    model.attitude.cosPitch = std::cos(pitch);
    model.attitude.sinBank = std::sin(bank);
    model.attitude.cosBank = std::cos(bank);
    model.attitude.sinHeading = 0.0f;
    model.attitude.cosHeading = 1.0f;
    FLIGHT::SetAttitudeFromAngles(model.attitude);
    FLIGHT::UpdateAttitudeAngles(model.attitude);
}

TEST(PlaneVelocities, SettersKeepEveryDensityTheAtmosphereGives) {
    PLN_PHYS model;
    model.flightState = 1;
    model.airDensity = FLIGHT::AirDensityAt(12000.0f);
    model.SetForwardSpeed(100.0f);
    EXPECT_NEAR(model.airDensity, 0.2336f, 1e-4f);
    model.SetWorldVelocity(VECTOR3{0.0f, 0.0f, 90.0f});
    EXPECT_NEAR(model.airDensity, 0.2336f, 1e-4f);
    for (const float spoilt : {0.0f, 3.0f, std::nanf("")}) {
        model.airDensity = spoilt;
        model.SetForwardSpeed(50.0f);
        EXPECT_EQ(model.airDensity, 1.0f) << spoilt;
    }
}

TEST(PlaneVelocities, TheWindCountsOnlyWhileFlying) {
    PLN_PHYS model;
    model.windVelocity = VECTOR3{0.0f, 0.0f, 10.0f};
    model.flightState = 1;
    model.SetWorldVelocity(VECTOR3{0.0f, 0.0f, 100.0f});
    EXPECT_FLOAT_EQ(model.airVelocity.z, 90.0f);
    EXPECT_FLOAT_EQ(model.bodyVelocity.z, 90.0f);
    EXPECT_FLOAT_EQ(model.trueAirspeed, 90.0f);
    model.SetBodyVelocity(VECTOR3{0.0f, 0.0f, 50.0f});
    EXPECT_FLOAT_EQ(model.groundVelocity.z, 60.0f);
    model.flightState = 0;
    model.SetWorldVelocity(VECTOR3{0.0f, 0.0f, 100.0f});
    EXPECT_FLOAT_EQ(model.airVelocity.z, 100.0f);
    // A body velocity turns with the attitude: 30 degrees nose up climbs.
    model.flightState = 1;
    model.windVelocity = VECTOR3{0.0f, 0.0f, 0.0f};
    Attitude(model, 30.0f * kDegree, 0.0f);
    model.SetForwardSpeed(100.0f);
    EXPECT_NEAR(model.groundVelocity.y, 50.0f, 1e-3f);
    EXPECT_NEAR(model.groundVelocity.z, 86.6025f, 1e-3f);
}

TEST(PlaneVelocities, VelocityOverTheSurface) {
    PLN_PHYS model;
    model.platformVelocity = VECTOR3{0.0f, 0.0f, 8.0f};
    struct CASE {
        int flightState;
        float height;
        float expectedZ;  // over the surface, along the heading
    };
    const CASE cases[] = {
        {0, 0.0f, 12.0f},    // on the deck: relative to it
        {1, 20.0f, 12.0f},   // low in the air: still relative to the deck
        {1, 50.0f, 20.0f},   // high: over the ground
        {2, 300.0f, 20.0f},  // stalled flight counts as flying
    };
    for (const CASE& c : cases) {
        model.flightState = c.flightState;
        model.heightAboveGround = c.height;
        model.groundVelocity = VECTOR3{0.0f, -5.0f, 20.0f};
        model.UpdateAirVelocity();
        EXPECT_NEAR(model.surfaceSpeed, c.expectedZ, 1e-4f) << c.height;
        EXPECT_NEAR(model.surfaceRelVelocity.z, c.expectedZ, 1e-4f) << c.height;
    }
    // Pitched and banked, the level motion is still along the heading (the
    // attitude comes from the table sines).
    for (const float bank : {-60.0f, -10.0f, 25.0f, 80.0f}) {
        Attitude(model, 20.0f * kDegree, bank * kDegree);
        model.UpdateAirVelocity();
        EXPECT_NEAR(model.surfaceRelVelocity.x, 0.0f, 0.02f) << bank;
        EXPECT_NEAR(model.surfaceRelVelocity.y, 0.0f, 0.02f) << bank;
        EXPECT_NEAR(model.surfaceRelVelocity.z, 20.0f, 0.02f) << bank;
    }
    model.groundVelocity = VECTOR3{0.003f, 4.0f, 0.0f};  // below 0.005 m/s level
    model.UpdateAirVelocity();
    EXPECT_EQ(model.surfaceSpeed, 0.0f);
    EXPECT_EQ(model.surfaceRelVelocity.x, 0.0f);
    // The deck's motion reaches the surface velocity as soon as it is set.
    model.flightState = 3;
    model.groundVelocity = VECTOR3{0.0f, 0.0f, 8.0f};
    model.SetPlatformMotion(VECTOR3{0.0f, 0.0f, 8.0f}, VECTOR3{0.0f, 0.0f, 1.0f}, false, false);
    EXPECT_EQ(model.surfaceSpeed, 0.0f);
}

TEST(AirData, AnglesAndPressure) {
    PLN_PHYS model;
    model.airDensity = 1.225f;
    model.bodyVelocity = VECTOR3{0.0f, -10.0f, 100.0f};  // air from below the wing
    model.UpdateAirData();
    EXPECT_NEAR(model.angleOfAttack, std::atan2(10.0f, 100.0f), 1e-6f);
    EXPECT_EQ(model.sideslip, 0.0f);
    EXPECT_NEAR(model.dynamicPressure, 0.5f * 1.225f * 10100.0f, 1e-2f);
    EXPECT_NEAR(model.indicatedAirspeed, model.trueAirspeed, 0.02f);  // sea-level air
    model.bodyVelocity = VECTOR3{5.0f, 10.0f, 100.0f};
    model.UpdateAirData();
    EXPECT_LT(model.angleOfAttack, 0.0f);
    EXPECT_NEAR(model.sideslip, std::atan2(5.0f, 100.0f), 1e-6f);
    // At rest: no angles, and the pressure keeps its value.
    const float pressure = model.dynamicPressure;
    model.bodyVelocity = VECTOR3{0.0f, -0.0005f, 0.0005f};
    model.UpdateAirData();
    EXPECT_EQ(model.angleOfAttack, 0.0f);
    EXPECT_EQ(model.sideslip, 0.0f);
    EXPECT_EQ(model.dynamicPressure, pressure);
    // A pitch rate steepens a positive angle between stall speed and 200 m/s.
    model.stallSpeed = 40.0f;
    model.bodyVelocity = VECTOR3{0.0f, -10.0f, 100.0f};
    model.angularVelocity = VECTOR3{0.5f, 0.0f, 0.0f};
    model.UpdateAirData();
    const float f = (1.0f - 0.005f * model.indicatedAirspeed) * 0.05f;
    EXPECT_NEAR(model.angleOfAttack, std::atan2(10.0f, 100.0f) * (1.0f + 0.5f * f), 1e-6f);
    EXPECT_NEAR(model.rotationRate, 0.5f, 1e-6f);
}

}  // namespace
