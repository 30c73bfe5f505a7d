// The two map screens on the GL device over terrain 1 of the game data,
// drawn through the program's map world and the program's HQ world at the
// whole-map level, then walked through by pointer: the zoom buttons, the
// wheel, a drag, the camp (arena) or airfield (HQ) box, the camp-name and
// colour boxes and DEFAULT_COLORS.

#include <gtest/gtest.h>

#include <string>

#include "base/testing/scoped_interface.h"
#include "defs/game_def.h"
#include "defs/tests/game_def_test_support.h"
#include "dialogs/dialog_stack.h"
#include "hq/frames/hq_globals.h"
#include "hq/frames/hq_world.h"
#include "hq/maps/map_hq_dialog.h"
#include "hq/maps/map_mn_dialog.h"
#include "hud/hosts/program_map_world.h"
#include "hud/map_view.h"
#include "mission/testing/fake_pilot_records.h"
#include "prefs/game_config.h"
#include "testing/fresh_process.h"
#include "ui/missions/dynamic_missions.h"
#include "ui/screen_session.h"
#include "ui/testing/screen_fixture.h"
#include "world/grids/radar_grid.h"
#include "world/terrain_world/world_files.h"
#include "world/terrain_world/world_rules.h"
#include "world/terrain_world/world_tables.h"

namespace {

// Each runs alone, as the other screen pictures do.
OXLIN_FRESH_PROCESS("MapScreenPictures.*");

// Screen fixture that runs both dialogs against a loaded terrain rather than a fake one. SetUp
// pins what could alter a picture between runs, namely colours, local time, camp and definition,
// and TearDown puts the shared state back, because these settings live outside the fixture.
class MapScreenPictures : public UI_TESTING::SCREEN_FIXTURE {
protected:
    void SetUp() override {
        SCREEN_FIXTURE::SetUp();
        // A skip raised inside the base SetUp only returns from that function, so it has to be
        // tested here before the world is loaded.
        if (IsSkipped())
            return;
        UsePictureGoldens(OXLIN_HQ_GOLDENS, OXLIN_HQ_GOLDEN_FAILURES);
        UI::ResetHqGlobals();
        // The tests recolour camps through the screens, which writes to the shared configuration,
        // so the six values are kept for TearDown to copy back.
        std::copy(std::begin(GameConfig().sideColours), std::end(GameConfig().sideColours), savedColours_);
        ApplySideColours();
        // The local time is held at 600 minutes, which is 10:00, so that a clock on the screen
        // draws the same in each run.
        SetLocalTimeMinutesSource([] { return 10 * 60; });
        pilot.side = 0;
        pilots.currentPilot = [this] { return &pilot; };
        SetCurrentGameDef(GAME_DEF_TESTING::ReadLines(
            {"[Main]", "Camps = 01-3", "Terrain = 1", "[PlanesAvailable]", "US = P-51D"}));
        TERRAIN_WORLD::LoadTerrainDescriptions();
        // With a definition the world files its ground radars: the map shows
        // their rings, and the grid its cells in the owning camps' colours.
        TERRAIN_WORLD::WorldRules().hasGameDefinition = true;
        TERRAIN_WORLD::LoadWorld(1, 1);
        MAPI::ResetMapState();
        MAPI::MAP_WORLD::SetCurrent(&world_);
    }
    void TearDown() override {
        SCREEN_FIXTURE::TearDown();
        // The current map world points at a member of this fixture, so the pointer is cleared
        // before that member is destroyed.
        MAPI::MAP_WORLD::SetCurrent(nullptr);
        MAPI::ResetMapState();
        TERRAIN_WORLD::UnloadWorld();
        TERRAIN_WORLD::WorldRules().hasGameDefinition = false;
        SetLocalTimeMinutesSource(nullptr);
        std::copy(std::begin(savedColours_), std::end(savedColours_), GameConfig().sideColours);
        ApplySideColours();
        UI::DestroyDynamicMissions();
        SetCurrentGameDef(nullptr);
        UI::ResetHqGlobals();
        UI::ResetScreenSession();
    }
    // Gives the control's midpoint as "x y" in screen coordinates, ready to follow a "move" in a
    // Walk script. Halves are dropped: edges 10 and 21 give 15.
    static std::string Centre(const UI::CONTROL& control) {
        const UI::RECT r = control.ScreenRect();
        return std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2);
    }
    // A click on the control, then (a combo box open) on its list's row.
    ::testing::AssertionResult Choose(const UI::COMBO_BOX& box, int row) {
        const auto clicked = Walk("0 move " + Centre(box) + "\n1 press 0\n2 release 0\n");
        // A failed click is reported as it is. A box without a list also ends here, with the
        // result of the click alone.
        if (!clicked || box.list == nullptr)
            return clicked;
        // The row's rectangle is relative to the list, while the pointer moves in screen
        // coordinates, so it is converted before its centre is taken.
        const UI::RECT r = box.list->ClientToScreen(box.list->GetRowRect(row));
        const std::string at =
            std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2);
        return Walk("0 move " + at + "\n1 press 0\n2 release 0\n");
    }
    ::testing::AssertionResult ZoomAndDrag(const UI::CONTROL& plus, const UI::CONTROL& map) {
        // Clicks the plus button twice, then presses at the map's centre and drags 30 left and 20
        // up before releasing. Callers rely on exactly two zoom steps.
        const UI::RECT r = map.ScreenRect();
        const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
        return Walk("0 move " + Centre(plus) + "\n1 press 0\n2 release 0\n3 press 0\n4 release 0\n5 move " +
                    std::to_string(x) + " " + std::to_string(y) + "\n6 press 0\n7 move " +
                    std::to_string(x - 30) + " " + std::to_string(y - 20) + "\n8 release 0\n");
    }
    // The wheel reaches the host as key 254, pressed and released. The frame drawn afterwards lets
    // the screen act on it before the caller reads the scale.
    void WheelOut() {
        host->Key(254, 1);
        host->Key(254, 0);
        DrawFrame();
    }

    HUD::PROGRAM_MAP_WORLD world_;
    GAME_DEF_TESTING::DEFINITION_WORLD definitions;
    PILOT_CHOICE pilot;
    GAME_TESTING::FAKE_PILOT_RECORDS pilots;
    GAME_TESTING::SCOPED_INTERFACE<PILOT_RECORDS> pilotScope{pilots};
    std::int32_t savedColours_[6] = {};
};

