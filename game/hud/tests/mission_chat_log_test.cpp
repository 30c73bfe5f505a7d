#include "hud/hosts/mission_chat_log.h"

#include <gtest/gtest.h>

#include <string>

#include "hud/chat_log.h"
#include "hud/tests/hud_fakes.h"
#include "hud/tests/overlay_screen.h"
#include "prefs/game_config.h"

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

}  // namespace
