#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "flight/data/phys_data.h"
#include "flight/model/plane_physics.h"
#include "plain_wing_fixture.h"

namespace {

// Stall angles 15 and -12 degrees. (With a negative zero-lift
// angle the lift just past the negative stall is a little larger than at it:
// the post-stall lift counts from the stall angle alone.)
class WingCoefficients : public FLIGHT_TESTING::PLAIN_WING_FIXTURE {
protected:
    void SetUp() override {
        SetUpOver(PlainWing());
        model_.stallAnglePos = 15.0f * kDegree;
        model_.stallAngleNeg = -12.0f * kDegree;
    }
};

TEST_F(WingCoefficients, AtTheStallAngleTheFlowIsStillAttached) {
    Level(2);
    const float a = model_.stallAnglePos;
    float cn = 0.0f, ca = 0.0f;
    EXPECT_TRUE(model_.WingCoefficients(a, 0.0f, 0.02f, cn, ca));
    const float cl = a * 5.0f;
    const float cd = 0.02f + 0.05f * cl * cl;
    const float linear = std::sin(a) * cd + cl * std::cos(a);
    const float r = 0.0488692f / a;  // the whole stall margin
    EXPECT_NEAR(cn, linear * (1.0f - 0.4f * r), 1e-5f);
    EXPECT_EQ(model_.buffeting, 1);
    EXPECT_EQ(model_.stallWarning, 1);
    // Below the margin there is neither buffet nor warning.
    model_.buffeting = model_.stallWarning = 0;
    EXPECT_TRUE(model_.WingCoefficients(5.0f * kDegree, 0.0f, 0.02f, cn, ca));
    EXPECT_EQ(model_.buffeting, 0);
    EXPECT_EQ(model_.stallWarning, 0);
    // Past it the flow separates; flying backwards it is reversed and attached.
    EXPECT_FALSE(model_.WingCoefficients(16.0f * kDegree, 0.0f, 0.02f, cn, ca));
    EXPECT_TRUE(model_.WingCoefficients(170.0f * kDegree, 0.0f, 0.02f, cn, ca));
    EXPECT_TRUE(model_.WingCoefficients(-170.0f * kDegree, 0.0f, 0.02f, cn, ca));
}

TEST_F(WingCoefficients, SweepOverTheCircleOnEveryLevel) {
    for (const int level : {0, 1, 2}) {
        Level(level);
        float cn = 0.0f, ca = 0.0f;
        model_.WingCoefficients(model_.stallAnglePos, 0.0f, 0.02f, cn, ca);
        const float atPositiveStall = cn;
        model_.WingCoefficients(model_.stallAngleNeg, 0.0f, 0.02f, cn, ca);
        const float atNegativeStall = cn;
        float previous = -1e9f;
        for (int tenth = -1800; tenth <= 1800; ++tenth) {
            const float a = static_cast<float>(tenth) * 0.1f * kDegree;
            model_.WingCoefficients(a, 0.0f, 0.02f, cn, ca);
            ASSERT_TRUE(std::isfinite(cn) && std::isfinite(ca)) << level << " " << tenth;
            // Drag along the airflow (the coefficients turned into wind axes)
            // is never negative, except in reversed flow, whose axial force
            // points backwards as when flying forwards.
            const bool reversed =
                a >= 3.1415927f - model_.stallAnglePos || a <= -3.1415927f - model_.stallAngleNeg;
            if (!reversed) {
                EXPECT_GE(std::sin(a) * cn + std::cos(a) * ca, -1e-5f) << level << " " << tenth;
            }
            if (a >= model_.stallAngleNeg && a <= model_.stallAnglePos) {
                EXPECT_GT(cn, previous) << level << " " << tenth;
                previous = cn;
            } else if (a > model_.stallAnglePos) {
                EXPECT_LT(cn, atPositiveStall) << level << " " << tenth;
            } else {
                EXPECT_GT(cn, atNegativeStall) << level << " " << tenth;
            }
        }
    }
}

// Flaps whose increment carries a - zeroLift + f above zero past the
// negative stall: the wing stalls on the negative side and keeps only the
// little lift left at that stall, not the largest lift of the positive side.
TEST_F(WingCoefficients, PastTheNegativeStallFlapsGiveNoPositiveStallLift) {
    Level(2);
    const float f = 14.0f * kDegree;
    float atStall = 0.0f, past = 0.0f, ca = 0.0f;
    EXPECT_TRUE(model_.WingCoefficients(model_.stallAngleNeg, f, 0.02f, atStall, ca));
    EXPECT_FALSE(model_.WingCoefficients(model_.stallAngleNeg - 1.0f * kDegree, f, 0.02f, past, ca));
    EXPECT_GT(atStall, 0.0f);
    EXPECT_LT(past, atStall);
    float positive = 0.0f;
    EXPECT_FALSE(model_.WingCoefficients(model_.stallAnglePos + 1.0f * kDegree, f, 0.02f, positive, ca));
    EXPECT_LT(past, 0.25f * positive);
}

}  // namespace
