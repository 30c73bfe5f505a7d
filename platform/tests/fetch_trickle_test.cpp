#include "platform/system/fetch_trickle.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

using platform::FETCH_TRICKLE;

alignas(64) char g_memory[64 * 32];

// The lines a range covers count from the line of its first byte to the line
// of its last; an empty range queues nothing.
TEST(FetchTrickle, QueuesTheLinesARangeTouches) {
    struct CASE {
        std::size_t offset, bytes, lines;
    } cases[] = {
        {0, 64, 1}, {0, 65, 2}, {63, 2, 2}, {10, 54, 1}, {10, 55, 2}, {0, 640, 10}, {5, 0, 0},
    };
    for (const CASE& c : cases) {
        FETCH_TRICKLE trickle;
        trickle.Add(g_memory + c.offset, c.bytes);
        EXPECT_EQ(trickle.LinesLeft(), c.lines) << c.offset << " + " << c.bytes;
    }
}

// Fetches take the queued lines in turn across ranges; Start drops what is
// left; past kRanges ranges the rest is dropped.
TEST(FetchTrickle, FetchesInTurnUntilDrainedOrStartedAgain) {
    FETCH_TRICKLE trickle;
    trickle.Add(g_memory, 3 * 64);
    trickle.Add(g_memory + 10 * 64, 2 * 64);
    trickle.Fetch(2);
    EXPECT_EQ(trickle.LinesLeft(), 3u);
    trickle.Fetch(2);
    EXPECT_EQ(trickle.LinesLeft(), 1u);
    trickle.Fetch(5);
    EXPECT_EQ(trickle.LinesLeft(), 0u);
    trickle.Fetch(1);  // nothing queued: nothing happens
    EXPECT_EQ(trickle.LinesLeft(), 0u);

    trickle.Start();
    for (int r = 0; r < FETCH_TRICKLE::kRanges + 2; ++r) trickle.Add(g_memory + 64 * r, 64);
    EXPECT_EQ(trickle.LinesLeft(), static_cast<std::size_t>(FETCH_TRICKLE::kRanges));
    trickle.Start();
    EXPECT_EQ(trickle.LinesLeft(), 0u);
}

}  // namespace
