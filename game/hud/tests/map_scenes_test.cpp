/*
 * Checks the zones that the scene drawers lay over towns and airfields: which are made, how large
 * they are, which one the pointer hits and when they ask for state and production. Draw builds a
 * drawer's zones and registers the drawer in the map's hoveredScenes; the map then passes the
 * pointer and state answers on to that drawer, so Draw has to come first. The fake clock and the
 * recorded requests show when an answer counts as old.
 */
#include <gtest/gtest.h>

#include "hud/map_scenes.h"
#include "hud/map_view.h"
#include "hud/map_zones.h"
#include "map_test_support.h"

namespace {

class MapScenesTest : public MAP_TEST::MAP_FIXTURE {
protected:
    MapScenesTest() {
        world.playerCamp = 1;
        AddScene(1, 1, {-20000, 20000, 0});
        AddScene(2, 2, {20000, -20000, 0});
        map_.SetScreenRect(0, 0, 512, 512);
    }
    void AddScene(int number, int camp, VECTOR3 position) {
        MAPI::MAP_SCENE scene;
        scene.number = number;
        scene.camp = camp;
        scene.position = position;
        scene.typeRadius = 3000.0f;
        scene.typeKind = 5;
        scene.supplyRadius = 6000.0f;
        scene.hasProduction = true;
        scene.name = "Town " + std::to_string(number);
        world.scenes.push_back(scene);
    }
    int SceneZones(const MAPI::DRAW_SCENES& drawer) const {
        // Airfield zones sit in the same list; the scene pointer tells the two sorts apart.
        int count = 0;
        for (const auto& zone : drawer.Zones()) count += zone->scene != nullptr;
        return count;
    }