TEST_F(MapScreenPictures, TheArenaMapOnTerrainOne) {
    ASSERT_TRUE(TERRAIN_WORLD::WorldLoaded());
    ASSERT_FALSE(world_.Ranges().empty()) << "the hangar's radar";
    ASSERT_NE(world_.GridOwnerTable(), nullptr);
    // The hangar's ring lies beyond the whole map; a GB ship's off the coast shows.
    ASSERT_NE(CurrentRadarGrid(), nullptr);
    CurrentRadarGrid()->GetRadar(-3300.0f, 1500.0f, 1, 1800.0f, -1, VEX_RADAR::kShip);
    auto& screen = *new UI::MAP_MN_DIALOG(1, 1);
    EXPECT_EQ(screen.enabled, 1) << "offline nothing is asked";
    EXPECT_TRUE(FrameMatchesGolden("arena-map-whole"));
    // A smaller scale value means closer in: the two plus clicks take it to whole - 2, and one
    // wheel step outwards brings it back to whole - 1.
    const int whole = MAPI::MapState().scale;
    ASSERT_TRUE(ZoomAndDrag(screen.zoom.plus, screen.map));
    EXPECT_EQ(MAPI::MapState().scale, whole - 2);
    EXPECT_EQ(screen.map.View()->manualView, 1);
    WheelOut();
    EXPECT_EQ(MAPI::MapState().scale, whole - 1);
    // The definition's camps are 0, 1 and 3, so row 1 of the box is camp 1.
    ASSERT_TRUE(Choose(screen.selectCamp, 1));
    EXPECT_EQ(pilot.side, 1);
    EXPECT_EQ(screen.flyButton.enabled, 1);
    // The name is chosen first because the colour box acts on the camp picked there: row 3 is camp
    // 3, which then receives colour 2.
    ASSERT_TRUE(Choose(screen.colours.names, 3));
    ASSERT_TRUE(Choose(screen.colours.colours, 2));
    EXPECT_EQ(ActiveSideColours()[3], 2);
    // The restore button's state is brought up to date while drawing, so a frame must pass before
    // it is read.
    DrawFrame();
    EXPECT_EQ(screen.colours.restore.enabled, 1);
    EXPECT_TRUE(FrameMatchesGolden("arena-map-walked"));
    // The last move takes the pointer off the button after the click. Camp 3 then has its default
    // colour 13 again.
    ASSERT_TRUE(Walk("0 move " + Centre(screen.colours.restore) + "\n1 press 0\n2 release 0\n3 move 5 5\n"));
    EXPECT_EQ(ActiveSideColours()[3], 13);
}

TEST_F(MapScreenPictures, TheHqMapOnTerrainOne) {
    ASSERT_TRUE(TERRAIN_WORLD::WorldLoaded());
    auto& screen = *new UI::MAP_HQ_DIALOG(1);
    ASSERT_GT(screen.airfields.list->Count(), 0) << "camp 0's airfields of terrain 1";
    EXPECT_NE(UI::SelectedAirfieldId(), -1);
    EXPECT_EQ(MAPI::MapState().blinkAirfield, -1) << "published on the frame";
    EXPECT_TRUE(FrameMatchesGolden("hq-map-whole"));
    EXPECT_EQ(MAPI::MapState().blinkAirfield, UI::SelectedAirfieldId());
    ASSERT_TRUE(ZoomAndDrag(screen.zoom.plus, screen.map));
    WheelOut();
    // Takes the last row, so the choice is not simply the first line again when the camp has more
    // than one airfield. The row's userValue carries the airfield id that the selection must
    // match.
    const int last = screen.airfields.list->Count() - 1;
    ASSERT_TRUE(Choose(screen.airfields, last));
    EXPECT_EQ(UI::SelectedAirfieldId(), static_cast<int>(screen.airfields.list->elements[last].userValue));
    ASSERT_TRUE(Choose(screen.colours.names, 0));
    ASSERT_TRUE(Choose(screen.colours.colours, 4));
    EXPECT_EQ(ActiveSideColours()[0], 4);
    DrawFrame();
    EXPECT_TRUE(FrameMatchesGolden("hq-map-walked"));
}

}  // namespace
