/*
 * Checks how the plane model trims its elevator, rudder and ailerons, by hand and automatically.
 * The first fixture builds a bare model from type data and calls the setters and torque
 * corrections directly. The second flies a whole fighter for one step and then presets its three
 * trims to a marker value, so a refused automatic trim shows as a marker left in place. Both write
 * state flags and inputs straight into the model between calls, so the order of the assignments in
 * a test matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "fighter_in_flight.h"
#include "flight/model/plane_physics.h"
#include "flight/stores/gun_element.h"
#include "flight/testing/test_plane.h"
#include "flight_test_support.h"

namespace {

using FLIGHT_TESTING::TEST_PLANE;

class Trims : public FLIGHT_TESTING::TYPE_TEST {
protected:
    // Called by each test instead of from SetUp, because the torque direction is type data and has
    // to be chosen before the model is built. The trimmer flags are written on the finished model,
    // so a test can clear them again without rebuilding.
    void SetUpTrimmers(int torqueDirection = 1) {
        GAMEDATA::PHYS_DATA_WRITER w = FLIGHT_TESTING::BasicType(2000);
        w.Set("torqueDirection", torqueDirection);
        w.Set("rudderTorqueTrim", 2);
        w.Set("aileronTorqueTrim", 4);
        SetUpModel(w);
        model_.hasElevatorTrimmer = model_.hasRudderTrimmer = model_.hasAileronTrimmer = 1;
    }
};

TEST_F(Trims, SettersKeepTheirRanges) {
    SetUpTrimmers();
    // The elevator range is lopsided, -0.33 to 0.36. A setter returns the trim now in force, not
    // the one asked for: 0.5 comes back as 0.36.
    EXPECT_FLOAT_EQ(model_.SetElevatorTrim(0.5f), 0.36f);
    EXPECT_FLOAT_EQ(model_.elevatorTrim, 0.36f);
    EXPECT_FLOAT_EQ(model_.SetElevatorTrim(-0.5f), -0.33f);
    EXPECT_FLOAT_EQ(model_.SetRudderTrim(1.0f), 0.7f);
    EXPECT_FLOAT_EQ(model_.SetAileronTrim(-1.0f), -0.25f);
    EXPECT_FLOAT_EQ(model_.SetAileronTrim(0.1f), 0.1f);
}

TEST_F(Trims, JammedAndOutOfControlHoldALostSurfaceDoesNot) {
    SetUpTrimmers();
    model_.SetElevatorTrim(0.1f);
    model_.stateFlags = PLN_STATE::kElevatorJammed;
    // A jammed elevator ignores the request and reports the trim it already holds, 0.1.
    EXPECT_FLOAT_EQ(model_.SetElevatorTrim(0.3f), 0.1f);
    EXPECT_FLOAT_EQ(model_.elevatorTrim, 0.1f);
    model_.stateFlags = PLN_STATE::kElevatorLost;
    EXPECT_FLOAT_EQ(model_.SetElevatorTrim(0.3f), 0.3f);
    // Assigning the flags drops the previous case's bits. Rudder and aileron trims have not been
    // moved in this test, so holding them shows as 0 here, not as 0.1.
    model_.stateFlags = PLN_STATE::kOutOfControl;
    EXPECT_FLOAT_EQ(model_.SetRudderTrim(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(model_.SetAileronTrim(0.2f), 0.0f);
    model_.stateFlags = PLN_STATE::kRudderJammed | PLN_STATE::kAileronsJammed;
    EXPECT_FLOAT_EQ(model_.SetRudderTrim(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(model_.SetAileronTrim(0.2f), 0.0f);
}

TEST_F(Trims, WithoutATrimmerTheTrimStaysZero) {
    SetUpTrimmers();
    model_.hasElevatorTrimmer = 0;
    // Written past the setter, so that the zero expected next can only come from the call clearing
    // it.
    model_.elevatorTrim = 0.2f;
    EXPECT_EQ(model_.SetElevatorTrim(0.2f), 0.0f);
    model_.elevatorTrim = 0.2f;
    // Lacking a trimmer is no failure for the automatic trim: it returns true and clears the
    // value.
    EXPECT_TRUE(model_.AutoTrimElevator());
    EXPECT_EQ(model_.elevatorTrim, 0.0f);
}

TEST_F(Trims, TorqueCorrections) {
    for (const int direction : {1, -1}) {
        SCOPED_TRACE(direction);
        // Rebuilds the model on each pass.
        SetUpTrimmers(direction);
        model_.hasRudderTrimmer = model_.hasAileronTrimmer = 0;
        model_.yawInput = 0.1f;
        model_.rollInput = 0.1f;
        // (1 - 0.2) x 2 x 0.12 and (1 - 0.35) x 4 x 0.005, signed by the propeller.
        EXPECT_FLOAT_EQ(model_.GetRudderTorqueCorrection(), direction * 0.192f);
        EXPECT_FLOAT_EQ(model_.GetAileronTorqueCorrection(), direction * 0.013f);
        // A fitted rudder trimmer halves the correction, 0.192 to 0.096.
        model_.hasRudderTrimmer = model_.hasAileronTrimmer = 1;
        EXPECT_FLOAT_EQ(model_.GetRudderTorqueCorrection(), direction * 0.096f);
        // The share left is 1 - 2 x yaw and 1 - 3.5 x roll, so these inputs are where each
        // correction reaches zero.
        model_.yawInput = 0.5f;
        model_.rollInput = 1.0f / 3.5f;
        EXPECT_EQ(model_.GetRudderTorqueCorrection(), 0.0f);
        EXPECT_EQ(model_.GetAileronTorqueCorrection(), 0.0f);
    }
}

class AutoTrim : public FLIGHT_TESTING::FIGHTER_IN_FLIGHT {
protected:
    void SetUp() override {
        FIGHTER_IN_FLIGHT::SetUp();
        Fly(plane_, 2);
        plane_.hasElevatorTrimmer = plane_.hasRudderTrimmer = plane_.hasAileronTrimmer = 1;
        ASSERT_TRUE(plane_.StepOnce());
        // Set after the step, so nothing the step does to the trims reaches a test. 0.125 is exact
        // in binary, which lets ExpectTrims compare with plain equality.
        plane_.elevatorTrim = plane_.rudderTrim = plane_.aileronTrim = 0.125f;
    }
    void ExpectTrims(float elevator, float rudder, float aileron) {
        EXPECT_EQ(plane_.elevatorTrim, elevator);
        EXPECT_EQ(plane_.rudderTrim, rudder);
        EXPECT_EQ(plane_.aileronTrim, aileron);
    }
    TEST_PLANE plane_;
};

TEST_F(AutoTrim, RefusedOutOfControlOrForAReplica) {
    plane_.stateFlags = PLN_STATE::kOutOfControl;
    EXPECT_FALSE(plane_.AutoTrimAll());
    ExpectTrims(0.125f, 0.125f, 0.125f);
    plane_.stateFlags = 0;
    plane_.simulatedLocally = 0;
    EXPECT_FALSE(plane_.AutoTrimAll());
    ExpectTrims(0.125f, 0.125f, 0.125f);
    plane_.simulatedLocally = 1;
    EXPECT_TRUE(plane_.AutoTrimAll());
    EXPECT_NE(plane_.elevatorTrim, 0.125f);
    EXPECT_NE(plane_.aileronTrim, 0.125f);
}

TEST_F(AutoTrim, AJammedRudderStillLetsTheOthersTrim) {
    plane_.stateFlags = PLN_STATE::kRudderJammed;
    // False means that at least one surface was refused, not that nothing changed: elevator and
    // ailerons are trimmed all the same.
    EXPECT_FALSE(plane_.AutoTrimAll());
    EXPECT_EQ(plane_.rudderTrim, 0.125f);
    EXPECT_NE(plane_.elevatorTrim, 0.125f);
    EXPECT_NE(plane_.aileronTrim, 0.125f);
}

TEST_F(AutoTrim, OnTheGroundNoAileronTrimAndAWeakerElevatorGain) {
    plane_.pitchInput = 0.9f;  // far from the trim: no climb-rate corrections
    ASSERT_TRUE(plane_.AutoTrimElevator());
    const float flying = plane_.elevatorTrim;
    plane_.flightState = 0;
    ASSERT_TRUE(plane_.AutoTrimAilerons());
    EXPECT_EQ(plane_.aileronTrim, 0.0f);
    ASSERT_TRUE(plane_.AutoTrimElevator());
    const float ground = plane_.elevatorTrim;
    // A trim stopped at its limit could not be turned back into g x d / (c x eta), and the ratio
    // below would fail. For example, 0.1 in flight gives 0.0992, times 0.35 is 0.0347, and so
    // about 0.0356 on the ground.
    ASSERT_LT(std::fabs(flying), 0.33f);
    // t = (g x d / (c x eta) + 0.001) x 0.998 with g 1 in flight and 0.35 on the ground.
    EXPECT_NEAR(ground / 0.998f - 0.001f, 0.35f * (flying / 0.998f - 0.001f), 1e-6f);
}

TEST_F(AutoTrim, TheRudderTrimReachesBeyondTheSetterRange) {
    for (const float side : {1.0f, -1.0f}) {
        // A force this large drives the trim to its stop on either side. That stop is 0.75, while
        // SetRudderTrim ends at 0.7.
        plane_.finSideForce = side * 1e6f;
        ASSERT_TRUE(plane_.AutoTrimRudder());
        EXPECT_FLOAT_EQ(std::fabs(plane_.rudderTrim), 0.75f);
    }
}

TEST_F(AutoTrim, MeasuringTheElementsLeavesTheStepItsMomentAndRecoil) {
    auto* gun = dynamic_cast<PLN_GUN*>(plane_.FindDescendant(kElemGun, 1));
    ASSERT_NE(gun, nullptr);
    gun->recoilEnabled = 1;
    gun->recoil = 5.0f;
    gun->recoilForceBody = VECTOR3{0.0f, 0.0f, -400.0f};
    // Three different components, so the sum of 6 checked below notices a moment that was cleared
    // or added to.
    plane_.moment = VECTOR3{1.0f, 2.0f, 3.0f};
    ASSERT_TRUE(plane_.AutoTrimRudder());
    EXPECT_EQ(gun->recoil, 5.0f);
    EXPECT_EQ(plane_.moment.x + plane_.moment.y + plane_.moment.z, 6.0f);
    // The trim took the recoil's yaw moment into account.
    const float withRecoil = plane_.rudderTrim;
    gun->recoil = 0.0f;
    ASSERT_TRUE(plane_.AutoTrimRudder());
    EXPECT_NE(plane_.rudderTrim, withRecoil);
}

TEST_F(AutoTrim, ForComputerPilots) {
    plane_.hasElevatorTrimmer = plane_.hasRudderTrimmer = plane_.hasAileronTrimmer = 0;
    // Only this component is changed; 0.5 is the cosine of 60 degrees.
    plane_.attitude.up.y = 0.5f;  // a 60 degree bank
    EXPECT_FALSE(plane_.AutoTrimForAI());
    ExpectTrims(0.125f, 0.125f, 0.125f);
    plane_.attitude.up.y = 1.0f;
    EXPECT_TRUE(plane_.AutoTrimForAI());
    EXPECT_NE(plane_.elevatorTrim, 0.125f);
    EXPECT_NE(plane_.aileronTrim, 0.125f);
    EXPECT_NE(plane_.rudderTrim, 0.125f);
    // The trims moved although no trimmer is fitted, and the call must not leave one switched on.
    EXPECT_EQ(plane_.hasElevatorTrimmer + plane_.hasRudderTrimmer + plane_.hasAileronTrimmer, 0);
}

}  // namespace
