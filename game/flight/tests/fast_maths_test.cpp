/*
 * Checks the fast approximations of the maths functions, the vector helpers built for the ground
 * plane, and the conversion between a plane's axes and its attitude angles. Exact comparisons pin
 * values that must not drift, including where the approximations differ from the standard
 * functions; tolerances cover the rest of the range. The attitude tests run both ways: axes to
 * angles, and angles to axes and back. UpdateAttitudeAngles keeps state between calls, so the
 * order of calls matters in the vertical case.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "flight/model/attitude_angles.h"
#include "flight/model/fast_maths.h"

namespace {

using namespace FLIGHT;

constexpr float kPi = 3.14159265f;

TEST(FastMaths, TableFunctionsAtTheirKnownPoints) {
    EXPECT_EQ(FastSin(0.0f), 0.0f);
    EXPECT_EQ(FastSin(kPi / 2.0f), 1.0f);
    EXPECT_EQ(FastCos(0.0f), 1.0f);
    EXPECT_EQ(FastSin(-kPi / 2.0f), -1.0f);
    // The exact angle is 2.3561945. The table gives -0.7810485 for the quotient -1, and adding pi
    // makes 2.3605441, so the error of about 0.004 is part of the expected value.
    EXPECT_FLOAT_EQ(FastAtan2(1.0f, -1.0f), 2.3605441f);
    // The standard function answers +pi here. An angle of 0 is not negative, so pi is subtracted.
    EXPECT_EQ(FastAtan2(0.0f, -1.0f), -3.1415927f);  // pi is added only to a negative angle
    EXPECT_FLOAT_EQ(FastAtan2(1.0f, 1.0f), 0.7810485f);
    EXPECT_EQ(FastAtan2(1.0f, 0.0f), 1.5707964f);
    EXPECT_EQ(FastSqrt(4.0f), 2.0f);
    EXPECT_EQ(FastSqrt(1.0f), 1.0f);
    EXPECT_EQ(FastReciprocal(-1.0f), -1.0f);
    EXPECT_EQ(FastReciprocal(0.25f), 4.0f);
}

TEST(FastMaths, NoNaNFromTheEdges) {
    EXPECT_EQ(FastSqrt(-1.0f), 0.0f);
    EXPECT_EQ(FastSqrt(0.0f), 0.0f);
    EXPECT_EQ(FastAtan2(0.0f, 0.0f), 0.0f);
    VECTOR3 zero{0.0f, 0.0f, 0.0f};
    VectorNormalizeFast(zero);
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
    EXPECT_EQ(zero.z, 0.0f);
    VECTOR3 tiny{0.000001f, 0.0f, 0.0f};
    VectorNormalize(tiny);  // shorter than 0.00001: unchanged
    EXPECT_EQ(tiny.x, 0.000001f);
}

// The tables follow the exact functions closely over their range.
TEST(FastMaths, TablesStayCloseToTheExactFunctions) {
    // Steps by a factor, so small and large values get equal attention; the tolerance grows with
    // the root for the same reason.
    for (float x = 0.001f; x < 1.0e6f; x *= 1.37f)
        EXPECT_NEAR(FastSqrt(x), std::sqrt(x), std::sqrt(x) * 2e-4f) << x;
    for (float a = -6.0f; a < 6.0f; a += 0.173f) {
        EXPECT_NEAR(FastSin(a), std::sin(a), 2e-3f) << a;
        EXPECT_NEAR(FastCos(a), std::cos(a), 2e-3f) << a;
    }
    // These steps pass y = 0 by, going from about -0.04 to 0.33. On that line with x negative the
    // two functions differ by a full turn, which a rounder step would hit.
    for (float y = -3.0f; y <= 3.0f; y += 0.37f)
        for (float x = -3.0f; x <= 3.0f; x += 0.41f)
            EXPECT_NEAR(FastAtan2(y, x), std::atan2(y, x), 1e-2f) << y << " " << x;
}

TEST(FastMaths, GroundPlaneGeometry) {
    const VECTOR3 a{0.0f, 0.0f, 0.0f}, b{1.0f, 7.0f, 0.0f}, p{0.5f, 3.0f, 5.0f};
    // Heights are ignored: the line runs along x, and p lies 5 from it in z.
    EXPECT_FLOAT_EQ(DistanceToLineXZ(p, a, b), 5.0f);
    EXPECT_EQ(DistanceToLineXZ(p, a, a), 0.0f);  // coincident points
    // Points 0.0005 apart count as coincident and give 0, although p is about 5 away.
    EXPECT_EQ(DistanceToLineXZ(p, a, VECTOR3{0.0005f, 0.0f, 0.0f}), 0.0f);
    // The base of 2 along x times 3 along z gives 6; the heights 9 and -4 play no part.
    EXPECT_FLOAT_EQ(TwiceAreaXZ(a, VECTOR3{2.0f, 9.0f, 0.0f}, VECTOR3{0.0f, -4.0f, 3.0f}), 6.0f);
    EXPECT_EQ(VectorMaxAbsComponent(VECTOR3{1.0f, -3.0f, 2.0f}), 3.0f);
    EXPECT_NEAR(VectorLengthFast(VECTOR3{3.0f, 4.0f, 0.0f}), 5.0f, 1e-3f);
    EXPECT_EQ(MinOf(2.0, 1.0), 1.0);
    EXPECT_EQ(MaxOf(2.0f, 1.0f), 2.0f);
    EXPECT_EQ(Sign(-0.5f), -1.0f);
    EXPECT_EQ(Sign(0.0f), 0.0f);
}

ATTITUDE Axes(VECTOR3 forward, VECTOR3 up) {
    ATTITUDE a;
    a.forward = forward;
    a.up = up;
    RebuildRightAxis(a);
    return a;
}

TEST(AttitudeAngles, AnglesFromTheAxes) {
    struct CASE {
        const char* what;
        VECTOR3 forward, up;
        float pitch, heading, bank, inverseCosBank;
    };
    // Heading runs from 0 at +z through a quarter turn at +x and stays positive, so west is 1.5
    // pi, not -pi / 2. The inverse cosine of the bank is held at 10 where the true value would be
    // infinite.
    const CASE cases[] = {
        {"level, heading east", {1, 0, 0}, {0, 1, 0}, 0.0f, kPi / 2.0f, 0.0f, 1.0f},
        {"level, heading north", {0, 0, 1}, {0, 1, 0}, 0.0f, 0.0f, 0.0f, 1.0f},
        {"level, heading west", {-1, 0, 0}, {0, 1, 0}, 0.0f, 1.5f * kPi, 0.0f, 1.0f},
        {"a 90 degree bank", {0, 0, 1}, {-1, 0, 0}, 0.0f, 0.0f, -kPi / 2.0f, 10.0f},
        {"the other 90 degree bank", {0, 0, 1}, {1, 0, 0}, 0.0f, 0.0f, kPi / 2.0f, 10.0f},
        {"inverted", {0, 0, 1}, {0, -1, 0}, 0.0f, 0.0f, kPi, -1.0f},
    };
    for (const CASE& c : cases) {
        ATTITUDE a = Axes(c.forward, c.up);
        UpdateAttitudeAngles(a);
        EXPECT_NEAR(a.pitchAngle, c.pitch, 1e-6f) << c.what;
        EXPECT_NEAR(a.heading, c.heading, 1e-6f) << c.what;
        EXPECT_NEAR(a.bank, c.bank, 1e-6f) << c.what;
        EXPECT_NEAR(a.inverseCosBank, c.inverseCosBank, 1e-5f) << c.what;
        EXPECT_EQ(a.absBank, std::fabs(a.bank)) << c.what;
    }
    ATTITUDE inverted = Axes({0, 0, 1}, {0, -1, 0});
    UpdateAttitudeAngles(inverted);
    EXPECT_EQ(inverted.absBank, kPi);  // exactly pi
}

TEST(AttitudeAngles, AVerticalClimbKeepsTheHeading) {
    ATTITUDE a = Axes({1, 0, 0}, {0, 1, 0});
    // A vertical forward axis has no horizontal part to give a heading. This first update stores
    // east, and the one after the climb must keep it.
    UpdateAttitudeAngles(a);
    a.forward = VECTOR3{0, 1, 0};
    a.up = VECTOR3{-1, 0, 0};
    RebuildRightAxis(a);
    UpdateAttitudeAngles(a);
    EXPECT_FLOAT_EQ(a.pitchAngle, kPi / 2.0f);
    EXPECT_FLOAT_EQ(a.heading, kPi / 2.0f);
    EXPECT_FLOAT_EQ(a.sinHeading, 1.0f);
    EXPECT_NEAR(a.cosHeading, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(a.bank, kPi / 2.0f);  // from the up axis alone
}

// Axes made from angles give the angles back (the bank through its polynomial).
TEST(AttitudeAngles, AxesFromAnglesAndBack) {
    // Each set is pitch, heading, bank. Headings of 4 and 6 must come back as they are, without
    // wrapping to negative angles.
    const float angles[][3] = {
        {0.3f, 1.0f, 0.5f}, {-0.6f, 4.0f, -2.0f}, {1.2f, 0.1f, 2.9f}, {0.0f, 6.0f, -0.2f}};
    for (const auto& set : angles) {
        ATTITUDE a;
        // Only the sines and cosines are filled in; the axes are built from them alone.
        a.sinPitch = std::sin(set[0]), a.cosPitch = std::cos(set[0]);
        a.sinHeading = std::sin(set[1]), a.cosHeading = std::cos(set[1]);
        a.sinBank = std::sin(set[2]), a.cosBank = std::cos(set[2]);
        SetAttitudeFromAngles(a);
        EXPECT_NEAR(a.right.x * a.forward.x + a.right.y * a.forward.y + a.right.z * a.forward.z, 0.0f, 1e-5f);
        UpdateAttitudeAngles(a);
        EXPECT_NEAR(a.pitchAngle, set[0], 1e-4f);
        EXPECT_NEAR(a.heading, set[1], 1e-4f);
        EXPECT_NEAR(a.bank, set[2], 2e-3f) << set[2];
    }
}

}  // namespace
