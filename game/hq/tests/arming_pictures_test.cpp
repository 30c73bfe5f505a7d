// The plane-arming page as the player sees it, drawn headless on OpenGL and
// compared with its goldens: the data's fighter and its bomber, walked
// through by the input script (plane box, every loadout box, the fuel and
// convergence sliders, the three spinners, the unit check box, FLY); and
// the fighter with the data's own model drawn in the 3D view.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/testing/scoped_interface.h"
#include "defs/game_def.h"
#include "dialogs/controls/combo_box.h"
#include "dialogs/dialog_stack.h"
#include "flight/data/realism_option_sets.h"
#include "hq/arming/plane_hq_dialog.h"
#include "hq/frames/hq_globals.h"
#include "hq/tests/hq_fixture.h"
#include "mission/records/pilot_file.h"
#include "mission/testing/fake_pilot_records.h"
#include "planes/core/plane_type_list.h"
#include "planes/crew/wreck_ring.h"
#include "planes/testing/fake_plane_scene.h"
#include "planes/testing/fake_plane_world.h"
#include "planes/tests/plane_fixture.h"
#include "prefs/game_config.h"
#include "testing/fresh_process.h"
#include "ui/missions/dynamic_missions.h"
#include "ui/screen_session.h"
#include "ui/testing/screen_fixture.h"
#include "world/objects/object_models.h"

namespace {

OXLIN_FRESH_PROCESS("ArmingPictures.*");
OXLIN_FRESH_PROCESS("ArmingModelPictures.*");

// Points the program's current type table, models, world and pilot records at members of the
// fixture, so a page made by a test works on data the test can read back. TearDown has to take
// those pointers away again before the members are destroyed.
class ArmingPictures : public UI_TESTING::SCREEN_FIXTURE {
protected:
    // Indexes into the types' table; the plane box takes the same numbers as its rows.
    static constexpr int kFighter = 0, kBomber = 1;

    void SetUp() override {
        SCREEN_FIXTURE::SetUp();
        // A skip in the base SetUp returns from that function alone, so it has to be asked for
        // here. TearDown still runs after a skip and therefore must cope with a set-up that
        // stopped at this point.
        if (IsSkipped())
            return;
        UsePictureGoldens(OXLIN_HQ_GOLDENS, OXLIN_HQ_GOLDEN_FAILURES);
        table.LoadPlanesList();
        PLANES_TESTING::LoadStoreTables(table);
        PLANES::PLANE_TYPE_TABLE::SetCurrent(&table);
        OBJECT_MODELS::SetCurrent(&models);
        // Made before the loop below, which writes the camp masks into it.
        SetCurrentGameDef(std::make_unique<GAME_DEF>());
        // ByIndex gives null past the last type, which ends the loop; the mask 1 offers the type
        // to camp 0.
        for (int type = 0; table.ByIndex(type) != nullptr; ++type)
            CurrentGameDef()->planes[type].campMask = 1;
        UI::ResetHqGlobals();
        // The data's types offered, and the fixture world's airfields to fly from.
        hqWorld.types.clear();
        for (int type = 0; table.ByIndex(type) != nullptr; ++type)
            hqWorld.types.push_back({type, table.ByIndex(type)->record.typeId,
                                     table.ByIndex(type)->record.displayName, 0x100, 1, 1, 0.0f});
        UI::SetHqWorld(&hqWorld);
        // Both sources hand out the same member, so what the page writes to the pilot shows up
        // directly in the test's pilot.
        pilots.currentPilot = [this] { return &pilot; };
        pilots.currentPilotFile = [this] { return &pilot; };
        GameConfig().metric = 1;
    }
    void TearDown() override {
        SCREEN_FIXTURE::TearDown();
        UI::DestroyDynamicMissions();
        UI::SetHqWorld(nullptr);
        PLANES::WreckRing().ClearWreckRing();
        // The table is a member and outlives this call, so its game tables are released while it
        // is still the current one.
        table.ReleaseGameTables();
        PLANES::PLANE_TYPE_TABLE::SetCurrent(nullptr);
        OBJECT_MODELS::SetCurrent(nullptr);
        SetCurrentGameDef(nullptr);
        UI::ResetHqGlobals();
        UI::ResetScreenSession();
        GameConfig().metric = 0;
    }
    // The cast is unchecked: valid only while the arming page is the top dialog, so not after FLY
    // has closed it.
    UI::PLANE_HQ_DIALOG& Page() { return *static_cast<UI::PLANE_HQ_DIALOG*>(UI::TopDialog()); }
    // The page opened on the type, its plane built by the view's two idle calls.
    void OpenOn(int type) {
        // The type is set before the page is made, so that the page opens on it. The pointer from
        // new is not kept, since Page() finds the dialog on the stack.
        pilot.planes[0] = type;
        new UI::PLANE_HQ_DIALOG(1);
        Page().model.OnIdle(-1, -1);
        Page().model.OnIdle(-1, -1);
    }
    ::testing::AssertionResult ClickOn(const UI::RECT& r) {
        // The middle of the rectangle in whole pixels: left 100, right 140, top 20 and bottom 40
        // give "120 30".
        const std::string at =
            std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2);
        return Walk("0 move " + at + "\n1 press 0\n2 release 0\n3 move " + at + "\n");
    }
    ::testing::AssertionResult ClickOn(const UI::CONTROL& control) { return ClickOn(control.ScreenRect()); }
    // The box opened by a click and its row chosen by another.
    ::testing::AssertionResult Choose(UI::COMBO_BOX& box, int row) {
        // A failed first click is returned as it is, with the walk's own message; the message
        // below is for a click that went through but left the box closed.
        if (::testing::AssertionResult opened = ClickOn(box); !opened)
            return opened;
        if (box.list == nullptr || !box.IsOpen())
            return ::testing::AssertionFailure() << box.name.c_str() << " did not open";
        // The row's rectangle is in the list's own coordinates, while the input script moves over
        // the screen.
        return ClickOn(box.list->ClientToScreen(box.list->GetRowRect(row)));
    }
    // A click at a share of the control's width along its middle.
    ::testing::AssertionResult ClickAlong(const UI::CONTROL& control, double share) {
        UI::RECT r = control.ScreenRect();
        const int x = r.left + static_cast<int>((r.right - r.left) * share);
        // With both edges on x the middle that ClickOn computes is x itself. A control from 200 to
        // 400 and a share of 0.1 give x = 220.
        r.left = r.right = x;
        return ClickOn(r);
    }

