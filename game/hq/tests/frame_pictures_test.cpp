// The two frames as the player sees them, drawn headless on OpenGL and
// compared with their goldens, each walked through by the input script: the
// HQ frame on its bare arming page (every tab, BACK, FLY) and the arena
// frame on its bare strategic map (every tab, BACK, FLY into the HQ).

#include <gtest/gtest.h>

#include <string>

#include "base/testing/scoped_interface.h"
#include "defs/game_def.h"
#include "defs/tests/game_def_test_support.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "hq/arming/plane_hq_dialog.h"
#include "hq/frames/art_hq_dialog.h"
#include "hq/frames/art_mn_dialog.h"
#include "hq/frames/hq_globals.h"
#include "hq/pages/map_mn_dialog.h"
#include "hq/tests/hq_fixture.h"
#include "mission/testing/fake_pilot_records.h"
#include "testing/fresh_process.h"
#include "ui/missions/dynamic_missions.h"
#include "ui/screen_session.h"
#include "ui/testing/numbered_texts.h"
#include "ui/testing/screen_fixture.h"

namespace {

// The renderer's frames stop reaching the read-back once a screen test of the
// same process has ended: each runs alone.
OXLIN_FRESH_PROCESS("FramePictures.*");

class FramePictures : public UI_TESTING::SCREEN_FIXTURE {
protected:
    void SetUp() override {
        SCREEN_FIXTURE::SetUp();
        if (IsSkipped())
            return;
        UI_TESTING::UseNumberedTexts();
        goldens.goldenFolder = OXLIN_HQ_GOLDENS;
        goldens.failureFolder = OXLIN_HQ_GOLDEN_FAILURES;
        goldens.width = 400;
        goldens.height = 300;
        UI::ResetHqGlobals();
        UI::SetHqWorld(&world);
        pilots.currentPilot = [this] { return &pilot; };
        SetCurrentGameDef(GAME_DEF_TESTING::ReadLines(
            {"[Main]", "Camps = 0-3", "[PlanesAvailable]", "US = P-51D", "[ExtraParams]", "NeedDialog = 1"}));
    }
    void TearDown() override {
        SCREEN_FIXTURE::TearDown();
        UI::DestroyDynamicMissions();
        SetCurrentGameDef(nullptr);
        UI::SetHqWorld(nullptr);
        UI::ResetHqGlobals();
        UI::ResetScreenSession();
    }
    std::string TopName() const { return UI::TopDialog() != nullptr ? UI::TopDialog()->name.c_str() : ""; }
    // The walk's click on the control of the top dialog, in pixels (the
    // screen is 800 x 600).
    ::testing::AssertionResult ClickOn(const UI::CONTROL& control) {
        const UI::RECT r = control.ScreenRect();
        const std::string at =
            std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2);
        return Walk("0 move " + at + "\n1 press 0\n2 release 0\n3 move " + at + "\n");
    }
    template <class FRAME>
    FRAME& Top() {
        return *static_cast<FRAME*>(UI::TopDialog());
    }

    GAME_DEF_TESTING::DEFINITION_WORLD definitions;
    HQ_TESTING::FAKE_HQ_WORLD world;
    PILOT_CHOICE pilot;
    GAME_TESTING::FAKE_PILOT_RECORDS pilots;
    GAME_TESTING::SCOPED_INTERFACE<PILOT_RECORDS> pilotScope{pilots};
};

TEST_F(FramePictures, TheHqFrameOnItsArmingPage) {
    new UI::PLANE_HQ_DIALOG(1);
    EXPECT_TRUE(FrameMatchesGolden("hq-frame"));
    EXPECT_EQ(Top<UI::ART_HQ_DIALOG>().flyButton.text, "T1569 P-51D");
    ASSERT_TRUE(ClickOn(Top<UI::ART_HQ_DIALOG>().mapButton));
    EXPECT_EQ(TopName(), "MAP_HQ_DIALOG");
    // Offline the chat and scores tabs cannot be chosen.
    ASSERT_TRUE(ClickOn(Top<UI::ART_HQ_DIALOG>().chatButton));
    ASSERT_TRUE(ClickOn(Top<UI::ART_HQ_DIALOG>().scoresButton));
    EXPECT_EQ(TopName(), "MAP_HQ_DIALOG");
    ASSERT_TRUE(ClickOn(Top<UI::ART_HQ_DIALOG>().changePlanesButton));
    EXPECT_EQ(TopName(), "PLANE_HQ_DIALOG");
    ASSERT_TRUE(ClickOn(Top<UI::ART_HQ_DIALOG>().backButton));
    EXPECT_EQ(TopName(), "MAP_MN_DIALOG");
    ASSERT_TRUE(ClickOn(Top<UI::ART_MN_DIALOG>().flyButton));
    ASSERT_EQ(TopName(), "PLANE_HQ_DIALOG");
    ASSERT_TRUE(ClickOn(Top<UI::ART_HQ_DIALOG>().flyButton));
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 0);
}

TEST_F(FramePictures, TheArenaFrameOnItsStrategicMap) {
    new UI::MAP_MN_DIALOG(1, 1);
    EXPECT_TRUE(FrameMatchesGolden("arena-frame"));
    ASSERT_TRUE(ClickOn(Top<UI::ART_MN_DIALOG>().optionsButton));
    EXPECT_EQ(TopName(), "OPTIONS_MN_DIALOG");
    ASSERT_TRUE(ClickOn(Top<UI::ART_MN_DIALOG>().preferencesButton));
    EXPECT_EQ(TopName(), "PREF_MN_DIALOG");
    ASSERT_TRUE(ClickOn(Top<UI::ART_MN_DIALOG>().missionsButton));
    EXPECT_EQ(TopName(), "MN_MISS_DIALOG");
    ASSERT_TRUE(ClickOn(Top<UI::ART_MN_DIALOG>().chatButton));
    EXPECT_EQ(TopName(), "MN_MISS_DIALOG") << "offline no chat";
    ASSERT_TRUE(ClickOn(Top<UI::ART_MN_DIALOG>().strategicButton));
    EXPECT_EQ(TopName(), "MAP_MN_DIALOG");
    ASSERT_TRUE(ClickOn(Top<UI::ART_MN_DIALOG>().backButton));
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 2);
}

}  // namespace
