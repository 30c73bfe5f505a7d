/*
 * Checks the map view's arithmetic and shared state: texture size, zoom levels, scale steps,
 * dragging, update requests and redraw marks. Tests build a MAPI::MAP on the fake world, set its
 * fields or the global MapState directly, call an operation and read the fields back. The scale
 * has two meanings: up to 36000 it is the height for the small map, and 36000 + n is zoom level n
 * of the big map.
 */
#include <gtest/gtest.h>

#include "hud/map_markers.h"
#include "hud/map_view.h"
#include "map_test_support.h"

namespace {

using MAP_TEST::MAP_FIXTURE;

using MapViewTest = MAP_FIXTURE;

// The expected sizes are the largest power of two within the shorter side: 480 gives 256, 600
// gives 512, and a rectangle of 300 x 500 gives 256 both ways.
TEST_F(MapViewTest, TextureSizeFollowsTheScreenAndTheRectangle) {
    world.screen.GetScreenInfo().height = 480;
    MAPI::MAP inFlight(1, 0);
    EXPECT_EQ(inFlight.textureWidth, 256);
    EXPECT_EQ(inFlight.textureHeight, 256);

    world.screen.GetScreenInfo().height = 600;
    MAPI::MAP dialog(0, 0);
    EXPECT_EQ(dialog.textureWidth, 512);
    dialog.SetScreenRect(10, 20, 300, 500);
    EXPECT_EQ(dialog.textureWidth, 256);
    EXPECT_EQ(dialog.textureHeight, 256);
}

TEST_F(MapViewTest, ZoomLevelsOfAQuarterMillionWorld) {
    {
        MAPI::MAP inFlight(1, 0);
        EXPECT_EQ(MAPI::MapState().zoomLevels, 5);
        EXPECT_EQ(MAPI::MapState().scale, 24000);
    }
    MAPI::MAP dialog(0, 0);
    EXPECT_EQ(MAPI::MapState().zoomLevels, 8);
    // A dialog map opens on the whole region, 36000 plus its 8 levels, where the in-flight one
    // starts on the small map.
    EXPECT_EQ(MAPI::MapState().scale, 36008);
}

TEST_F(MapViewTest, ScaleStepsOfTheMapKeys) {
    struct CASE {
        int scale;
        bool in;
        int expected;
    };
    // Steps are 3000 up to 12000 and 6000 above it, so 12000 goes in to 9000 but out to 18000.
    // Steps that would overshoot are cut: 4000 stops at 3000, 33000 at 36000.
    const CASE cases[] = {
        {36000, true, 30000},  {18000, true, 12000},  {12000, true, 9000},   {3000, true, 3000},
        {4000, true, 3000},    {36002, true, 36001},  {3000, false, 6000},   {12000, false, 18000},
        {33000, false, 36000}, {36000, false, 36001}, {36004, false, 36004},
    };
    // No map is built here, so the level count is set by hand; it makes 36004 the upper end.
    MAPI::MapState().zoomLevels = 4;
    for (const CASE& c : cases) {
        MAPI::MapState().scale = c.scale;
        c.in ? MAPI::ScaleSmaller() : MAPI::ScaleLarger();
        EXPECT_EQ(MAPI::MapState().scale, c.expected) << c.scale << c.in;
    }
}

TEST_F(MapViewTest, SmallWorldsHaveAtLeastOneLevel) {
    // Has to be set before the map is built, since the constructor works out the level count.
    world.constants.worldSize2 = 15;
    MAPI::MAP inFlight(1, 0);
    EXPECT_EQ(MAPI::MapState().zoomLevels, 1);
}

TEST_F(MapViewTest, DraggingStopsPerAxisAtTheMapEdge) {
    MAPI::MAP map(1, 0);
    map.SetScreenRect(0, 0, 100, 100);
    MAPI::MapState().scale = 36001;
    map.x0 = 0.95f, map.x1 = 1.15f;  // a step right would pass the right edge
    map.y0 = 0.4f, map.y1 = 0.6f;
    map.SetZoomPoint(50, 50, 1, 1);
    ASSERT_EQ(map.zoomMode, 1);
    // Half the rectangle is half of the view's 0.2, a shift of 0.1 per axis: y0 goes from 0.4 to
    // 0.5, while x0 would reach 1.05 and stays put.
    map.SetZoomPoint(0, 0, 1, 0);  // drag up-left: the view moves right and down
    EXPECT_FLOAT_EQ(map.x0, 0.95f);
    EXPECT_NEAR(map.y0, 0.5f, 1e-5f);
    EXPECT_EQ(map.manualView, 1);
    EXPECT_EQ(map.zoomX, 0);
}

TEST_F(MapViewTest, TheWholeRegionIsNotDragged) {
    MAPI::MAP map(1, 0);
    map.SetScreenRect(0, 0, 100, 100);
    MAPI::MapState().scale = 36000 + MAPI::MapState().zoomLevels;
    map.SetZoomPoint(50, 50, 1, 1);
    EXPECT_EQ(map.zoomMode, 0);
    map.zoomMode = 1;  // even when left on, a move does not pan
    map.SetZoomPoint(10, 10, 1, 0);
    EXPECT_FLOAT_EQ(map.x0, 0.0f);
    EXPECT_EQ(map.manualView, 0);
}

TEST_F(MapViewTest, ZoomModeReachesTheCursorAndOffClearsThePoint) {
    MAPI::MAP map(1, 0);
    MAPI::MapState().scale = 36002;
    map.SetZoomPoint(30, 40, 1, 1);
    // The repeated call changes no mode, so the cursor hears of it once.
    map.SetZoomPoint(30, 40, 1, 1);
    map.SetZoomPoint(30, 40, 0, 1);
    EXPECT_EQ(world.cursorModes, (std::vector<int>{1, 0}));
    EXPECT_EQ(map.zoomX, -1);
    EXPECT_EQ(map.zoomY, -1);
}

TEST_F(MapViewTest, DestroyingADialogMapRestoresTheHighlightToggle) {
    MAPI::MapState().highlightAirfields = 0;
    {
        MAPI::MAP dialog(0, 0);
        EXPECT_EQ(MAPI::MapState().highlightAirfields, 1);
    }
    EXPECT_EQ(MAPI::MapState().highlightAirfields, 0);
    EXPECT_TRUE(MAPI::MapState().views.empty());
}

TEST_F(MapViewTest, MapUpdateRequestGoesOutAtMostOnceIn30Seconds) {
    world.session = true;
    world.rules.type = 1;
    MAPI::MAP map(0, 0);
    map.DrawLayer(0);
    map.DrawLayer(0);
    ASSERT_EQ(world.sent.size(), 1u);
    EXPECT_EQ(world.sent[0], std::vector<std::uint8_t>{26});
    // The first request went out at clock 1000, so the next is still held back at 30999 and goes
    // at 31000.
    MAP_TEST::ClockNow() += 29999;
    map.DrawLayer(0);
    EXPECT_EQ(world.sent.size(), 1u);
    MAP_TEST::ClockNow() += 1;
    map.DrawLayer(0);
    EXPECT_EQ(world.sent.size(), 2u);
    // This direct request goes out although no time has passed since the last one.
    MAPI::RequestMapUpdate(1);
    EXPECT_EQ(world.sent.size(), 3u);
}

TEST_F(MapViewTest, NoMapUpdateOutsideAMatchGame) {
    world.session = true;
    world.rules.type = 0;
    MAPI::MAP map(0, 0);
    map.DrawLayer(0);
    EXPECT_TRUE(world.sent.empty());
}

TEST_F(MapViewTest, WorldToScreenAndInvalidate) {
    MAPI::MAP map(0, 0);
    map.SetScreenRect(100, 50, 200, 200);
    int x = 0, y = 0;
    // The world's origin is the centre of the rectangle: 100 + 200 / 2 and 50 + 200 / 2.
    EXPECT_EQ(map.WorldToScreen({0, 0, 0}, x, y), 1.0f);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 150);
    EXPECT_EQ(map.WorldToScreen({131072, 0, 0}, x, y), 0.0f);  // the right edge is outside
    map.manualView = 1;
    // Cleared by hand, so that the marks found below must come from Invalidate.
    for (auto& drawer : map.Drawers()) drawer->dirty = 0;
    map.Invalidate(1);
    EXPECT_EQ(map.manualView, 0);
    for (auto& drawer : map.Drawers()) EXPECT_EQ(drawer->dirty, 1);
}

