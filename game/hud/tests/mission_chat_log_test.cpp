#include "hud/hosts/mission_chat_log.h"

#include <gtest/gtest.h>

#include <string>

#include "hud/chat_log.h"
#include "hud/hosts/mission_game_cursor.h"
#include "hud/tests/hud_fakes.h"
#include "hud/tests/overlay_screen.h"
#include "hud/tests/system_cursor.h"
#include "prefs/game_config.h"
#include "screen2d/game_cursor.h"

namespace {

class MissionChatLogTest : public ::testing::Test {
protected:
    void SetUp() override { GameConfig() = GAME_CONFIG(); }
    void TearDown() override {
        HUD::EndMissionChatLog();
        GameConfig() = GAME_CONFIG();
        HUD_TEST::Network().Clear();
    }

    APP_TEST::OVERLAY_SCREEN_SCOPE overlay_;
};

// The log is made by its first line; a change of the log-screen setting
// builds it again with the other number of lists, the lines carried (the
// second chat list folded into the first); a new screen size lays it out
// again; the mission's end drops it and its lines.
TEST_F(MissionChatLogTest, TheLogScreenSettingRebuildsTheLogWithItsLines) {
    EXPECT_EQ(HUD::MissionChatLogIfMade(), nullptr);
    HUD::AddMissionLogLine(600, 0, 15, "Fighter One took off");
    HUD::AddMissionLogLine(601, 1, 15, "first chat");
    HUD::AddMissionLogLine(602, 2, 15, "second chat");
    CHAT_LOG* three = HUD::MissionChatLogIfMade();
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->Mode(), 3);
    EXPECT_EQ(three->Ring(2).Count(), 1);

    GameConfig().showLog = 1;
    CHAT_LOG& two = HUD::MissionChatLog();
    EXPECT_EQ(two.Mode(), 2);
    EXPECT_EQ(two.Ring(0).Count(), 1);
    EXPECT_STREQ(two.Ring(0).Line(0), "Fighter One took off");
    EXPECT_EQ(two.Ring(1).Count(), 2);
    // Drawn with the setting unchanged, the same log stays.
    HUD::DrawMissionChatLog();
    EXPECT_EQ(HUD::MissionChatLogIfMade(), &two);
    const int visible = two.Ring(0).visible;

    // A larger screen lays the log out again, its lines kept.
    ScreenLayout().height = 768;
    CHAT_LOG& taller = HUD::MissionChatLog();
    EXPECT_GT(taller.Ring(0).visible, visible);
    EXPECT_EQ(taller.Ring(1).Count(), 2);

    HUD::EndMissionChatLog();
    EXPECT_EQ(HUD::MissionChatLogIfMade(), nullptr);
    EXPECT_EQ(HUD::MissionChatLog().Ring(0).Count(), 0);
}

// The page with the game cursor (screen pixels of an 800 x 600 picture at
// the window's corner) over 150 event lines: it scrolls only while open, a
// press on the bar above the thumb pages back, the thumb drags, a press in
// the right half takes the chat list; closing lets the thumb go and takes
// the pointer mode back.
class MissionChatLogPageTest : public MissionChatLogTest {
protected:
    void SetUp() override {
        MissionChatLogTest::SetUp();
        savedLayout_ = ScreenLayout();
        ScreenLayout().width = 800;
        ScreenLayout().height = 600;
    }
    void TearDown() override {
        HUD::CloseMissionChatLogPage();
        MissionChatLogTest::TearDown();
        ScreenLayout() = savedLayout_;
    }
    void Press(int x, int y) {
        cursor.x = x, cursor.y = y;
        HUD::ScrollMissionChatLog(true, true);
    }
    void Release() { HUD::ScrollMissionChatLog(false, true); }

    HUD_TEST::SYSTEM_CURSOR cursor;

private:
    SCREEN_LAYOUT savedLayout_;
};

TEST_F(MissionChatLogPageTest, TheCursorScrollsTheListsWhileThePageIsOpen) {
    for (int i = 0; i < 150; ++i) HUD::AddMissionLogLine(600, 0, 15, ("line " + std::to_string(i)).c_str());
    CHAT_LOG& log = HUD::MissionChatLog();
    HUD::DrawMissionChatLog();
    const int visible = log.Ring(0).visible;
    ASSERT_EQ(log.Ring(0).scroll, visible);
    const CHAT_LOG::RECT thumb = log.Thumb(0);
    ASSERT_GT(thumb.height, 0);
    const int barX = thumb.left + 2;
    const int pointerMode = MissionGameCursor().pointerMode;

    Press(barX, thumb.top - 1);  // the page is not open
    Release();
    EXPECT_EQ(log.Ring(0).scroll, visible);

    HUD::OpenMissionChatLogPage();
    HUD::OpenMissionChatLogPage();  // once
    EXPECT_TRUE(HUD::MissionChatLogPageOpen());
    EXPECT_EQ(MissionGameCursor().pointerMode, pointerMode + 1);
    Press(barX, thumb.top - 1);
    EXPECT_EQ(log.Ring(0).scroll, 2 * visible - 1);
    Release();
    HUD::DrawMissionChatLog();
    // The thumb dragged to the top shows the oldest lines.
    Press(barX, log.Thumb(0).top + 1);
    cursor.y = 0;
    HUD::ScrollMissionChatLog(true, false);
    EXPECT_EQ(log.Ring(0).scroll, 150);
    // Left mid-drag, the thumb is let go: a move does not drag it back.
    HUD::CloseMissionChatLogPage();
    EXPECT_FALSE(HUD::MissionChatLogPageOpen());
    EXPECT_EQ(MissionGameCursor().pointerMode, pointerMode);
    HUD::OpenMissionChatLogPage();
    cursor.y = 599;
    HUD::ScrollMissionChatLog(true, false);
    EXPECT_EQ(log.Ring(0).scroll, 150);

    Press(600, 200);
    EXPECT_EQ(log.CurrentRing(), 1);
}

}  // namespace
