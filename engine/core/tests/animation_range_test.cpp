#include "core/maths/animation_range.h"

#include <gtest/gtest.h>

#include "core/base/engine_clock.h"

namespace {

struct MAP_CASE {
    int before;
    int after;
    double frameTime;
    double keyTime;
    int result;
};

// Range 2..6 (length 4), speed 1, no offset, started at 0: t = frame time.
TEST(AnimationRangeTest, MapsFrameTimesByBehaviour) {
    const MAP_CASE cases[] = {
        {0, 0, 3, 3, 1},   // inside
        {0, 0, 2, 2, 1},   // at the start
        {0, 0, 1, 2, 1},   // before, holding
        {0, 0, 7, 6, 0},   // after, holding: passed the end
        {0, 0, 6, 6, 0},   // the end itself counts as after
        {1, 1, 7, 3, 1},   // after, repeating: one cycle back
        {1, 1, 6, 2, 1},   // the end repeats as the start
        {1, 1, 1, 5, 1},   // before, repeating: one cycle forward
        {2, 2, 8, 4, 1},   // back and forth, 1.5 cycles: t1 - 0.5 x length
        {2, 2, 11, 3, 1},  // back and forth, 2.25 cycles: forwards again
        {2, 2, 1, 3, 1},   // before, back and forth: odd cycle (-1) runs backwards
        {2, 2, -3, 5, 1},  // before, back and forth: even cycle (-2) runs forwards
        {0, 1, 1, 2, 1},   // each side keeps its own behaviour
        {1, 0, 9, 6, 0},
    };
    for (const MAP_CASE& c : cases) {
        ANIMATION_RANGE range;
        range.SetKeys(2, 6);
        range.before = c.before;
        range.after = c.after;
        double key = -1;
        EXPECT_EQ(range.Map(c.frameTime, key), c.result)
            << c.before << "/" << c.after << " at " << c.frameTime;
        EXPECT_DOUBLE_EQ(key, c.keyTime) << c.before << "/" << c.after << " at " << c.frameTime;
    }
}

TEST(AnimationRangeTest, StartTimeSpeedAndOffsetShapeTheTime) {
    ANIMATION_RANGE range;
    range.SetKeys(2, 6);
    range.startTime = 10;
    range.speed = 2;
    range.offset = 1;
    double key = 0;
    range.Map(11, key);  // (11 - 10) x 2 + 1
    EXPECT_DOUBLE_EQ(key, 3);

    // Without a frame time the engine clock's time is used.
    const ENGINE_CLOCK saved = g_EngineClock;
    g_EngineClock.time = 11;
    key = 0;
    range.Map(key);
    g_EngineClock = saved;
    EXPECT_DOUBLE_EQ(key, 3);
}

TEST(AnimationRangeTest, ZeroLengthRangeAlwaysGivesItsEnd) {
    for (int behaviour : {0, 1, 2}) {
        for (double frameTime : {-100.0, 4.0, 5.0, 6.0, 1e9}) {
            ANIMATION_RANGE range;
            range.SetKeys(5, 5);
            range.before = range.after = behaviour;
            double key = 0;
            range.Map(frameTime, key);
            EXPECT_DOUBLE_EQ(key, 5) << behaviour << " at " << frameTime;
        }
    }
}

TEST(AnimationRangeTest, TypeLetters) {
    EXPECT_EQ(MapTypeLetter('C'), ANIMATION_HOLD);
    EXPECT_EQ(MapTypeLetter('H'), ANIMATION_HOLD);
    EXPECT_EQ(MapTypeLetter('O'), ANIMATION_BACK_AND_FORTH);
    EXPECT_EQ(MapTypeLetter('h'), ANIMATION_REPEAT);
    EXPECT_EQ(MapTypeLetter('R'), ANIMATION_REPEAT);
    EXPECT_EQ(MapTypeLetter(0x100 | 'H'), ANIMATION_HOLD);  // only the low byte counts
}

}  // namespace
