// The two frames as the player sees them, drawn headless on OpenGL and
// compared with their goldens, each walked through by the input script: the
// HQ frame on its bare arming page (every tab, BACK, FLY) and the arena
// frame on its bare strategic map (every tab, BACK, FLY into the HQ).

#include <gtest/gtest.h>

#include "dialogs/dialog_stack.h"
#include "hq/frames/art_hq_dialog.h"
#include "hq/frames/art_mn_dialog.h"
#include "hq/pages/map_mn_dialog.h"
#include "hq/pages/plane_hq_dialog.h"
#include "hq/tests/frame_pictures_fixture.h"
#include "testing/fresh_process.h"
#include "ui/screen_session.h"

namespace {

// The renderer's frames stop reaching the read-back once a screen test of the
// same process has ended: each runs alone.
OXLIN_FRESH_PROCESS("FramePictures.*");

class FramePictures : public HQ_TESTING::FRAME_PICTURES_FIXTURE {
protected:
    void SetUp() override {
        SCREEN_FIXTURE::SetUp();
        if (!IsSkipped())
            SetUpFrames({"[ExtraParams]", "NeedDialog = 1"});
    }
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
