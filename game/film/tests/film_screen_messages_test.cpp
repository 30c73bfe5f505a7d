/*
 * Checks on-screen messages whose age is measured in film time, so that they come and go properly
 * with the film running either way. The clock and direction are set first, then Update drops what
 * has run out and sets the brightness. A message lives 4000 ms from its stamp; forwards the end of
 * that span is already outside it, backwards the stamp itself is.
 */
#include "film/player/film_screen_messages.h"

#include <gtest/gtest.h>

namespace {

struct STEP {
    std::int32_t time;
    bool forward;
    int count;
};

// Updates at each step and checks how many messages are left.
void Walk(FILM::FILM_SCREEN_MESSAGE_MANAGER& messages, std::initializer_list<STEP> steps) {
    // The manager is carried from step to step, so a message dropped at one stays gone for the
    // next.
    for (const STEP& step : steps) {
        messages.SetFilmClock(step.time, step.forward);
        messages.Update();
        EXPECT_EQ(messages.Count(), step.count) << step.time << (step.forward ? " forwards" : " backwards");
    }
}

TEST(FilmScreenMessages, LifetimeByFilmTimeInBothDirections) {
    FILM::FILM_SCREEN_MESSAGE_MANAGER messages;
    messages.SetFilmClock(10000, true);
    messages.Show(0, "shown");
    // Shown at 10000, the message is still there at 13999 and goes at 10000 + 4000 = 14000.
    Walk(messages,
         {{10000, true, 1}, {13999, true, 1}, {14000, true, 0}, {20000, false, 0}, {9000, false, 0}});
    EXPECT_EQ(messages.Count(), 0);

    FILM::FILM_SCREEN_MESSAGE_MANAGER back;
    back.SetFilmClock(10000, true);
    back.Show(0, "shown");
    // Backwards it outlasts 10040 and goes on reaching its own stamp, 10000.
    Walk(back, {{10000, true, 1}, {12000, true, 1}, {11000, false, 1}, {10040, false, 1}, {10000, false, 0}});
}

TEST(FilmScreenMessages, BrightnessRisesHoldsAndFalls) {
    FILM::FILM_SCREEN_MESSAGE_MANAGER messages;
    messages.SetFilmClock(0, true);
    messages.Show(0, "fading");
    messages.Show(3, "fixed");
    // From 16 to 31 in the first second and back in the last, with the change cut to a whole
    // number: at 500 ms 16 + 7 = 23, at 3500 ms 31 - 7 = 24.
    const std::pair<std::int32_t, int> levels[] = {{0, 16},    {500, 23},  {1000, 31}, {2000, 31},
                                                   {3000, 31}, {3500, 24}, {3999, 17}};
    for (const auto& [time, level] : levels) {
        messages.SetFilmClock(time, true);
        messages.Update();
        ASSERT_EQ(messages.Count(), 2);
        EXPECT_EQ(messages.Brightness(0), level) << time;
        EXPECT_EQ(messages.Message(0).colour, level) << "drawn on the grey ramp at " << time;
        EXPECT_EQ(messages.Brightness(1), 16) << "a coloured message keeps its level";
        EXPECT_EQ(messages.Message(1).colour, 3) << "and is drawn in its own colour";
    }
    // Coming back to 4000 ms from later, the message is at the end of its fade.
    messages.SetFilmClock(4000, false);
    messages.Update();
    ASSERT_EQ(messages.Count(), 2);
    EXPECT_EQ(messages.Brightness(0), 16);
    messages.SetFilmClock(4000, true);
    messages.Update();
    EXPECT_EQ(messages.Count(), 0) << "forwards it is gone";
}

TEST(FilmScreenMessages, LineCountChangeClearsAndShowsItsText) {
    FILM::FILM_SCREEN_MESSAGE_MANAGER messages;
    messages.SetFilmClock(6000, true);
    messages.Show(0, "a");
    messages.SetMode(2, "two lines");
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Message(0).text, "two lines");
    EXPECT_EQ(messages.Stamp(0), 6000);
    messages.SetMode(2, "again");
    EXPECT_EQ(messages.Message(0).text, "two lines") << "an unchanged count changes nothing";
    // Backwards the text is already old, so it fades at once.
    messages.SetFilmClock(3000, false);
    messages.SetMode(3, "three");
    EXPECT_EQ(messages.Stamp(0), 0);
    // With no lines even the text passed along is not shown.
    messages.SetMode(0, "none");
    EXPECT_EQ(messages.Count(), 0);
    messages.Show(0, "hidden");
    EXPECT_EQ(messages.Count(), 0) << "no lines, no messages";
}

TEST(FilmScreenMessages, AFullManagerDropsItsOldest) {
    FILM::FILM_SCREEN_MESSAGE_MANAGER messages;
    messages.SetFilmClock(0, true);
    messages.Show(0, "first");
    messages.Update();
    // At 100 ms the first message is far from its 4000 ms, so only the eleventh one, arriving at a
    // limit of ten, can push it out.
    messages.SetFilmClock(100, true);
    for (int i = 0; i < 10; ++i) messages.Show(0, std::to_string(i));
    messages.Update();
    ASSERT_EQ(messages.Count(), 10);
    EXPECT_EQ(messages.Message(0).text, "0");
    EXPECT_EQ(messages.Stamp(0), 100);
}

}  // namespace