    PLANES::PLANE_TYPE_TABLE table;
    PLANES_TESTING::CODE_MODELS models;
    GAME_TESTING::FAKE_PLANE_SCENE scene;
    // Each scope is declared after the fake it installs, so it is destroyed first and the
    // interface never points at a dead fake. Keep this order when adding another.
    GAME_TESTING::SCOPED_INTERFACE<PLANE_SCENE> sceneInstalled{scene};
    REALISM_OPTION_SETS options;
    GAME_TESTING::SCOPED_INTERFACE<PHYSICS_OPTIONS> optionsInstalled{options};
    GAME_TESTING::FAKE_PLANE_WORLD world;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_WORLD> worldInstalled{world};
    HQ_TESTING::FAKE_HQ_WORLD hqWorld;
    PILOT_FILE pilot;
    GAME_TESTING::FAKE_PILOT_RECORDS pilots;
    GAME_TESTING::SCOPED_INTERFACE<PILOT_RECORDS> pilotScope{pilots};
};

TEST_F(ArmingPictures, TheFighterAndTheBomberArmedThroughEveryControl) {
    OpenOn(kFighter);
    ASSERT_NE(Page().ShownPlane(), nullptr);
    EXPECT_TRUE(FrameMatchesGolden("arming-fighter"));

    ASSERT_TRUE(Choose(Page().rocketsCombo, 1));
    EXPECT_EQ(Page().rocketsCombo.list->selected, 1);
    ASSERT_TRUE(Choose(Page().tanksCombo, 1));
    EXPECT_EQ(Page().tanksCombo.list->selected, 1);
    // Read before the click because the test checks the direction of the change, not a value that
    // would depend on the slider's width in pixels.
    const float fuel = Page().Working().fuel;
    ASSERT_TRUE(ClickAlong(Page().fuelSlider, 0.1));
    EXPECT_LT(Page().Working().fuel, fuel);
    const int focus = Page().Working().convergence[0];
    ASSERT_TRUE(ClickAlong(Page().primFocus, 0.95));
    EXPECT_GT(Page().Working().convergence[0], focus);
    ASSERT_TRUE(ClickOn(Page().salvo.up));
    ASSERT_TRUE(ClickOn(Page().interval.up));
    ASSERT_TRUE(ClickOn(Page().delay.up));
    EXPECT_EQ(Page().salvo.value, 2.0);
    EXPECT_NEAR(Page().interval.value, 0.3, 1e-9);
    EXPECT_EQ(Page().delay.value, 5.0);
    // The set-up turned metric on, so this one click turns it off and the distance label changes
    // its text with it.
    ASSERT_TRUE(ClickOn(Page().metricCheck));
    EXPECT_EQ(GameConfig().metric, 0);
    EXPECT_EQ(Page().focusDistanceText.text, "T1512");
    // A copy, since Working() gives the bomber's entry once the other plane is chosen; it is
    // compared with the stored entry after FLY.
    const PILOT_FILE_ENTRY fighter = Page().Working();

    ASSERT_TRUE(Choose(Page().planeCombo, kBomber));
    // A newly chosen plane needs the view's two idle calls again before it is the one shown.
    Page().model.OnIdle(-1, -1);
    Page().model.OnIdle(-1, -1);
    ASSERT_EQ(Page().ShownType(), kBomber);
    // A weight option resets the bombs: chosen first.
    ASSERT_TRUE(Choose(Page().weightCombo, 0));
    ASSERT_TRUE(Choose(Page().bombsCombo, 1));
    EXPECT_EQ(Page().bombsCombo.list->selected, 1);
    EXPECT_TRUE(FrameMatchesGolden("arming-bomber"));
    const PILOT_FILE_ENTRY bomber = Page().Working();

    // FLY closes the page and leaves entries for both planes in the pilot, the one armed first
    // included. From here on the test reads the pilot alone, as Page() has no dialog to return.
    ASSERT_TRUE(ClickOn(Page().flyButton));
    EXPECT_FALSE(UI::IsDialogOpen());
    ASSERT_NE(pilot.FindEntry(kFighter), nullptr);
    EXPECT_EQ(pilot.FindEntry(kFighter)->loadout, fighter.loadout);
    ASSERT_NE(pilot.FindEntry(kBomber), nullptr);
    EXPECT_EQ(pilot.FindEntry(kBomber)->loadout, bomber.loadout);
    EXPECT_EQ(pilot.salvoSize, 2) << "the salvo kept";
    EXPECT_EQ(pilot.planes[0], kBomber);
}

// The data's own models, loaded as the program loads them.
class ArmingModelPictures : public ArmingPictures {
protected:
    void SetUp() override {
        ArmingPictures::SetUp();
        OBJECT_MODELS::SetCurrent(nullptr);
    }
};

TEST_F(ArmingModelPictures, TheFightersModelIsDrawnInTheView) {
    OpenOn(kFighter);
    ASSERT_NE(Page().ShownPlane(), nullptr);
    EXPECT_TRUE(FrameMatchesGolden("arming-fighter-model"));
}

}  // namespace
