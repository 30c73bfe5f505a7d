/*
 * Checks that idle steps move the current progress bar without passing its total, and that the
 * program's own bar is current from its making to its destruction.
 */
#include "shell/steps/progress_bar.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgressBar, StepsAdvanceWithinTheTotal) {
    PROGRESS_BAR bar(209, 10);
    EXPECT_EQ(CurrentProgressBar(), &bar);
    RaiseProgressBarIdle(4);
    EXPECT_EQ(bar.Current(), 4);
    RaiseProgressBarIdle(0);
    RaiseProgressBarIdle(-2);
    EXPECT_EQ(bar.Current(), 4);
    RaiseProgressBarIdle(100);
    EXPECT_EQ(bar.Current(), 10);

    // The newer bar becomes current while the first still exists, and a step of -1 takes it
    // straight to 270.
    PROGRESS_BAR newer(181, 270);
    RaiseProgressBarIdle(-1);
    EXPECT_EQ(newer.Current(), 270);
    EXPECT_EQ(CurrentProgressBar(), &newer);
}

TEST(ProgressBar, TheProgramsBarIsMadeAndDestroyed) {
    MakeProgressBar(209, 373);
    ASSERT_NE(CurrentProgressBar(), nullptr);
    EXPECT_EQ(CurrentProgressBar()->Total(), 373);
    DestroyProgressBar();
    EXPECT_EQ(CurrentProgressBar(), nullptr);
    RaiseProgressBarIdle(-2);  // the standing receiver alone: nothing to advance
}

}  // namespace
