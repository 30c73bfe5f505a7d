#include "controls/hosts/perf_monitor_flight_setup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/interfaces.h"
#include "hud/chat_line.h"
#include "hud/tests/overlay_screen.h"
#include "mission/testing/fake_mission_runtime.h"
#include "screen2d/keys/keyboard.h"

namespace {

class PerfMonitorFlightSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetChatLineState();
        GAME::KEYBOARD::Reset();
        SetOverlayScreen(&overlay_.screen);
        mission_.playMode = [] { return 1; };
        GAME::Install<MISSION_RUNTIME>(mission_);
    }
    void TearDown() override {
        GAME::Remove<MISSION_RUNTIME>();
        ResetChatLineState();
        GAME::KEYBOARD::Reset();
    }
    // Opens the line on the channel (dropping the opening key), types the text and sends it.
    static void Send(const std::string& text, int channel) {
        ASSERT_EQ(StartChatLine("", "Say: ", 255, 45, 11, channel, [](const char*, int) {}), 1);
        ChatLineCharacter(13);
        for (char c : text) ChatLineCharacter(static_cast<unsigned char>(c));
        ChatLineCharacter(13);
    }

    APP_TEST::OVERLAY_SCREEN_SCOPE overlay_;
    GAME_TESTING::FAKE_MISSION_RUNTIME mission_;
};

// Shut-down's step that drops the typed words also empties every channel's
// chat history and lets go of the mission's history menu.
TEST_F(PerfMonitorFlightSetupTest, ClearingTheTypedWordsEmptiesTheChatHistories) {
    Send("hello", 0);
    Send("to the squad", 3);
    ASSERT_EQ(ChatHistory(0), std::vector<std::string>{"hello"});
    ASSERT_EQ(ChatHistory(3), std::vector<std::string>{"to the squad"});
    SetChatHistoryMenuHandler(
        [](const CHAT_LINE_CALLBACK&, const std::vector<std::string>&, int) { return 1; });

    GAME::PERF_MONITOR_FLIGHT_SETUP().ClearTypedWordsAndChat();

    EXPECT_TRUE(ChatHistory(0).empty());
    EXPECT_TRUE(ChatHistory(3).empty());
    EXPECT_FALSE(ChatLine().historyMenu);
}

}  // namespace
