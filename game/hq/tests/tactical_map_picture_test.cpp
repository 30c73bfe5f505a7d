// The tactical map control alone on the GL device: terrain 1 of the game
// data drawn through the program's map world at the whole-map level, then
// walked through (the zoom-in button twice, a drag, the wheel back out by
// one) and drawn again.

#include <gtest/gtest.h>

#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "hq/maps/map_zoom.h"
#include "hq/maps/tactical_map.h"
#include "hud/hosts/program_map_world.h"
#include "hud/map_view.h"
#include "prefs/game_config.h"
#include "testing/fresh_process.h"
#include "ui/testing/screen_fixture.h"
#include "world/terrain_world/world_files.h"
#include "world/terrain_world/world_tables.h"

namespace {

// The renderer's frames stop reaching the read-back once a screen test of the
// same process has ended: each runs alone.
OXLIN_FRESH_PROCESS("TacticalMapPicture.*");

// The control and its zoom buttons on a plain screen, placed in code.
class MAP_ONLY_SCREEN : public UI::DIALOG, public HQ::TACTICAL_MAP_OWNER {
public:
    MAP_ONLY_SCREEN() : DIALOG(UI::RECT{0, 0, 799, 599}), map(HQ::MAP_SCREEN_KIND::kArena, *this) {
        colour = 0xFF303030u;
        map.SetRect(UI::RECT{144, 44, 655, 555});
        zoom.plus.SetRect(UI::RECT{680, 44, 720, 84});
        zoom.minus.SetRect(UI::RECT{680, 94, 720, 134});
        for (UI::BUTTON_TEXTURED* button : {&zoom.plus, &zoom.minus}) button->colour = 0xFFC0C0C0u;
        map.CreateView();
        zoom.UpdateZoomButtons();
    }
    void BeforeDraw(int flag) override {
        DIALOG::BeforeDraw(flag);
        if (visible)
            map.DrawWorldLayer();
    }
    int OnWheelUpPost(int, int) override { return zoom.OnWheel(*this, true); }
    int OnWheelDownPost(int, int) override { return zoom.OnWheel(*this, false); }

    HQ::TACTICAL_MAP map;
    HQ::MAP_ZOOM zoom;
};

class TacticalMapPicture : public UI_TESTING::SCREEN_FIXTURE {
protected:
    void SetUp() override {
        SCREEN_FIXTURE::SetUp();
        if (IsSkipped())
            return;
        UsePictureGoldens(OXLIN_HQ_GOLDENS, OXLIN_HQ_GOLDEN_FAILURES, false);
        ApplySideColours();
        TERRAIN_WORLD::LoadTerrainDescriptions();
        TERRAIN_WORLD::LoadWorld(1, 1);
        MAPI::ResetMapState();
        MAPI::MAP_WORLD::SetCurrent(&world_);
    }
    void TearDown() override {
        SCREEN_FIXTURE::TearDown();
        MAPI::MAP_WORLD::SetCurrent(nullptr);
        MAPI::ResetMapState();
        TERRAIN_WORLD::UnloadWorld();
    }

    HUD::PROGRAM_MAP_WORLD world_;
};

TEST_F(TacticalMapPicture, TerrainOneAtTheWholeMapThenZoomedAndDragged) {
    ASSERT_TRUE(TERRAIN_WORLD::WorldLoaded());
    auto& screen = *new MAP_ONLY_SCREEN();
    EXPECT_EQ(MAPI::MapState().scale, 36004);  // terrain 1: four steps, the whole map
    EXPECT_TRUE(FrameMatchesGolden("tactical-map-whole"));
    const MAPI::MAP& view = *screen.map.View();
    const float wholeX0 = view.x0;
    ASSERT_TRUE(
        Walk("0 move 700 64\n1 press 0\n2 release 0\n3 press 0\n4 release 0\n"
             "5 move 400 300\n6 press 0\n7 move 360 280\n8 move 320 260\n9 release 0\n"));
    EXPECT_EQ(MAPI::MapState().scale, 36002);
    EXPECT_GT(view.x0, wholeX0);  // dragged left: the view moved east
    EXPECT_EQ(view.manualView, 1);
    EXPECT_EQ(screen.map.HandFlag(), 0);
    host->Key(254, 1);
    host->Key(254, 0);
    DrawFrame();
    EXPECT_EQ(MAPI::MapState().scale, 36003);
    EXPECT_NE(screen.zoom.plus.enabled, 0);
    EXPECT_NE(screen.zoom.minus.enabled, 0);
    EXPECT_TRUE(FrameMatchesGolden("tactical-map-walked"));
}

}  // namespace
