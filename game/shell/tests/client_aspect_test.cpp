/*
 * Checks how a client area is brought to 4:3 within a 1920 x 1080 screen, one edge per step, with
 * each step's rectangle fed back in until the step reports settled. The outer window then has to
 * follow the client's edges.
 */
#include <gtest/gtest.h>

#include "shell/application/client_aspect.h"

namespace {

using platform::WINDOW_RECT;

bool Same(const WINDOW_RECT& a, const WINDOW_RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(ClientAspect, OneEdgeMovesPerStep) {
    struct CASE {
        WINDOW_RECT client;
        WINDOW_RECT expected;
    };
    const CASE cases[] = {
        {{100, 50, 900, 550}, {100, 50, 766, 550}},  // 800 x 500: the right edge comes in to 666 wide
        {{100, 50, 700, 550}, {100, 50, 700, 500}},  // 600 x 500: the bottom comes up to 450 high
        {{-20, 50, 620, 530}, {0, 50, 620, 530}},    // left of the screen: only moved to 0
        {{10, -5, 650, 475}, {10, 0, 650, 475}},     // above it: the top at 0
        {{1500, 10, 2140, 490}, {1500, 10, 1920, 490}}, {{10, 900, 650, 1380}, {10, 900, 650, 1080}},
    };
    for (const CASE& c : cases) {
        const CLIENT_ASPECT_STEP step = KeepClientAspect(c.client, 1920, 1080);
        EXPECT_FALSE(step.settled);
        EXPECT_TRUE(Same(step.rect, c.expected)) << c.client.left << "," << c.client.top;
    }
}

// The left edge goes from -30 to 0, then 870 x 500 narrows to 666 wide (500 * 4 / 3, rounded
// down). 666 x 500 must count as settled although it isn't exactly 4:3, or the loop would run into
// its limit.
TEST(ClientAspect, RepeatedStepsSettleAtFourToThree) {
    WINDOW_RECT client{-30, 10, 870, 510};
    int steps = 0;
    for (CLIENT_ASPECT_STEP step = KeepClientAspect(client, 1920, 1080); !step.settled;
         step = KeepClientAspect(client, 1920, 1080)) {
        client = step.rect;
        ASSERT_LT(++steps, 5);
    }
    EXPECT_TRUE(Same(client, WINDOW_RECT{0, 10, 666, 510}));
}

// The client's right edge moves by 766 - 900 = -134, so the window's goes from 905 to 771.
TEST(ClientAspect, TheWindowFollowsEachClientEdge) {
    const WINDOW_RECT outer{95, 20, 905, 555};
    const WINDOW_RECT moved =
        MoveWindowToClientRect(outer, WINDOW_RECT{100, 50, 900, 550}, WINDOW_RECT{100, 50, 766, 550});
    EXPECT_TRUE(Same(moved, WINDOW_RECT{95, 20, 771, 555}));
}

}  // namespace