    MAPI::MAP map_{0, 0};
};

TEST_F(MapScenesTest, SceneDetailDecidesWhichScenesGetZones) {
    const struct {
        int detail;
        int zones;
    } cases[] = {{3, 2}, {2, 1}, {1, 1}, {0, 0}};
    for (const auto& c : cases) {
        world.rules.sceneDetail = c.detail;
        MAPI::DRAW_SCENES_BIG_DLG drawer;
        drawer.Draw(map_);
        EXPECT_EQ(SceneZones(drawer), c.zones) << c.detail;
        EXPECT_EQ(map_.hoveredScenes, &drawer);
        // The drawer dies at the end of this round while the map would still point to it; clearing
        // also makes the next round prove that Draw sets the pointer.
        map_.hoveredScenes = nullptr;
    }
    world.rules.sceneDetail = 2;
    MAPI::DRAW_SCENES_BIG_DLG drawer;
    drawer.Draw(map_);
    // Detail 2 leaves the hostile scene, camp 2 against the player's camp 1.
    EXPECT_EQ(drawer.Zones().front()->scene->camp, 2);
}

TEST_F(MapScenesTest, AirfieldRectangles) {
    MAPI::MAP_AIRFIELD carrier;
    carrier.camp = 1;
    carrier.kind = 4;
    // The runway corners give the carrier its size, at 512 units per pixel; the land field sets no
    // runway, so its size comes from sizeClass.
    carrier.hasRunway = true;
    carrier.runway[0] = {0, 0, 0};
    carrier.runway[1] = {1024, -4096, 0};  // 2 pixels wide, 8 high on the whole map
    MAPI::MAP_AIRFIELD land;
    land.camp = 1;
    land.sizeClass = 10;
    land.position = {-60000, 0, 0};
    world.airfields = {carrier, land};
    MAPI::MapState().scale = 24000;
    MAPI::MapState().smallMapMatrix = MATRIX4::Identity;
    MAPI::MapState().smallMapMatrix.m[0][0] = MAPI::MapState().smallMapMatrix.m[1][1] = 1.0f / 131072.0f;
    MAPI::DRAW_SCENES_SMALL drawer;
    drawer.Draw(map_);
    ASSERT_GE(drawer.Zones().size(), 2u);
    const MAPI::MAP_ZONE& carrierZone = *drawer.Zones()[0];  // the second round lands in front
    ASSERT_NE(carrierZone.airfield, nullptr);
    EXPECT_EQ(carrierZone.airfield->kind, 4);
    EXPECT_EQ(carrierZone.width, 16);  // 2 + 8 raised to 12, squared to the 16 of the height
    EXPECT_EQ(carrierZone.height, 16);
    const MAPI::MAP_ZONE& landZone = *drawer.Zones()[1];
    EXPECT_EQ(landZone.width, 24);  // 30 capped
    EXPECT_EQ(world.screen.Starting("Frame").size(), 1u);
    EXPECT_EQ(world.screen.Starting("Dashed").size(), 0u + world.screen.Starting("Dashed(").size());
}

TEST_F(MapScenesTest, ShiftLetsTheTownWinOverItsAirfield) {
    MAPI::MAP_AIRFIELD airfield;
    airfield.camp = 1;
    airfield.position = world.scenes[0].position;
    world.airfields = {airfield};
    MAPI::DRAW_SCENES_BIG_DLG drawer;
    drawer.Draw(map_);
    const MAPI::MAP_ZONE& zone = *drawer.Zones()[0];
    ASSERT_NE(zone.airfield, nullptr);
    // One pixel inside the airfield's zone, where the town's zone lies too because both share a
    // position.
    const int x = zone.left + 1, y = zone.top + 1;
    map_.SetZoomPoint(x, y, 0, 0);
    ASSERT_NE(drawer.Hovered(), nullptr);
    EXPECT_NE(drawer.Hovered()->airfield, nullptr);
    world.shift = true;
    // The same point is set again after the key changes, because this call works out the hovered
    // zone.
    map_.SetZoomPoint(x, y, 0, 0);
    EXPECT_NE(drawer.Hovered()->scene, nullptr);
    map_.SetZoomPoint(0, 0, 0, 0);
    EXPECT_EQ(drawer.Hovered(), nullptr);
}

TEST_F(MapScenesTest, SmallMapZonesAskAtOnceBigOnesWhenHovered) {
    world.session = true;
    world.rules.type = 1;
    MAPI::MapState().scale = 24000;
    MAPI::MapState().smallMapMatrix.m[0][0] = MAPI::MapState().smallMapMatrix.m[1][1] = 1.0f / 131072.0f;
    MAPI::DRAW_SCENES_SMALL small;
    small.Draw(map_);
    EXPECT_EQ(world.stateRequests, (std::vector<int>{1, 2}));
    EXPECT_EQ(world.productionRequests, (std::vector<int>{1, 2}));
    world.stateRequests.clear();
    MAPI::DRAW_SCENES_BIG_DLG big;
    big.Draw(map_);
    EXPECT_TRUE(world.stateRequests.empty());
}

TEST_F(MapScenesTest, StateAnswersReachOnlyZonesOfTheView) {
    world.session = true;
    MAPI::DRAW_SCENES_BIG_DLG drawer;
    drawer.Draw(map_);
    // Pairs of scene number and state; no zone has number 99, so that answer has nowhere to go.
    const MAPI::OBJECT_STATE states[] = {{2, 55}, {99, 7}};
    map_.OnObjectStates(2, states);
    EXPECT_EQ(drawer.FindSceneZone(2)->state, 55);
    EXPECT_TRUE(drawer.FindSceneZone(2)->RequestState());  // fresh for 60 s
    // At exactly 60000 ms the answer counts as old: false comes back and a request goes out, and
    // another call while that one is open sends nothing more.
    MAP_TEST::ClockNow() += 60000;
    EXPECT_FALSE(drawer.FindSceneZone(2)->RequestState());
    EXPECT_EQ(world.stateRequests, (std::vector<int>{2}));
    EXPECT_FALSE(drawer.FindSceneZone(2)->RequestState());  // asked once only
    EXPECT_EQ(world.stateRequests.size(), 1u);
    map_.hoveredScenes = nullptr;
    map_.OnObjectStates(2, states);  // no drawer: nothing
}

TEST_F(MapScenesTest, OfflineProductionIsRecomputedEveryTenSeconds) {
    // Counts how often a summary is computed. Slot 0 gives 50 * 100 / 200 = 25 percent; the zero
    // capacity in slot 1 has to give 0 percent and not a division by zero.
    struct PRODUCING : MAP_TEST::FAKE_WORLD {
        int summaries = 0;
        bool FillProductionSummary(int, MAPI::PRODUCTION_SUMMARY& out) override {
            ++summaries;
            out.produced[0] = 50;
            out.capacity[0] = 200;
            out.capacity[1] = 0;
            return true;
        }
    } producing;
    producing.scenes = world.scenes;
    MAPI::MAP_WORLD::SetCurrent(&producing);
    MAPI::MAP_ZONE zone(&producing.scenes[0], 0, 0, 10, 10, false, 0, 0, 0, nullptr);
    EXPECT_TRUE(zone.RequestProduction());
    EXPECT_EQ(zone.percentages[0], 25);
    EXPECT_EQ(zone.percentages[1], 0);
    // 9999 ms still uses the stored result; the one added below makes 10000 and forces a second
    // summary.
    MAP_TEST::ClockNow() += 9999;
    EXPECT_TRUE(zone.RequestProduction());
    EXPECT_EQ(producing.summaries, 1);
    MAP_TEST::ClockNow() += 1;
    EXPECT_TRUE(zone.RequestProduction());
    EXPECT_EQ(producing.summaries, 2);
    // producing is a local, so the fixture's world has to be current again before it goes.
    MAPI::MAP_WORLD::SetCurrent(&world);
}

TEST_F(MapScenesTest, TheInfoPanelShowsTheHoveredScene) {
    MAPI::DRAW_SCENES_BIG_DLG drawer;
    drawer.Draw(map_);
    const MAPI::MAP_ZONE& zone = *drawer.FindSceneZone(1);
    map_.SetZoomPoint(zone.left + 2, zone.top + 2, 0, 0);
    // Drops the calls made by Draw, so the texts below are the panel's alone.
    world.screen.calls.clear();
    drawer.DrawInfoPanel(map_);
    const auto texts = world.screen.Starting("Text");
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Text(2,1,514,170,1)");
    EXPECT_EQ(texts[1], "Text(2,1,514,182,Town 1)");
    // x -20000 is 111072 / 2048 = 54 whole cells from the west edge, so column 55, which is 2 * 26
    // + 3 = BC; the same sum for y from the north edge gives row 55.
    EXPECT_EQ(texts[2], "Text(2,15,514,194,55,BC)");
    EXPECT_EQ(world.screen.Starting("CircleClipped").size(), 1u);
}

TEST_F(MapScenesTest, RangesFollowTheSwitchesAndDiscovery) {
    MAPI::MAP_RANGE site;
    site.source = MAPI::MAP_RANGE::SITE;
    site.camp = 2;
    site.range = 10000.0f;
    MAPI::MAP_RANGE inactive = site;
    inactive.camp = 1;
    inactive.active = false;
    world.ranges = {site, inactive};
    MAPI::DRAW_SCENES_BIG_DLG drawer;
    drawer.Draw(map_);
    const auto rings = world.screen.Starting("Dashed");
    ASSERT_EQ(rings.size(), 1u);  // the hostile site is not discovered
    // 10000 units at 512 per pixel are 19.5, cut to 19, around the map's centre. The ring belongs
    // to the player's own inactive site.
    EXPECT_EQ(rings[0], "Dashed(256,256,19,5,5,7)");
    world.screen.calls.clear();
    world.rules.singleColour = 1;
    drawer.Draw(map_);
    EXPECT_TRUE(world.screen.Starting("Dashed").empty());
}

}  // namespace
