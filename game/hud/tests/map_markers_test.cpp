/*
 * Checks how packed contact words and object marks become map markers, and what of them reaches
 * the screen. The static helpers build the packed input, the fill functions decode it into lists
 * shared through MAPI, and the small map's drawers filter what they show by radar cover, height,
 * camp and preference. The last tests blink an airfield by the fake clock. Results are read from
 * the fake screen's recorded calls, so a test that draws again clears them first.
 */
#include <gtest/gtest.h>

#include "hud/map_markers.h"
#include "hud/map_view.h"
#include "map_test_support.h"

namespace {

class MapMarkersTest : public MAP_TEST::MAP_FIXTURE {
protected:
    MapMarkersTest() {
        // 2^18 = 262144 units, so the world runs from -131072 to 131072; the 1 / 131072 in the
        // matrices below maps that onto -1 to 1.
        world.constants.worldSize2 = 18;
        world.playerCamp = 1;
    }
    // A contact word: offsets in units of 64, height in units of 16.
    static std::uint32_t Contact(int dx, int dy, int height, int cross, int camp) {
        // From the low bit up: height 8 bits, dy 10, dx 10, cross 1, camp 3. The masks keep the
        // two's complement of negative offsets, so -3 becomes 0x3FD, and an offset has to stay
        // within -512 to 511. Camp is not masked; above 7 its high bits are lost.
        return static_cast<std::uint32_t>(height & 0xFF) | (static_cast<std::uint32_t>(dy & 0x3FF) << 8) |
               (static_cast<std::uint32_t>(dx & 0x3FF) << 18) | (static_cast<std::uint32_t>(cross) << 28) |
               (static_cast<std::uint32_t>(camp) << 29);
    }
    static MAPI::OBJECT_MARK Mark(int x32, int y32, int camp, int number, int height16) {
        // Bit 0 is the ninth bit of the height, then come camp in 3 bits and y and x in 14 each,
        // in units of 32. The height's low byte travels in the third member: 300 splits into 1 and
        // 44. A camp above 7 would run into y.
        const std::uint32_t word = (static_cast<std::uint32_t>(height16 >> 8) & 1u) |
                                   (static_cast<std::uint32_t>(camp) << 1) |
                                   (static_cast<std::uint32_t>(y32 & 0x3FFF) << 4) |
                                   (static_cast<std::uint32_t>(x32 & 0x3FFF) << 18);
        return {word, number, height16 & 0xFF};
    }
};

TEST_F(MapMarkersTest, ContactWordsDecode) {
    MAPI::MAP_MARKER marker;
    world.ground = 7.0f;
    // The offsets -3 * 64 = -192 and 5 * 64 = 320 are added to the origin; the height 10 * 16 =
    // 160 does not include the ground's 7.
    marker.SetFromContact(Contact(-3, 5, 10, 1, 6), 1000.0f, 2000.0f);
    EXPECT_FLOAT_EQ(marker.worldX, 1000.0f - 192.0f);
    EXPECT_FLOAT_EQ(marker.worldY, 2000.0f + 320.0f);
    EXPECT_FLOAT_EQ(marker.worldZ, 160.0f);
    EXPECT_EQ(marker.shape, 1);
    EXPECT_EQ(marker.camp, 6);
    EXPECT_EQ(marker.halfSize, 2);
    EXPECT_FLOAT_EQ(marker.ground, 7.0f);
    EXPECT_EQ(marker.number, -1);
}

TEST_F(MapMarkersTest, ObjectMarksDecodeAndUnknownNumbersAreSquares) {
    // Maps an object's number to its kind: 1 gives a cross, 5 a square. 77 has no entry and stands
    // for the unknown case.
    world.objectKinds = {{9, 1}, {10, 5}};
    const MAPI::OBJECT_MARK marks[] = {Mark(-100, 200, 3, 9, 300), Mark(0, 0, 2, 10, 0),
                                       Mark(0, 0, 2, 77, 0)};
    MAPI::FillObjectMarks(3, marks, -1);
    const auto& markers = MAPI::ObjectMarkers();
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_FLOAT_EQ(markers[0].worldX, -3200.0f);
    EXPECT_FLOAT_EQ(markers[0].worldY, 6400.0f);
    EXPECT_FLOAT_EQ(markers[0].worldZ, 4800.0f);
    EXPECT_EQ(markers[0].camp, 3);
    EXPECT_EQ(markers[0].shape, 1);
    EXPECT_EQ(markers[1].shape, 0);
    EXPECT_EQ(markers[1].kind, 5);
    // Refilled over a cross: an unknown number still gives a square.
    const MAPI::OBJECT_MARK again[] = {Mark(0, 0, 2, 9, 0), Mark(0, 0, 2, 9, 0), Mark(0, 0, 2, 77, 0)};
    MAPI::FillObjectMarks(3, again, -1);
    MAPI::FillObjectMarks(3, marks, -1);
    EXPECT_EQ(markers[2].shape, 0);
    EXPECT_EQ(markers[2].kind, -1);
}

TEST_F(MapMarkersTest, CrossesCloseToTheGroundAreHiddenSquaresShown) {
    world.rules.aboveTerrainLevel = 50.0f;
    world.ground = 100.0f;
    world.AddRadar(1, 0.0f, 0.0f, 10000.0f);
    MAPI::MAP map(1, 0);
    map.SetScreenRect(0, 0, 400, 400);
    MAPI::MapState().scale = 36001;
    // Heights step by 16: 130 / 16 + 1 = 9 gives 144, under the limit of ground 100 + 50, while
    // 160 / 16 = 10 gives 160, above it.
    const std::uint32_t words[] = {Contact(0, 0, 130 / 16 + 1, 1, 2), Contact(0, 0, 130 / 16 + 1, 0, 2),
                                   Contact(0, 0, 160 / 16, 1, 2)};
    MAPI::FillContacts(3, words, 0.0f, 0.0f);
    const auto& contacts = MAPI::ContactMarkers();
    EXPECT_FALSE(MAPI::PassesHeightFilter(contacts[0]));  // 144 < 150
    EXPECT_TRUE(MAPI::PassesHeightFilter(contacts[1]));
    EXPECT_TRUE(MAPI::PassesHeightFilter(contacts[2]));  // 160
    MAPI::MapState().scale = 24000;
    MAPI::MapState().smallMapMatrix = MATRIX4::Identity;
    MAPI::MapState().smallMapMatrix.m[0][0] = MAPI::MapState().smallMapMatrix.m[1][1] = 1.0f / 131072.0f;
    // Runs one kind of drawer alone, so that rectangles and lines from other layers do not enter
    // the counts.
    for (auto& drawer : map.Drawers())
        if (drawer->PassKey() == 0 && dynamic_cast<MAPI::DRAW_OBJECTS_TO_MAP_SCREEN_SMALL*>(drawer.get()))
            drawer->Draw(map);
    EXPECT_EQ(world.screen.Starting("FillRect").size(), 1u);
    EXPECT_EQ(world.screen.Starting("HLine").size(), 1u);  // only the high cross
}

TEST_F(MapMarkersTest, ContactsOutsideFriendlyRadarsAreNotDrawn) {
    world.AddRadar(1, 0.0f, 0.0f, 1000.0f);
    world.AddRadar(2, 5000.0f, 0.0f, 10000.0f);  // a hostile radar sees it, ours does not
    EXPECT_TRUE(MAPI::IsCoveredByRadar(500.0f, 0.0f));
    EXPECT_FALSE(MAPI::IsCoveredByRadar(5000.0f, 0.0f));
    // The point is still 4500 from the hostile radar, within its 10000, but that cover does not
    // count for the player's camp.
    world.radarCells[0][0].active = false;
    EXPECT_FALSE(MAPI::IsCoveredByRadar(500.0f, 0.0f));
}

TEST_F(MapMarkersTest, TheSmallMapDrawsOnlyCoveredContactsAndFilteredObjects) {
    world.AddRadar(1, 1000.0f, 1000.0f, 3000.0f);
    world.objects = {MAP_TEST::FAKE_OBJECT(1, {0, 0, 0}), MAP_TEST::FAKE_OBJECT(2, {100, 100, 0})};
    world.rules.map = 1;  // friendly objects only
    MAPI::MAP map(1, 0);
    map.SetScreenRect(0, 0, 400, 400);
    MAPI::MapState().smallMapMatrix.m[0][0] = MAPI::MapState().smallMapMatrix.m[1][1] = 1.0f / 131072.0f;
    // The offsets add to the origin 1000, 1000: the second contact stands at x 7400, 6400 from the
    // radar's centre against a range of 3000.
    const std::uint32_t words[] = {Contact(0, 0, 20, 0, 1), Contact(100, 0, 20, 0, 1)};  // at 0 and 6400
    MAPI::FillContacts(2, words, 1000.0f, 1000.0f);
    map.DrawLayer(0);
    EXPECT_EQ(world.screen.Starting("Pixel").size(), 1u);     // the hostile object is filtered
    EXPECT_EQ(world.screen.Starting("FillRect").size(), 1u);  // the far contact is outside the radar
    world.screen.calls.clear();
    world.preferences.contacts = false;
    map.DrawLayer(0);
    EXPECT_TRUE(world.screen.Starting("FillRect").empty());
}

TEST_F(MapMarkersTest, TheOwnPlanesMarkIsNeverDrawnTheXIs) {
    world.AddRadar(1, 0.0f, 0.0f, 100000.0f);
    MAP_TEST::FAKE_OBJECT own(1, {0.0f, 0.0f, 500.0f});
    world.own = &own;
    world.objectKinds = {{4, 0}};
    MAPI::MAP map(1, 0);
    map.SetScreenRect(0, 0, 400, 400);
    MAPI::MapState().scale = 36005;
    const MAPI::OBJECT_MARK marks[] = {Mark(0, 0, 1, 4, 100), Mark(100, 100, 2, 5, 100)};
    // The last argument is the index of the own plane's mark, here marks[0]; the -1 in the other
    // tests names none.
    MAPI::FillObjectMarks(2, marks, 0);
    map.DrawLayer(0);
    EXPECT_EQ(world.screen.Starting("FillRect").size(), 1u);  // the other mark
    EXPECT_EQ(world.screen.Starting("HLine").size(), 0u);     // not the own cross
    const auto lines = world.screen.Starting("Line(");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Line(195,195,205,205,1)");
}

TEST_F(MapMarkersTest, ColouringFollowsTheGameDefinition) {
    world.rules.friendsColored = 0;
    world.rules.enemiesColored = 1;
    MAPI::MAP_MARKER friendMark, enemyMark;
    friendMark.camp = 1, enemyMark.camp = 2;
    friendMark.Draw();
    enemyMark.Draw();
    EXPECT_EQ(world.screen.calls[0], "FillRect(-3,-3,5,5,15)");
    EXPECT_EQ(world.screen.calls[1], "FillRect(-3,-3,5,5,2)");
}

TEST_F(MapMarkersTest, TheSelectedAirfieldBlinksEvery200Ms) {
    world.scenes.push_back({});
    world.scenes[0].typeRadius = 4100.0f;
    MAPI::MAP_AIRFIELD airfield;
    airfield.number = 12;
    airfield.scene = 0;
    airfield.corners[0] = {-1000, 1000, 0};
    airfield.corners[1] = {1000, 1000, 0};
    airfield.corners[2] = {1000, -1000, 0};
    airfield.corners[3] = {-1000, -1000, 0};
    world.airfields.push_back(airfield);
    MAPI::MAP dialog(0, 0);
    dialog.SetScreenRect(0, 0, 512, 512);
    MAPI::MapState().blinkAirfield = 12;
    MAPI::MapState().blinkColour = 4;
    MAPI::DRAW_BLINK_AIRFIELD_DLG blink;
    // now / 200 is 10 for the first two steps, 11 for the next two and 12 for the last; the even
    // ones show the mark.
    const struct {
        std::uint32_t now;
        bool shown;
    } steps[] = {{2000, true}, {2199, true}, {2200, false}, {2399, false}, {2400, true}};
    for (const auto& step : steps) {
        world.screen.calls.clear();
        MAP_TEST::ClockNow() = step.now;
        blink.Draw(dialog);
        EXPECT_EQ(!world.screen.calls.empty(), step.shown) << step.now;
    }
    MAP_TEST::ClockNow() = 2000;
    world.screen.calls.clear();
    blink.Draw(dialog);
    ASSERT_EQ(world.screen.calls.size(), 5u);
    // 4100 units at 512 per pixel are just over 8 pixels; the closing 4 is the blinkColour set
    // above.
    EXPECT_EQ(world.screen.calls[0], "Circle(256,256,9,4)");  // 8 pixels made odd
}

TEST_F(MapMarkersTest, ABlinkingAirfieldAcrossTheEdgeShowsNothing) {
    MAPI::MAP_AIRFIELD airfield;
    airfield.number = 3;
    // One corner beyond the west edge at -131072 is enough to drop the whole mark.
    airfield.corners[0] = {-140000, 1000, 0};
    world.airfields.push_back(airfield);
    MAPI::MAP dialog(0, 0);
    dialog.SetScreenRect(0, 0, 512, 512);
    MAPI::MapState().blinkAirfield = 3;
    // Time 0 falls in a shown phase, so the empty screen comes from the corner and not from the
    // blinking.
    MAP_TEST::ClockNow() = 0;
    MAPI::DRAW_BLINK_AIRFIELD_DLG blink;
    blink.Draw(dialog);
    EXPECT_TRUE(world.screen.calls.empty());
}

}  // namespace
