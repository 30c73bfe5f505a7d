// A flight's first frame hands the chat lines the game text of its start
// with the local clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_test_support.h"
#include "base/events/receivers.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "mission/hosts/program_flight_start.h"
#include "net/client/arena_events.h"
#include "prefs/game_config.h"

namespace {

// Keeps each text as its own string, to be read after the event is gone. The flag only ever falls:
// one event with a sender or a channel other than -1 leaves it false for good.
struct CHAT_LINES : GAME::RECEIVER<NET::EVENT_DLG_CHAT> {
    void Receive(NET::EVENT_DLG_CHAT& event) override {
        lines.emplace_back(event.text);
        notChat = notChat && event.channel == -1 && event.sender == nullptr;
    }
    std::vector<std::string> lines;
    bool notChat = true;
};

TEST(ProgramFlightStart, EveryChatLineReceiverGetsTheStartTextWithTheClock) {
    APP_TEST::ResetGameState();
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    GAME::FreeGameTexts();
    GAME::LoadGameTexts();
    // Both receivers must exist before the announcement; two of them show that one listener
    // doesn't use up the event.
    CHAT_LINES first, second;
    // The minute may turn during the announcement, so the clock is read on both sides of it. If it
    // goes from 12:59 to 13:00, a line with either time passes.
    const std::string before = FormatClock(LocalTimeMinutes()).c_str();
    MISSION_LOOP::AnnounceFlightStart();
    const std::string after = FormatClock(LocalTimeMinutes()).c_str();
    for (const CHAT_LINES* receiver : {&first, &second}) {
        ASSERT_EQ(receiver->lines.size(), 1u);
        const std::string& line = receiver->lines[0];
        EXPECT_TRUE(line == GAME::FillGameText(970, {before.c_str()}).c_str() ||
                    line == GAME::FillGameText(970, {after.c_str()}).c_str())
            << line;
        EXPECT_TRUE(receiver->notChat) << "a notice, no player's chat";
    }
    GAME::FreeGameTexts();
    APP_TEST::ResetGameState();
}

}  // namespace
