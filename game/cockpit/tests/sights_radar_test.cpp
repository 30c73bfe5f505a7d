/*
 * Checks the flight displays drawn straight onto the 2D screen: gun, rocket, bomb and turret
 * sights, the turret's text, and the full-screen radar. Each case fills a plain state structure,
 * draws it on a recording screen manager and compares the recorded shapes and texts with pixel
 * positions worked out by hand. Shape kinds are single letters, and the meaning of x2 goes with
 * the kind: a length for a horizontal line, a radius for a circle. The radar object keeps its
 * range between draws, while the sights get all their input anew with each call.
 */
#include "cockpit/displays/sights_radar.h"

#include <gtest/gtest.h>

#include <vector>

#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "screen2d/testing/recording_screen_manager.h"

namespace {

using COCKPIT::SIGHT_STATE;
using SCREEN2D_TESTING::RECORDING_SCREEN_MANAGER;

// An odd size leaves one pixel in the middle with arms of equal length: at width 1280 the size is
// 21 = 10 + 1 + 10, so the horizontal line starts at 640 - 10 and the vertical one at 512 - 10.
TEST(Sights, TheReticleIsOddAndTheCrossHasACentrePixel) {
    EXPECT_EQ(COCKPIT::ReticleSize(640), 11);
    EXPECT_EQ(COCKPIT::ReticleSize(800), 13);
    EXPECT_EQ(COCKPIT::ReticleSize(1280), 21);
    RECORDING_SCREEN_MANAGER screen;
    SIGHT_STATE s;
    s.fixedGuns = 2;
    s.width = 1280, s.height = 1024;
    COCKPIT::DrawSights(screen, s);
    ASSERT_EQ(screen.shapes.size(), 2u);
    EXPECT_EQ(screen.shapes[0].kind, 'h');
    EXPECT_EQ(screen.shapes[0].x, 640 - 10);
    EXPECT_EQ(screen.shapes[0].x2, 21);
    EXPECT_EQ(screen.shapes[1].y, 512 - 10);
    EXPECT_EQ(screen.shapes[0].colour, s.sightColour);
}

TEST(Sights, WithTimeAccelerationTheSightsGo) {
    RECORDING_SCREEN_MANAGER screen;
    SIGHT_STATE s;
    s.fixedGuns = 2;
    // The guns are the same as in the case above, so the time acceleration alone empties the
    // screen.
    s.timeAcceleration = 1;
    COCKPIT::DrawSights(screen, s);
    EXPECT_TRUE(screen.shapes.empty());
}

TEST(Sights, RocketsWithoutGunsGetASquareAndTheTurretACircle) {
    RECORDING_SCREEN_MANAGER screen;
    SIGHT_STATE s;
    s.rockets = 2;
    COCKPIT::DrawSights(screen, s);
    ASSERT_EQ(screen.CountShapes('f'), 1);
    s.rockets = 0;
    screen.Clear();
    COCKPIT::DrawSights(screen, s);
    EXPECT_TRUE(screen.shapes.empty()) << "nothing to aim";
    // The empty draw just before left nothing recorded, so the counts below belong to the turret
    // sight alone.
    s.turret = true;
    s.viewMode = 5;
    COCKPIT::DrawSights(screen, s);
    EXPECT_EQ(screen.CountShapes('c'), 1);
    EXPECT_EQ(screen.CountShapes('h'), 1);
}

TEST(Sights, BombsLeftShowTheFixedBombSightEvenWithCargo) {
    RECORDING_SCREEN_MANAGER screen;
    SIGHT_STATE s;
    s.viewMode = COCKPIT::kViewModeBombardier;
    s.bombs = 4;
    s.cargoItems = 2;
    COCKPIT::DrawSights(screen, s);
    ASSERT_GE(screen.CountShapes('h'), 2);
    // The state's own height of 600 applies here, and two thirds of it is 400.
    EXPECT_EQ(screen.shapes[0].y, 400) << "two thirds down";
    ASSERT_EQ(screen.texts.size(), 1u);
}

TEST(Sights, TheTurretsDirectionReadsAsAClockHourAndAnElevation) {
    // Directions are right, ahead, up. The hour rounds to the nearest 30 degrees: (0.5, 0.866) is
    // 30 degrees right and reads 1, while (-0.02, 1) is about one degree left and still reads 12,
    // not 11 or 0. Elevation rounds to whole degrees, so 0.2 down over 1 along is -11.3 and reads
    // -11. Straight up has no heading, and the expected hour is then 3.
    const struct {
        float direction[3];
        int hour, elevation;
    } cases[] = {
        {{0.0f, 1.0f, 0.0f}, 12, 0},  {{1.0f, 0.0f, 0.0f}, 3, 0},     {{0.0f, -1.0f, 0.0f}, 6, 0},
        {{-1.0f, 0.0f, 0.0f}, 9, 0},  {{0.5f, 0.866f, 0.0f}, 1, 0},   {{-0.02f, 1.0f, 0.0f}, 12, 0},
        {{0.0f, 1.0f, 1.0f}, 12, 45}, {{0.0f, -1.0f, -0.2f}, 6, -11}, {{0.0f, 0.0f, 1.0f}, 3, 90},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(COCKPIT::TurretClockHour(c.direction), c.hour) << c.direction[0] << " " << c.direction[1];
        EXPECT_EQ(COCKPIT::TurretElevation(c.direction), c.elevation) << c.direction[2];
    }
}

class TurretText : public ::testing::Test {
protected:
    void SetUp() override {
        // Notes whether the text table was there before this case, so TearDown frees only a table
        // loaded here. It comes before the assertion because TearDown runs even when SetUp fails.
        loaded_ = GAME::GameTextTable() != nullptr;
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        GAME::LoadGameTexts();
    }
    void TearDown() override {
        if (!loaded_)
            GAME::FreeGameTexts();
        GAME::RFILE_SYSTEM::UnmountAll();
    }
    bool loaded_ = false;
};

// The turret view names the turret, its number and guns (its rounds with
// limited ammunition) and, below, where its gun points, right of the
// middle in red; a gun one degree up carries a "+".
TEST_F(TurretText, TheTurretViewShowsTheTurretAndWhereItsGunPoints) {
    RECORDING_SCREEN_MANAGER screen;
    SIGHT_STATE s;
    s.turret = true;
    s.viewMode = 5;
    s.turretText.name = "Tail";
    s.turretText.number = 2;
    s.turretText.guns = 2;
    // The gun points right and slightly up: hour 3, and 0.02 over 1 is 1.15 degrees, which reads
    // as 1 with a "+".
    s.turretText.direction[0] = 1.0f, s.turretText.direction[1] = 0.0f, s.turretText.direction[2] = 0.02f;
    COCKPIT::DrawSights(screen, s);
    const std::string first = GAME::FillGameText(1435, {"Tail", 2, 2}).c_str();
    const std::string second = GAME::FillGameText(1467, {3, "+", 1}).c_str();
    ASSERT_NE(screen.FindText(first), nullptr) << first;
    ASSERT_NE(screen.FindText(second), nullptr) << second;
    // The first text stands below four lines of the info font, each with one pixel of spacing,
    // plus 2 pixels.
    const int y = 4 * (screen.GetFontHeight(s.infoFont) + 1) + 2;
    EXPECT_EQ(screen.FindText(first)->y, y);
    // The text is right-aligned: it ends 100 pixels before the right edge of the 800 pixel wide
    // screen, so its start depends on its width.
    EXPECT_EQ(screen.FindText(first)->x, 800 - screen.GetTextWidth(1, first.c_str()) - 100);
    EXPECT_EQ(screen.FindText(first)->colour, 12);
    EXPECT_GT(screen.FindText(second)->y, y);

    screen.Clear();
    s.turretText.ammunitionLimited = true;
    s.turretText.rounds = 350;
    // 0.5 down over 1 along is -26.6 degrees, rounded to -27. The number brings its own minus, so
    // the sign argument is empty.
    s.turretText.direction[2] = -0.5f;
    COCKPIT::DrawSights(screen, s);
    EXPECT_NE(screen.FindText(GAME::FillGameText(1466, {"Tail", 2, 2, 350}).c_str()), nullptr);
    EXPECT_NE(screen.FindText(GAME::FillGameText(1467, {3, "", -27}).c_str()), nullptr) << "no sign below";
}

TEST(Radar, AutoRangeAndItsLabel) {
    // Range 1 still takes in 330, and 331 already needs range 2.
    EXPECT_EQ(COCKPIT::RadarRangeFor(330.0f), 1);
    EXPECT_EQ(COCKPIT::RadarRangeFor(331.0f), 2);
    EXPECT_EQ(COCKPIT::RadarRangeFor(1940.0f), 5);
    EXPECT_EQ(COCKPIT::RadarRangeFor(2000.0f), 6);
    RECORDING_SCREEN_MANAGER screen;
    COCKPIT::FULL_SCREEN_RADAR radar;
    COCKPIT::RADAR_VIEW view;
    view.autoRange = true;
    view.units.push_back({0.0f, 700.0f, 1, 12, true});
    // This unit is nearer, and by its 200 alone the range would be 1. The unit of kind 1 at 700
    // decides instead and gives range 2.
    view.units.push_back({0.0f, 200.0f, 3, 12, true});
    radar.Draw(screen, view);
    EXPECT_EQ(radar.Range(), 2) << "kind 1 before kind 3";
    EXPECT_EQ(screen.FindText("6"), nullptr) << "range 6 is never labelled";
    screen.Clear();
    // The range chosen in the first draw is kept by the radar, and the label is looked for after
    // this second draw.
    radar.Draw(screen, view);
    EXPECT_NE(screen.FindText("2"), nullptr);
}

TEST(Radar, TheScaleStaysPositiveOnWideScreensAndUnitsTurnWithThePlane) {
    // The scale is world units per pixel and shrinks as the screen widens. Distances are divided
    // by it, so it must not reach 0 even at a width of 8000.
    EXPECT_GT(COCKPIT::FULL_SCREEN_RADAR::Scale(1, 8000), 0.0f);
    EXPECT_FLOAT_EQ(COCKPIT::FULL_SCREEN_RADAR::Scale(6, 640), 48.0f);
    RECORDING_SCREEN_MANAGER screen;
    COCKPIT::FULL_SCREEN_RADAR radar;
    radar.SetRange(1);
    COCKPIT::RADAR_VIEW view;
    view.width = 640, view.height = 480;
    // Flying east, straight up (row 1 vertical): row 2 turns the radar.
    view.forwardX = 0.0f, view.forwardY = 0.0f;
    view.upX = 1.0f, view.upY = 0.0f;
    // The forward row has no horizontal part here, so the heading comes from the up row, which
    // points east. A unit 200 to the east is therefore ahead and drawn straight above the centre.
    view.units.push_back({200.0f, 0.0f, 2, 10, false});
    radar.Draw(screen, view);
    ASSERT_EQ(screen.CountShapes('p'), 1);
    for (const auto& shape : screen.shapes)
        if (shape.kind == 'p') {
            // The radar's centre lies 50 pixels in from the right and bottom edges at width 640.
            // The inset grows with the width, to 62 at 800.
            EXPECT_EQ(shape.x, 640 - 50);
            EXPECT_EQ(shape.y, 480 - 50 - 25) << "ahead: 200 / 8 up from the centre";
        }
}

TEST(Radar, AirfieldsAreCirclesClippedToTheSquareWithinReach) {
    RECORDING_SCREEN_MANAGER screen;
    COCKPIT::FULL_SCREEN_RADAR radar;
    COCKPIT::RADAR_VIEW view;
    view.airfields = {{0.0f, 1000.0f, 500.0f, 45},    // ahead
                      {1000.0f, 0.0f, 0.0f, 46},      // no radius
                      {0.0f, 20000.0f, 500.0f, 47}};  // beyond reach
    radar.Draw(screen, view);
    // Circles are picked out because the radar's other shapes are recorded in the same list.
    std::vector<RECORDING_SCREEN_MANAGER::SHAPE> circles;
    for (const auto& shape : screen.shapes)
        if (shape.kind == 'c')
            circles.push_back(shape);
    ASSERT_EQ(circles.size(), 1u);
    const float scale = COCKPIT::FULL_SCREEN_RADAR::Scale(6, 800);  // 800 / 125 x 6
    EXPECT_EQ(circles[0].x, 800 - 62);
    EXPECT_EQ(circles[0].y, 600 - 62 - static_cast<int>(1000.0f / scale)) << "ahead is up";
    EXPECT_EQ(circles[0].x2, static_cast<int>(500.0f / scale)) << "the radius in radar pixels";
    EXPECT_EQ(circles[0].colour, 45);
    // The plane turned to the east: the airfield ahead of the world's north is now on the left.
    screen.Clear();
    view.forwardX = 1.0f, view.forwardY = 0.0f;
    radar.Draw(screen, view);
    for (const auto& shape : screen.shapes) {
        if (shape.kind == 'c') {
            EXPECT_LT(shape.x, 800 - 62);
        }
    }
}

}  // namespace
