/*
 * Steps a stalled plane by hand and checks how its spin grows with the time since the stall and
 * how the spin aid shifts the control neutrals. The fixture builds one type with strong spin
 * terms, and its helpers set stallTime before each force or moment call, so a test can look at any
 * moment without flying up to it. Spin effects are judged against the same plane's ordinary wing,
 * tail and moment results. SetUpClass has to run first in a test, because it builds the model the
 * helpers work on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "flight/model/plane_physics.h"
#include "flight_test_support.h"

namespace {

// A fighter-like type (class chosen) in stalled flight: falling at a high
// angle of attack, turning, with a spin factor of 1.
class StalledFlight : public FLIGHT_TESTING::TYPE_TEST {
protected:
    // Puts the model straight into flightState 2 with fixed velocities, so no stall has to be
    // flown. It may be called again within a test to start over with another class.
    void SetUpClass(int planeClass) {
        GAMEDATA::PHYS_DATA_WRITER w = FLIGHT_TESTING::BasicType(2500);
        w.Set("planeClass", planeClass);
        w.Set("spinFactor", 1);
        w.Set("spinThrustFactor", 0.0001);
        w.Set("fuselageCount", 1);
        w.Set("zeroLiftDrag", 0.02);
        w.Set("liftSlope", 5);
        w.Set("stallAngles", 0.3);
        w.Set("stabilizerArea", 3);
        w.Set("tailArm", 5);
        w.Set("tailLiftSlope", 3);
        w.Set("rudderArm", 5.5);
        w.Set("height", 0.5);
        w.Set("finArea", 1.5);
        w.Set("tailKind", 1);
        w.Set("rudderLiftSlope", 2.5);
        w.Set("rudderDeflection", 0.4);
        w.Set("torqueDirection", 1);
        SetUpModel(w);
        model_.simulatedLocally = 1;
        model_.realisticModel = 1;
        model_.flightState = 2;
        model_.weight = 2500.0f * 9.81f;
        model_.yawInput = 0.3f;
        model_.SetBodyVelocity(VECTOR3{3.0f, -30.0f, 45.0f});
        model_.angularVelocity = VECTOR3{0.1f, 1.2f, 0.8f};
        model_.rotationRate = 1.5f;
    }
    // The stalled forces of a step that ends t seconds into the stall.
    float DragAt(float t) {
        // ComputeStalledForces advances stallTime by a step itself, so one step is taken off first
        // and the forces are those at t.
        model_.stallTime = t - model_.stepLength;
        model_.ComputeStalledForces();
        return model_.drag;
    }
    // The baseline for DragAt: wing and tail drag at the same velocity, without the stalled part.
    float PlainDrag() {
        model_.ComputeWingForces();
        model_.ComputeTailForces();
        return model_.drag;
    }
    // Subtracting the ordinary moments leaves just what the spin adds. No step is taken off t
    // here, unlike in DragAt.
    VECTOR3 SpinMomentsAt(float t) {
        model_.stallTime = t;
        model_.ComputeMoments();
        const VECTOR3 plain = model_.moment;
        model_.ComputeStalledMoments();
        return VECTOR3{model_.moment.x - plain.x, model_.moment.y - plain.y, model_.moment.z - plain.z};
    }
};

TEST_F(StalledFlight, TheFirstSecondAndAHalfOnlyClearsTheAid) {
    SetUpClass(0);
    model_.pitchNeutral = 0.3f;
    model_.stallTime = 0.0f;
    // The condition looks at the time the coming call will end at, and the loop ends because each
    // call moves stallTime on.
    for (int step = 0; model_.stallTime + model_.stepLength < 1.5f; ++step) {
        // Refilled on each pass with values other than zero, so that the zeros below prove a
        // clearing by this very call.
        model_.spinYawRateSum = model_.spinRollRateSum = 5.0f;
        model_.spinSampleCount = 30;
        model_.ComputeStalledForces();
        ASSERT_EQ(model_.spinSampleCount, 0) << step;
        ASSERT_EQ(model_.spinYawRateSum + model_.spinRollRateSum, 0.0f) << step;
        ASSERT_EQ(model_.spinDirection, 0) << step;
    }
    EXPECT_EQ(model_.pitchNeutral, 0.3f);
    model_.ComputeStalledForces();  // 1.5 s: the aid takes the direction and samples
    EXPECT_EQ(model_.spinDirection, 1);
    EXPECT_EQ(model_.spinSampleCount, 1);
}

TEST_F(StalledFlight, NoDirectionAtZeroAngleOfAttack) {
    SetUpClass(0);
    model_.SetBodyVelocity(VECTOR3{0.0f, 0.0f, 45.0f});
    ASSERT_EQ(model_.angleOfAttack, 0.0f);
    model_.angularVelocity = VECTOR3{0.0f, 0.0f, 0.0f};
    // Runs the aid at the time it would otherwise choose a direction.
    DragAt(1.5f);
    EXPECT_EQ(model_.spinDirection, 0);
    const VECTOR3 added = SpinMomentsAt(2.0f);
    EXPECT_EQ(added.x, 0.0f);  // pitch and roll terms carry d
    EXPECT_EQ(added.z, 0.0f);
    EXPECT_NE(added.y, 0.0f);  // the yaw term's damping does not
}

TEST_F(StalledFlight, TheSpinBuildsUpByClass) {
    // Class 5 takes one and a half times as long as class 0 at each threshold: 1.5 s becomes 2.25
    // s, 2 s becomes 3 s and 4 s becomes 6 s.
    const struct {
        int planeClass;
        float moments, drag, speedTerm;
    } cases[] = {{0, 1.5f, 2.0f, 4.0f}, {5, 2.25f, 3.0f, 6.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.planeClass);
        SetUpClass(c.planeClass);
        // Set by hand because the moments are computed before any call that lets the aid choose a
        // direction, and without one the roll term checked below would be zero.
        model_.spinDirection = 1;
        const VECTOR3 before = SpinMomentsAt(c.moments - 0.01f);
        const VECTOR3 after = SpinMomentsAt(c.moments + 0.01f);  // W grows from 0 at T1
        EXPECT_EQ(before.x + before.y + before.z, 0.0f);
        EXPECT_NE(after.z, 0.0f);
        const float plain = PlainDrag();
        EXPECT_EQ(DragAt(c.drag), plain);  // only after T
        EXPECT_GT(DragAt(c.drag + 0.02f), plain);
        // The speed term is a jump at 2 T; just before it the drag barely moves.
        const float early = DragAt(c.speedTerm - 0.02f) - DragAt(c.speedTerm - 0.04f);
        const float jump = DragAt(c.speedTerm + 0.02f) - DragAt(c.speedTerm);
        EXPECT_GT(std::fabs(jump), 100.0f * std::fabs(early));
        // A steep angle of attack gets no spin drag at all.
        model_.SetBodyVelocity(VECTOR3{0.0f, -45.0f, 22.0f});
        // 45 down against 22 forward is about 1.12 rad, just past the 1.1 limit. At 30 s both time
        // thresholds are long over, so the angle alone withholds the spin drag.
        ASSERT_GE(std::fabs(model_.angleOfAttack), 1.1f);
        EXPECT_EQ(DragAt(30.0f), PlainDrag());
    }
}

TEST_F(StalledFlight, TheStrengthReachesNineTenthsAtTenTimesT1) {
    SetUpClass(0);
    model_.spinDirection = 1;
    // For class 0, T1 is 1.5 s, so ten times T1 is 15 s. The pair around it shows that the
    // strength has no jump there.
    const VECTOR3 below = SpinMomentsAt(15.0f - 0.0001f);
    const VECTOR3 at = SpinMomentsAt(15.0f);
    const VECTOR3 later = SpinMomentsAt(40.0f);
    EXPECT_NEAR(below.x, at.x, 1e-3f * std::fabs(at.x));
    // Beyond 10 T1 only the a term still grows (with t up to 12.5 s, then fixed).
    EXPECT_FLOAT_EQ(later.x, at.x);
}

TEST_F(StalledFlight, TheAidMovesTheNeutralsByTheAverageRates) {
    SetUpClass(0);
    model_.angularVelocity = VECTOR3{0.0f, 0.9f, 0.05f};
    model_.spinDirection = 1;
    // DragAt puts the clock back each time, so all 41 samples are taken at 2 s with unchanged
    // rates. By the last call they have been averaged and the count is back at 0.
    for (int i = 0; i < 41; ++i) DragAt(2.0f);
    // ay = 0.8: k2 = 1, k3 = 0.8; ar = -0.05: k1 = 0.
    EXPECT_EQ(model_.spinSampleCount, 0);
    // The averages equal the rates less 0.1: 0.9 gives 0.8 and 0.05 gives -0.05. Each expected
    // neutral is half its k, so 1 gives 0.5 and 0.8 gives 0.4.
    EXPECT_FLOAT_EQ(model_.pitchNeutral, 0.5f);
    EXPECT_NEAR(model_.yawNeutral, 0.4f, 1e-6f);
    EXPECT_EQ(model_.rollNeutral, 0.0f);
}

TEST_F(StalledFlight, TwoPlanesStalledTogetherKeepTheirOwnNeutrals) {
    // Starting at 2 s puts the plane past the first 1.5 s, in which samples are thrown away.
    auto Stall = [](PLN_PHYS& m, float yawRate, float rollRate) {
        m.simulatedLocally = 1;
        m.flightState = 2;
        m.stallTime = 2.0f;
        m.spinDirection = 1;
        m.rotationRate = 1.5f;
        m.SetBodyVelocity(VECTOR3{0.0f, -30.0f, 45.0f});
        m.angularVelocity = VECTOR3{0.0f, yawRate, rollRate};
    };
    SetUpClass(0);
    PLN_PHYS a, b;
    ASSERT_TRUE(a.Setup(&data_));
    ASSERT_TRUE(b.Setup(&data_));
    PLN_PHYS aloneA, aloneB;
    ASSERT_TRUE(aloneA.Setup(&data_));
    ASSERT_TRUE(aloneB.Setup(&data_));
    Stall(a, 0.9f, 1.5f);
    Stall(aloneA, 0.9f, 1.5f);
    Stall(b, -0.3f, 0.2f);
    Stall(aloneB, -0.3f, 0.2f);
    for (int i = 0; i < 41; ++i) aloneA.ComputeStalledForces();
    for (int i = 0; i < 41; ++i) aloneB.ComputeStalledForces();
    // Calls alternate between the planes, so sums or counts shared between them would mix their
    // rates and part the results from those of the planes stepped alone.
    for (int i = 0; i < 41; ++i) {
        a.ComputeStalledForces();
        b.ComputeStalledForces();
    }
    for (const auto& [together, alone] : {std::pair{&a, &aloneA}, std::pair{&b, &aloneB}}) {
        EXPECT_EQ(together->pitchNeutral, alone->pitchNeutral);
        EXPECT_EQ(together->yawNeutral, alone->yawNeutral);
        EXPECT_EQ(together->rollNeutral, alone->rollNeutral);
    }
    // Rules out a pass in which neither plane's neutral moved.
    EXPECT_NE(a.pitchNeutral, b.pitchNeutral);
}

}  // namespace