TEST_F(MapViewTest, ScaleCommandsStepAndClamp) {
    MAPI::MAP map(1, 0);  // 24000, 5 levels
    MAPI::ScaleSmaller();
    EXPECT_EQ(MAPI::MapState().scale, 18000);
    MAPI::ScaleSmaller();
    EXPECT_EQ(MAPI::MapState().scale, 12000);
    MAPI::ScaleSmaller();
    EXPECT_EQ(MAPI::MapState().scale, 9000);
    MAPI::ScaleToClosest();
    MAPI::ScaleSmaller();
    EXPECT_EQ(MAPI::MapState().scale, 3000);
    MAPI::ScaleLarger();
    EXPECT_EQ(MAPI::MapState().scale, 6000);
    MAPI::MapState().scale = 36000;
    MAPI::ScaleLarger();
    EXPECT_EQ(MAPI::MapState().scale, 36001);
    MAPI::ScaleToWhole();
    EXPECT_EQ(MAPI::MapState().scale, 36005);
    MAPI::ScaleLarger();
    EXPECT_EQ(MAPI::MapState().scale, 36005);
    MAPI::ScaleSmaller();
    EXPECT_EQ(MAPI::MapState().scale, 36004);
}

TEST_F(MapViewTest, ResetAllMapsLeavesZoomModeOnTheSmallMap) {
    MAPI::MAP map(1, 0);
    MAPI::MapState().scale = 36002;
    map.SetZoomPoint(5, 5, 1, 1);
    // Written straight into the shared state, so it is ResetAllMaps that has to end the zoom mode
    // begun at 36002.
    MAPI::MapState().scale = 24000;
    MAPI::ResetAllMaps(0);
    EXPECT_EQ(map.zoomMode, 0);
}

TEST_F(MapViewTest, FilmMapsDrawFilmObjects) {
    MAPI::MAP film(1, 1);
    bool filmDrawer = false;
    // Searched by type, so the test doesn't depend on the number or order of the drawers.
    for (auto& drawer : film.Drawers())
        filmDrawer =
            filmDrawer || dynamic_cast<MAPI::DRAW_FILM_OBJECTS_TO_MAP_SCREEN_SMALL*>(drawer.get()) != nullptr;
    EXPECT_TRUE(filmDrawer);
}

}  // namespace
