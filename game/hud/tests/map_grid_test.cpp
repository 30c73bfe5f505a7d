/*
 * Checks the conversions between world positions and grid texts such as 10,AB, and the drawing of
 * the grid on the big dialog map. The conversions depend on the size of the fake world that is
 * current, and reported errors are collected in its events. The drawing tests set up a world and a
 * map, draw, then read back the calls the fake screen recorded.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/base/fatal_error.h"
#include "hud/map_coords.h"
#include "hud/map_grid.h"
#include "hud/map_view.h"
#include "hud/tests/map_test_support.h"
#include "platform/display/message_box.h"
#include "testing/fatal_throws.h"

namespace {

using MapGridTest = MAP_TEST::MAP_FIXTURE;

using TESTING::FATAL_RAISED;
using TESTING::FATAL_THROWS;

TEST_F(MapGridTest, PositionsReadAsRowAndColumn) {
    // A cell is 2048 units and rows count down from the north edge: y -131071 is 262143 / 2048 =
    // 127 whole cells down, hence row 128. Column 128 is 4 * 26 + 24, hence DX.
    EXPECT_STREQ(MapCoordToText({-131072, 131072, 0}), " 1, A");
    EXPECT_STREQ(MapCoordToText({131071, -131071, 0}), "128,DX");
    EXPECT_STREQ(MapCoordToText({0, -131072, 0}), " 1,BM");  // the south edge wraps to row 1
    // Row and column both count from 1 and lie seven bits apart, so the first cell is 129, not 0.
    EXPECT_EQ(MapCellIndex({-131072, 131072, 0}), (1 << 7) + 1);
    EXPECT_STREQ(MapColumnLetters(26), " Z");
    EXPECT_STREQ(MapColumnLetters(27), "AA");
    EXPECT_STREQ(MapColumnLetters(52), "AZ");
    EXPECT_STREQ(MapColumnLetters(53), "BA");
    EXPECT_STREQ(MapRowNumber(7), " 7");
}

TEST_F(MapGridTest, AnUnassignedWorldSizeIsFatal) {
    // Has to live while the calls below run, since it turns the fatal error into the exception
    // they expect.
    FATAL_THROWS fatal;
    world.constants.worldSize2 = 0;
    EXPECT_THROW(MapCoordToText({0, 0, 0}), FATAL_RAISED);
    EXPECT_THROW(MapCellIndex({0, 0, 0}), FATAL_RAISED);
}

TEST_F(MapGridTest, TextsGiveTheCellCentre) {
    // AB is column 28, so 27 whole cells lie west of it: x = 55296 - 131072 + 1024 = -74752. Lower
    // case reads like upper case.
    const VECTOR3 centre = TextToMapCoord("10,ab", true);
    EXPECT_FLOAT_EQ(centre.x, 27 * 2048.0f - 131072 + 1024);
    EXPECT_FLOAT_EQ(centre.y, 131072 - 10 * 2048.0f + 1024);
    EXPECT_FLOAT_EQ(centre.z, 0.0f);
    const VECTOR3 spaced = TextToMapCoord("10, AB", true);
    EXPECT_FLOAT_EQ(spaced.x, centre.x);
    EXPECT_FLOAT_EQ(TextToMapCoord("3,B ", true).x, 2048.0f - 131072 + 1024);
    EXPECT_STREQ(MapCoordToText(centre), "10,AB");
    EXPECT_TRUE(world.events.empty());
}

TEST_F(MapGridTest, MalformedTextsAreReported) {
    struct CASE {
        const char* text;
        std::string event;
    };
    const std::string longText(300, '1');
    const CASE cases[] = {
        {"AB,10", "12:Incorrect format of coordinates (AB,10) (need like that: '10,AB')"},
        {"1000,A", "12:Incorrect format of coordinates (1000,A) (need like that: '10,AB')"},
        {"10AB", "12:There is no ',' in coordinates (10AB)"},
        {"10,A.", "12:Incorrect format of coordinates (10,A.) (need like that: '10,AB')"},
        {"10,ABCDEFGHIJKLM",
         "12:Incorrect format of coordinates (10,ABCDEFGHIJKLM) (need like that: '10,AB')"},
    };
    for (const CASE& c : cases) {
        world.events.clear();
        const VECTOR3 result = TextToMapCoord(c.text, true);
        // z tells the outcome: -1 marks a rejected text, 0 an accepted one.
        EXPECT_FLOAT_EQ(result.z, -1.0f) << c.text;
        EXPECT_EQ(world.events, std::vector<std::string>{c.event}) << c.text;
    }
    world.events.clear();
    // With false as the second argument the text is still rejected, but no event is written.
    EXPECT_FLOAT_EQ(TextToMapCoord((longText + ",AB").c_str(), false).z, -1.0f);
    EXPECT_TRUE(world.events.empty());
}

TEST_F(MapGridTest, CoordinatesAreFoundInsideSentences) {
    VECTOR3 found;
    ASSERT_TRUE(FindMapCoordInText("Meet over the bridge at 10,AB.", found));
    EXPECT_FLOAT_EQ(found.x, 27 * 2048.0f - 131072 + 1024);
    EXPECT_FLOAT_EQ(found.y, 131072 - 10 * 2048.0f + 1024);
    ASSERT_TRUE(FindMapCoordInText(" 7,C ", found));
    EXPECT_FLOAT_EQ(found.y, 131072 - 7 * 2048.0f + 1024);
    EXPECT_FLOAT_EQ(found.x, 2 * 2048.0f - 131072 + 1024);
    ASSERT_TRUE(FindMapCoordInText("at 107,AB", found));
    EXPECT_FLOAT_EQ(found.y, 131072 - 7 * 2048.0f + 1024);
    EXPECT_FALSE(FindMapCoordInText("1,A", found));
    EXPECT_FALSE(FindMapCoordInText("hello, World", found));
}

TEST_F(MapGridTest, TheWholeDialogMapDrawsEveryLineAndLabel) {
    // The size is a power of two: 2^13 = 8192 units at 2048 per cell. On 512 pixels a cell takes
    // 128, so the lines fall at 0, 128, 256 and 384.
    world.constants.worldSize2 = 13;  // 4 x 4 cells
    MAPI::MAP map(0, 0);
    map.SetScreenRect(0, 0, 512, 512);
    MAPI::DRAW_MAP_GRID_BIG_DLG grid(20, 15, 1);
    grid.DrawGrid(1, map);
    EXPECT_EQ(grid.dirty, 0);
    EXPECT_EQ(world.screen.Starting("VLine").size(), 4u);  // the right edge line lies outside
    EXPECT_EQ(world.screen.Starting("HLine").size(), 4u);
    const auto texts = world.screen.Starting("Text");
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(texts[0], "Text(2,15,58,1, A)");
    EXPECT_EQ(world.screen.GetScreenInfo().width, 800);  // the target returns to the screen
}

TEST_F(MapGridTest, OwnerTableOutlinesCellsInTheCampColour) {
    world.constants.worldSize2 = 12;  // 2 x 2 cells
    struct OWNED : MAP_TEST::FAKE_WORLD {
        std::vector<std::uint8_t> table{0, 3, 0, 0};
        const std::vector<std::uint8_t>* GridOwnerTable() override { return &table; }
    } owned;
    // This is a separate world with its own constants and screen, so the size is set again and the
    // calls are read from owned.screen.
    owned.constants.worldSize2 = 12;
    MAPI::MAP_WORLD::SetCurrent(&owned);
    MAPI::MAP map(0, 0);
    MAPI::DRAW_MAP_GRID_BIG_DLG grid(20, 15, 1);
    grid.DrawGrid(1, map);
    bool campColour = false;
    for (const std::string& call : owned.screen.calls)
        campColour = campColour || call.find(",36)") != std::string::npos;
    EXPECT_TRUE(campColour);
    // owned dies at the end of this test, so the fixture's world must be current again before
    // that.
    MAPI::MAP_WORLD::SetCurrent(&world);
}

TEST_F(MapGridTest, NarrowColumnsSwitchToTheSmallFont) {
    MAPI::MAP map(0, 0);  // 128 columns on a 512 texture: 4 pixels each
    MAPI::DRAW_MAP_GRID_BIG_DLG grid(20, 15, 1);
    grid.Draw(map);  // the whole region: a line every 16 cells
    EXPECT_EQ(grid.Step(), 16);
    ASSERT_FALSE(world.screen.Starting("Text").empty());
    // rfind at position 0 is a prefix test on the font, 2 or 10. With a line every 16 cells a
    // label has 64 pixels, with one at every cell just 4.
    EXPECT_EQ(world.screen.Starting("Text")[0].rfind("Text(2,", 0), 0u);
    world.screen.calls.clear();
    MAPI::DRAW_MAP_GRID_BIG_DLG everyCell(20, 15, 1);
    everyCell.DrawGrid(1, map);
    const auto texts = world.screen.Starting("Text");
    ASSERT_FALSE(texts.empty());
    for (const std::string& text : texts) EXPECT_EQ(text.rfind("Text(10,", 0), 0u) << text;
}

}  // namespace
