/*
 * Checks the forces ComputeWingForces leaves in the model, and the drag factors that depend on
 * altitude. The wing tests write the flight state into the model, run the computation and read
 * back lift, drag, flap lift, fin force and stall angles. Expected lifts come from
 * WingCoefficients at the same angle, so they test the steps after the coefficient rather than the
 * coefficient itself. The altitude factors are free functions and need no plane.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "flight/data/phys_data.h"
#include "flight/model/altitude_drag.h"
#include "flight/model/plane_physics.h"
#include "plain_wing_fixture.h"

namespace {

// A plane of 2000 kg on a 16 m2 wing (8 m2 each side) flying straight at a
// small angle of attack; the test sets the level and what it looks at.
class WingForces : public FLIGHT_TESTING::PLAIN_WING_FIXTURE {
protected:
    void SetUp() override {
        GAMEDATA::PHYS_DATA_WRITER w = PlainWing();
        w.Set("zeroLiftDrag", 0.02);
        // Positive and negative stall angle with the flaps up, then the same pair with the flaps
        // fully out.
        w.Set("stallAngles", {15.0 * kDegree, -12.0 * kDegree, 17.0 * kDegree, -14.0 * kDegree});
        w.Set("dihedral", 0.1);
        w.Set("fuselageCount", 1);
        w.Set("finLiftFactor", 1.0);
        w.Set("wingCount", 1);
        w.Set("arcadeDragFactor", 1.0);
        w.Set("intermediateDragFactor", 1.0);
        w.Set("flapLiftFactor", 0.5);
        SetUpOver(w);
        model_.mass = 2000.0f;
        model_.angleOfAttack = 5.0f * kDegree;
        model_.airflowSpeed = 100.0f;
        model_.airflow = VECTOR3{0.0f, 0.0f, 100.0f};
        model_.airDensity = 1.225f;
        // Set on its own, not derived from speed and density, which would give 0.5 x 1.225 x 100 x
        // 100 = 6125. Tests scale the forces through this value alone.
        model_.dynamicPressure = 50.0f;
    }
    // The normal coefficient of the whole wing at the model's angle.
    float SurfaceCoefficient() {
        // WingCoefficients reads the stall angles from the model, so the flaps-up pair is put
        // there first. This overwrites whatever an earlier ComputeWingForces left in them.
        model_.stallAnglePos = 15.0f * kDegree;
        model_.stallAngleNeg = -12.0f * kDegree;
        float cn = 0.0f, ca = 0.0f;
        model_.WingCoefficients(model_.angleOfAttack, 0.0f, 0.02f, cn, ca);
        return cn;
    }
};

TEST_F(WingForces, TheArcadeLiftLimitHalvesTheExcess) {
    Level(0);
    // Lift per square metre at which the limit sets in: 200 x 2000 / 16 = 25000.
    const float limit = 200.0f * 2000.0f / 16.0f;
    const float cn = SurfaceCoefficient();
    // Lift asked for and lift obtained, as multiples of the limit. 1.2 keeps half its excess and
    // gives 1.1, 0.8 is untouched, and 3 ends at 1.5 where halving alone would give 2.
    const float cases[][2] = {{3.0f, 1.5f}, {1.2f, 1.1f}, {0.8f, 0.8f}};
    for (const auto& c : cases) {
        // Solved backwards, so that the unlimited lift per square metre is exactly c[0] times the
        // limit.
        model_.dynamicPressure = c[0] * limit / cn;
        model_.ComputeWingForces();
        EXPECT_NEAR(model_.lift / 16.0f, c[1] * limit, 1e-3f * limit) << c[0];
        // The coefficient has to be reduced along with the lift, or the two would disagree.
        EXPECT_NEAR(model_.liftCoefficient * model_.dynamicPressure, c[1] * limit, 1e-3f * limit) << c[0];
    }
}

TEST_F(WingForces, TheFinAngleFunction) {
    Level(2);
    model_.dynamicPressure = 1.0f;
    // Sideslip and resulting fin angle in degrees. With pressure and lift factor at 1 the force
    // reads directly as an angle. It opposes the slip, is twice as large at 3 degrees, and grows
    // more slowly beyond.
    const float cases[][2] = {{3.0f, -6.0f}, {10.0f, -13.3333f}, {30.0f, -20.0f}, {-10.0f, 13.3333f}};
    for (const auto& c : cases) {
        model_.sideslip = c[0] * kDegree;
        model_.ComputeWingForces();
        EXPECT_NEAR(model_.finSideForce / kDegree, c[1], 1e-3f) << c[0];
    }
}

TEST_F(WingForces, SideslipOnTheIntermediateLevel) {
    Level(1);
    model_.sideslip = 2.0f * kDegree;
    model_.ComputeWingForces();
    const float L = SurfaceCoefficient() * model_.dynamicPressure * 8.0f;
    // The two sides are not mirror images. Two degrees is 0.0349 rad, so the right wing gains
    // about 0.35 percent and the left loses about 0.70.
    EXPECT_NEAR(model_.rightWingLift / L, 1.0f + 2.0f * kDegree * 0.1f, 1e-5f);
    EXPECT_NEAR(model_.leftWingLift / L, 1.0f - 0.2f * 2.0f * kDegree, 1e-5f);
}

TEST_F(WingForces, ABrokenWingStillDragsOnATenthOfTheArea) {
    Level(2);
    model_.ComputeWingForces();
    const float intactDrag = model_.rightWingDrag;  // body axes: the lift pulls forward
    ASSERT_NE(intactDrag, 0.0f);
    model_.rightWingArea = 0.0f;
    model_.ComputeWingForces();
    EXPECT_EQ(model_.rightWingLift, 0.0f);
    // The drag may be negative in body axes, so the tolerance is taken from its magnitude.
    EXPECT_NEAR(model_.rightWingDrag, 0.2f * intactDrag, 1e-4f * std::fabs(intactDrag));
}

TEST_F(WingForces, FlapLiftIsLostOnlyWithTheFlaps) {
    Level(2);
    model_.flapDeflection = 0.3f;
    model_.ComputeWingForces();
    const float full = model_.flapLift;
    ASSERT_GT(full, 0.0f);
    // Bit 0x10000 alone removes all flap lift, 0x8000 or 0x20000 removes half, and 0x1 none.
    // Combined with a half bit the result stays at zero and does not go negative.
    const struct {
        std::uint32_t lost;
        float share;
    } cases[] = {{0x1, 1.0f}, {0x10000, 0.0f}, {0x8000, 0.5f}, {0x20000, 0.5f}, {0x10000 | 0x8000, 0.0f}};
    for (const auto& c : cases) {
        model_.lostPartsMask = c.lost;
        model_.ComputeWingForces();
        EXPECT_EQ(model_.flapLift, c.share * full) << c.lost;
        EXPECT_EQ(model_.lostPartsMask, c.lost);  // every bit is kept
    }
}

TEST_F(WingForces, StallAnglesFollowFlapsAndPropellerWash) {
    Level(2);
    model_.flapFraction = 0.5f;
    model_.ComputeWingForces();
    // Half flaps lie midway between the pairs: 15 and 17 give 16, -12 and -14 give -13.
    EXPECT_NEAR(model_.stallAnglePos, 16.0f * kDegree, 1e-6f);
    EXPECT_NEAR(model_.stallAngleNeg, -13.0f * kDegree, 1e-6f);
    EXPECT_EQ(model_.slatFraction, 0.0f);  // no slats
    // Stalled in the air the flags say so; every force stays finite.
    model_.angleOfAttack = 40.0f * kDegree;
    // Far more pressure than the fixture sets, so the finite check covers large forces.
    model_.dynamicPressure = 6000.0f;
    model_.ComputeWingForces();
    EXPECT_EQ(model_.stalled, 1);
    EXPECT_EQ(model_.buffeting, 1);
    EXPECT_TRUE(std::isfinite(model_.lift) && std::isfinite(model_.drag));
}

TEST(AltitudeDrag, FactorsByRow) {
    using namespace FLIGHT;
    // level, critical altitude, class, altitude, factor
    const struct {
        // Neighbouring rows often differ mainly in one input: at 6000 m a critical altitude of
        // 3101 instead of 3000 lowers the factor from 1.0047 to 1.0025. Level 1 can also fall
        // below 1.
        int level;
        float critical;
        int planeClass;
        float altitude, factor;
    } cases[] = {
        {0, 3000.0f, 0, 0.0f, 1.0f},        {0, 3000.0f, 0, 6000.0f, 1.0047f},
        {0, 3000.0f, 2, 8000.0f, 1.25055f}, {0, 3101.0f, 0, 6000.0f, 1.0025f},
        {0, 7600.0f, 0, 9500.0f, 1.0139f},  {0, 7600.0f, 1, 9500.0f, 1.233f},
        {0, 8001.0f, 0, 10000.0f, 1.0324f}, {1, 3000.0f, 1, 9000.0f, 1.0127f},
        {1, 7000.0f, 3, 8500.0f, 0.9935f},  {1, 9000.0f, 0, 7000.0f, 0.99895f},
        {1, 5000.0f, 0, 3000.0f, 0.9994f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(PropellerAltitudeDragFactor(c.level, c.critical, c.planeClass, c.altitude), c.factor,
                    1e-5f)
            << c.level << " " << c.critical << " " << c.planeClass << " " << c.altitude;
    // Exact equality, as a jet at 2000 m on level 0 gets no correction at all.
    EXPECT_EQ(JetAltitudeDragFactor(0, 2000.0f), 1.0f);
    EXPECT_NEAR(JetAltitudeDragFactor(0, 6000.0f), 1.031f, 1e-5f);
    EXPECT_NEAR(JetAltitudeDragFactor(1, 9000.0f), 1.0714f, 1e-5f);
}

}  // namespace
