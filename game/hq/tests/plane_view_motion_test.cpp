// The 3D plane view's turning and viewport: the shares a pointer position
// gives, the turn applied to the model's axes (orthonormal after many
// steps), the clock's wrap and the rectangle's normalised viewport.

#include <gtest/gtest.h>

#include <cmath>

#include "hq/arming/plane_view_motion.h"

namespace {

// A 200 x 100 view at (100, 200): its centre is (200, 250).
constexpr int kLeft = 100, kTop = 200, kRight = 300, kBottom = 300;

TEST(PlaneViewMotion, PointerPositionsShareTheTurnBetweenTheAxes) {
    constexpr float a = 1000 * HQ::kPlaneViewTurnRate;
    const struct {
        int x, y;
        float horizontal, vertical;
    } cases[] = {
        {260, 250, a, 0.0f},               // right of the centre
        {140, 250, -a, 0.0f},              // left
        {200, 210, 0.0f, -a},              // above
        {200, 290, 0.0f, a},               // below
        {230, 290, a * 0.6f, a * 0.8f},    // diagonal 3:4
        {170, 210, -a * 0.6f, -a * 0.8f},  // the opposite diagonal
        {200, 250, a, 0.0f},               // on the centre: as to the right
    };
    for (const auto& c : cases) {
        const HQ::PLANE_VIEW_TURN turn = HQ::PlaneViewTurn(1000, c.x, c.y, kLeft, kTop, kRight, kBottom);
        EXPECT_NEAR(turn.horizontal, c.horizontal, 1e-6f) << c.x << "," << c.y;
        EXPECT_NEAR(turn.vertical, c.vertical, 1e-6f) << c.x << "," << c.y;
    }
    EXPECT_NEAR(a, 0.7853982f, 1e-6f);  // 45 degrees a second
}

TEST(PlaneViewMotion, TheCentreIsTheIntegerHalfOfTheEdges) {
    // Edges 0 and 5: the centre is 2, so x = 2 turns as the centre, x = 3 to the right.
    EXPECT_GT(HQ::PlaneViewTurn(100, 2, 7, 0, 0, 5, 5).vertical, 0.0f);
    EXPECT_EQ(HQ::PlaneViewTurn(100, 2, 7, 0, 0, 5, 5).horizontal, 0.0f);
    EXPECT_EQ(HQ::PlaneViewTurn(100, 2, 2, 0, 0, 5, 5).vertical, 0.0f);
    EXPECT_GT(HQ::PlaneViewTurn(100, 2, 2, 0, 0, 5, 5).horizontal, 0.0f);
}

TEST(PlaneViewMotion, AClockWrapGivesTheNormalStep) {
    EXPECT_EQ(HQ::ElapsedMilliseconds(20u, 0xFFFFFFF6u), 30u);
    EXPECT_EQ(HQ::ElapsedMilliseconds(1030u, 1000u), 30u);
}

TEST(PlaneViewMotion, TurnsAboutWorldZThenWorldX) {
    const float quarter = 1.5707964f;
    MATRIX4 m = MATRIX4::Identity;
    m.m[3][0] = 4.0f;
    m.m[3][1] = 5.0f;
    HQ::TurnModelAxes(m, {quarter, 0.0f});
    // X turns onto Y about Z; the position stays.
    EXPECT_NEAR(m.m[0][0], 0.0f, 1e-5f);
    EXPECT_NEAR(m.m[0][1], 1.0f, 1e-5f);
    EXPECT_NEAR(m.m[1][0], -1.0f, 1e-5f);
    EXPECT_NEAR(m.m[2][2], 1.0f, 1e-5f);
    EXPECT_EQ(m.m[3][0], 4.0f);
    EXPECT_EQ(m.m[3][1], 5.0f);
    m = MATRIX4::Identity;
    HQ::TurnModelAxes(m, {0.0f, quarter});
    // Y turns onto Z about X; X stays.
    EXPECT_NEAR(m.m[0][0], 1.0f, 1e-5f);
    EXPECT_NEAR(m.m[1][2], 1.0f, 1e-5f);
    EXPECT_NEAR(m.m[2][1], -1.0f, 1e-5f);
    // The opposite shares turn back.
    HQ::TurnModelAxes(m, {0.0f, -quarter});
    EXPECT_NEAR(m.m[1][1], 1.0f, 1e-5f);
}

TEST(PlaneViewMotion, AxesStayOrthonormalAfterTenThousandSteps) {
    MATRIX4 m = MATRIX4::Identity;
    for (int i = 0; i < 10000; ++i)
        HQ::TurnModelAxes(m, HQ::PlaneViewTurn(16, 290, 215, kLeft, kTop, kRight, kBottom));
    for (int r = 0; r < 3; ++r) {
        for (int s = 0; s < 3; ++s) {
            const float dot = m.m[r][0] * m.m[s][0] + m.m[r][1] * m.m[s][1] + m.m[r][2] * m.m[s][2];
            EXPECT_NEAR(dot, r == s ? 1.0f : 0.0f, 1e-4f) << r << s;
        }
    }
    // Still a rotation (no mirror): X x Y = Z.
    const float zx = m.m[0][1] * m.m[1][2] - m.m[0][2] * m.m[1][1];
    EXPECT_NEAR(zx, m.m[2][0], 1e-4f);
}

TEST(PlaneViewMotion, TheRectangleMapsToTheNormalisedViewport) {
    const RENDER::VIEWPORT whole = HQ::PlaneViewViewport(0.0f, 0.0f, 799.0f, 599.0f);
    EXPECT_NEAR(whole.x1, -1.0f, 1e-6f);
    EXPECT_NEAR(whole.x2, 1.0f, 1e-5f);
    EXPECT_NEAR(whole.y1, -1.0f, 1e-5f);
    EXPECT_NEAR(whole.y2, 1.0f, 1e-6f);
    EXPECT_EQ(whole.z1, 0.0f);
    EXPECT_EQ(whole.z2, 1.0f);
    const RENDER::VIEWPORT part = HQ::PlaneViewViewport(399.5f, 299.5f, 599.25f, 449.25f);
    EXPECT_NEAR(part.x1, 0.0f, 1e-5f);
    EXPECT_NEAR(part.y1, -0.5f, 1e-5f);
    EXPECT_NEAR(part.x2, 0.5f, 1e-5f);
    EXPECT_NEAR(part.y2, 0.0f, 1e-5f);
}

}  // namespace
