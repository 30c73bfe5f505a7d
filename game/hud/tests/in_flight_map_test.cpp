#include "hud/hosts/in_flight_map.h"

#include <gtest/gtest.h>

#include "hud/map_markers.h"
#include "hud/map_scenes.h"
#include "hud/map_view.h"
#include "hud/map_zones.h"
#include "hud/tests/system_cursor.h"
#include "map_test_support.h"
#include "screen2d/managers/vex_screen_manager.h"
#include "world/terrain_world/world_rules.h"

namespace {

// The in-flight map over the fake world with a system cursor the test moves
// (screen pixels of an 800 x 600 picture at the window's corner).
class InFlightMapTest : public MAP_TEST::MAP_FIXTURE {
protected:
    InFlightMapTest() {
        savedLayout_ = ScreenLayout();
        ScreenLayout().width = 800;
        ScreenLayout().height = 600;
    }
    ~InFlightMapTest() override {
        HUD::CloseInFlightMap();
        ScreenLayout() = savedLayout_;
        TERRAIN_WORLD::WorldRules() = {};
    }

    HUD_TEST::SYSTEM_CURSOR cursor;
    int& cursorX = cursor.x;
    int& cursorY = cursor.y;

private:
    SCREEN_LAYOUT savedLayout_;
};

TEST_F(InFlightMapTest, OpeningMakesTheMissionsViewAndClosingEndsIt) {
    const std::uint32_t contact = 0;
    MAPI::FillContacts(1, &contact, 0.0f, 0.0f);
    MAPI::MapState().scale = 36003;
    HUD::OpenInFlightMap();
    MAPI::MAP* map = HUD::InFlightMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->IsInFlight());
    EXPECT_FALSE(map->IsFilm());
    // The screen's height as a centred square; the small map again.
    EXPECT_EQ(map->width, 600);
    EXPECT_EQ(map->height, 600);
    EXPECT_EQ(map->left, 100);
    EXPECT_EQ(map->top, 0);
    EXPECT_EQ(MAPI::MapState().scale, 24000);
    EXPECT_TRUE(MAPI::ContactMarkers().empty());
    EXPECT_EQ(TERRAIN_WORLD::WorldRules().screenMode, 2);
    ASSERT_EQ(MAPI::MapState().views.size(), 1u);
    // Open twice: still the one view.
    HUD::OpenInFlightMap();
    EXPECT_EQ(HUD::InFlightMap(), map);

    map->SetZoomMode(1);
    HUD::CloseInFlightMap();
    EXPECT_EQ(HUD::InFlightMap(), nullptr);
    EXPECT_TRUE(MAPI::MapState().views.empty());
    EXPECT_EQ(TERRAIN_WORLD::WorldRules().screenMode, 1);
    ASSERT_FALSE(world.cursorModes.empty());
    EXPECT_EQ(world.cursorModes.back(), 0);
    // Closed again, or never open: nothing happens.
    HUD::CloseInFlightMap();
    HUD::MoveInFlightMapZoomPoint(true, true);
    HUD::DrawInFlightMap();
    EXPECT_EQ(HUD::HoveredMapAirfield(), -1);
}

TEST_F(InFlightMapTest, TheFilmsViewIsTheSameMapOverItsObjects) {
    const std::unique_ptr<MAPI::MAP> film = HUD::MakeInFlightMapView(1);
    EXPECT_TRUE(film->IsFilm());
    EXPECT_EQ(film->width, 600);
    EXPECT_EQ(HUD::InFlightMap(), nullptr);
}

TEST_F(InFlightMapTest, TheCursorDragsAZoomedBigMap) {
    HUD::OpenInFlightMap();
    MAPI::MAP& map = *HUD::InFlightMap();
    MAPI::MapState().scale = MAPI::kSmallMapLimit + 1;
    map.x0 = 0.4f, map.x1 = 0.6f, map.y0 = 0.4f, map.y1 = 0.6f;
    cursorX = 400, cursorY = 300;
    HUD::MoveInFlightMapZoomPoint(true, true);
    EXPECT_EQ(map.zoomMode, 1);
    EXPECT_EQ(map.zoomX, 400);
    // 60 pixels left of a 600-pixel view 0.2 wide: the view moves 0.02 right.
    cursorX = 340;
    HUD::MoveInFlightMapZoomPoint(true, false);
    EXPECT_NEAR(map.x0, 0.42f, 1e-5f);
    EXPECT_EQ(map.manualView, 1);
    HUD::MoveInFlightMapZoomPoint(false, true);
    EXPECT_EQ(map.zoomMode, 0);
}

TEST_F(InFlightMapTest, TheHoveredZoneGivesItsAirfield) {
    MAPI::MAP_SCENE town;
    town.number = 7;
    town.camp = 1;
    town.position = {-40000, 40000, 0};
    town.typeRadius = 3000.0f;
    town.typeKind = 5;
    MAPI::MAP_SCENE village = town;
    village.number = 8;
    village.position = {40000, -40000, 0};
    world.scenes = {town, village};
    MAPI::MAP_AIRFIELD field;  // in the town, away from its centre
    field.number = 12;
    field.camp = 1;
    field.scene = 0;
    field.position = {-60000, 60000, 0};
    MAPI::MAP_AIRFIELD alone = field;  // a field of no scene
    alone.number = 13;
    alone.scene = -1;
    alone.position = {60000, 60000, 0};
    world.airfields = {field, alone};
    HUD::OpenInFlightMap();
    MAPI::MAP& map = *HUD::InFlightMap();
    MAPI::MapState().scale = MAPI::kSmallMapLimit + MAPI::MapState().zoomLevels;
    map.ViewWholeRegion();
    MAPI::DRAW_SCENES_BIG drawer;
    drawer.Draw(map);
    ASSERT_EQ(map.hoveredScenes, &drawer);
    const auto centreOf = [&](const VECTOR3& point, int& x, int& y) { map.WorldToScreen(point, x, y); };
    struct CASE {
        VECTOR3 at;
        int airfield;
    } cases[] = {
        {field.position, 12},    // the airfield's own zone
        {town.position, 12},     // the town's first airfield
        {alone.position, 13},    // a field of no scene
        {village.position, -1},  // a scene without an airfield
        {{0, 0, 0}, -1},         // no zone
    };
    for (const CASE& c : cases) {
        centreOf(c.at, cursorX, cursorY);
        HUD::MoveInFlightMapZoomPoint(false, false);
        EXPECT_EQ(HUD::HoveredMapAirfield(), c.airfield) << c.at.x << "," << c.at.y;
    }
}

}  // namespace
