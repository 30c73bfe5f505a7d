// The film's overlays: the heading of a film plane's track, its flight data
// for the information text, and what each setting draws.

#include "sortie/film/film_overlays.h"

#include <gtest/gtest.h>

#include "screen2d/managers/vex_screen_manager.h"
#include "screen2d/testing/recording_screen_manager.h"

namespace {

// Level flight along +y at 100 m/s, so the heading is 0. The second engine is stopped with its
// throttle still at 0.3, which lets a test tell power from throttle. The heading and drawing tests
// rely on these numbers.
SORTIE::FILM_COCKPIT_PLANE PlaneFlyingNorth() {
    SORTIE::FILM_COCKPIT_PLANE plane;
    plane.track.position = {1000.0f, 2000.0f, 600.0f};
    plane.track.forward = {0.0f, 1.0f, 0.0f};
    plane.track.up = {0.0f, 0.0f, 1.0f};
    plane.track.velocity = {0.0f, 100.0f, 0.0f};
    plane.startHeight = 100.0f;
    plane.engineCount = 2;
    plane.values.engines[0] = {1, true, 0.8f, 0.8f};
    plane.values.engines[1] = {0, false, 0.3f, 0.0f};
    plane.values.flaps = 0.5f;
    plane.values.yaw = -0.25f;
    return plane;
}

TEST(FilmOverlays, TheHeadingIsTheTracksInWholeDegrees) {
    struct CASE {
        float x, y;
        int degrees;
    };
    // The first element names its type so that the list's type can be deduced; the bare braces
    // after it depend on that.
    for (const CASE c : {CASE{0.0f, 1.0f, 0},
                         {1.0f, 0.0f, 90},
                         {0.0f, -1.0f, 180},
                         {-1.0f, 0.0f, 270},
                         {1.0f, 1.0f, 45},
                         {-0.001f, 1.0f, 0}}) {
        FILM::PLANE_TRACK track;
        track.forward = {c.x, c.y, 0.3f};
        EXPECT_EQ(SORTIE::FilmHeadingDegrees(track), c.degrees) << c.x << ", " << c.y;
    }
}

TEST(FilmOverlays, TheFlightDataComeFromTheRecordedFlight) {
    SORTIE::FILM_COCKPIT_PLANE plane = PlaneFlyingNorth();
    const COCKPIT::FLIGHT_INFO_VALUES metric = SORTIE::FilmFlightInfo(plane, true);
    const COCKPIT::FLIGHT_INFO_VALUES british = SORTIE::FilmFlightInfo(plane, false);
    // 100 m/s over ground at 600 m reads a little less as indicated airspeed.
    EXPECT_GT(metric.speed, 300);
    EXPECT_LT(metric.speed, 360);
    // Metric speed is km/h and the other mph: dividing by 3.6 gives m/s, and 2.236936 turns that
    // into miles an hour. The tolerance of 1 leaves room for rounding.
    EXPECT_NEAR(british.speed, metric.speed / 3.6 * 2.236936, 1.0);
    EXPECT_EQ(metric.engineCount, 2);
    EXPECT_EQ(metric.engines[0].powerPercent, 80);
    EXPECT_TRUE(metric.engines[0].running);
    EXPECT_EQ(metric.engines[1].powerPercent, 0) << "a stopped engine gives no power";
    EXPECT_EQ(metric.flapStage, 50);
    EXPECT_TRUE(metric.flapsContinuous);
    EXPECT_EQ(metric.rudderPercent, -25);
    EXPECT_FALSE(metric.fuelLimited) << "a film records no fuel";
    struct GEAR {
        float legs[3];
        int shown;
    };
    // 2 means every leg fully down and 0 every leg up; a mixed set, here one up, one down and one
    // halfway, reads as 1.
    for (const GEAR g : {GEAR{{1.0f, 1.0f, 1.0f}, 2}, {{0.0f, 0.0f, 0.0f}, 0}, {{0.0f, 1.0f, 0.5f}, 1}}) {
        plane.values.gear = {g.legs[0], g.legs[1], g.legs[2]};
        EXPECT_EQ(SORTIE::FilmFlightInfo(plane, true).gear, g.shown) << g.legs[2];
    }
}

// An 800 x 600 layout for one test.
class FilmOverlaysOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ScreenLayout().width = 0;
        RecalcLayout(800, 600);
    }
    void TearDown() override { ScreenLayout() = saved_; }
    // Copied when the fixture is constructed, which is before SetUp changes the shared layout, so
    // TearDown puts back what the test found.
    SCREEN_LAYOUT saved_ = ScreenLayout();
};

// Level 1 shows no flight data; the heading shows only in the cockpit
// view, below the flight data when they show; nothing without a plane.
TEST_F(FilmOverlaysOnScreen, EachSettingDrawsItsOverlay) {
    // The switches are, in order, the information level, the heading's own switch and the view,
    // where 1 is the cockpit view. Rows add up: 3 for the flight data and 1 for the heading make
    // the 4 of "both".
    struct CASE {
        const char* name;
        SORTIE::FILM_OVERLAY_SWITCHES switches;
        bool plane;
        bool information;
        const char* heading;
        int rows;
    };
    const CASE cases[] = {
        {"level 1", {1, false, 1}, true, false, "", 0},
        {"level 2", {2, false, 1}, true, true, "", 3},
        {"heading", {1, true, 1}, true, false, "000", 1},
        {"heading outside the cockpit view", {1, true, 2}, true, false, "", 0},
        {"both", {2, true, 1}, true, true, "000", 4},
        {"no plane", {2, true, 1}, false, false, "", 0},
    };
    for (const CASE& c : cases) {
        // A new recorder for each case, so texts drawn by an earlier one cannot be found here.
        SCREEN2D_TESTING::RECORDING_SCREEN_MANAGER screen;
        const SORTIE::FILM_COCKPIT_PLANE plane = PlaneFlyingNorth();
        const SORTIE::FILM_OVERLAYS_DRAWN drawn =
            SORTIE::DrawFilmOverlays(screen, c.switches, c.plane ? &plane : nullptr);
        EXPECT_EQ(drawn.information, c.information) << c.name;
        EXPECT_EQ(drawn.heading, c.heading) << c.name;
        EXPECT_EQ(drawn.rows, c.rows) << c.name;
        const auto* heading = screen.FindText("000");
        EXPECT_EQ(heading != nullptr, *c.heading != '\0') << c.name;
        if (heading != nullptr && c.information) {
            // Screen y grows downwards, so a smaller y is higher up. The heading is skipped by
            // address because it could not be less than itself.
            for (const auto& text : screen.texts)
                if (&text != heading) {
                    EXPECT_LT(text.y, heading->y) << c.name << ": " << text.text;
                }
        }
        // The heading alone is a single text, so more than one means that flight data were drawn.
        EXPECT_EQ(screen.texts.size() > 1, c.information) << c.name;
    }
}

}  // namespace
