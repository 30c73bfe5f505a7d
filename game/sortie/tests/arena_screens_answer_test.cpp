// The program's answer to the game client's screen calls: while a mission
// runs, the arena's log lines reach the game's log, a player's entry or
// leave kept off the message lines while the pilot hides player events;
// without a mission they go to the event log alone.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/testing/scoped_interface.h"
#include "files/game_texts.h"
#include "hud/testing/fake_event_log.h"
#include "mission/testing/fake_game_log_sinks.h"
#include "mission/testing/fake_mission_runtime.h"
#include "mission/testing/fake_pilot_records.h"
#include "sortie/world/program_arena_screens.h"

namespace {

void PutTableWord(std::string& bytes, std::int32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFFu);
}

// Texts 188 to 190 in the table's own form.
void UsePlayerEventTexts() {
    GAME::LoadGameTexts();
    std::string bytes;
    PutTableWord(bytes, 188);
    PutTableWord(bytes, 190);
    for (const char* text : {"%s%s%s joined", "%s%s%s left", "%s went to %s"}) {
        bytes += text;
        bytes += '\0';
    }
    GAME::GameTextTable()->Clear();
    GAME::GameTextTable()->LoadPlain(bytes.data(), static_cast<int>(bytes.size()));
}

TEST(ArenaScreensAnswer, InAMissionTheLinesReachTheGameLogAndThePlayerSwitchHidesTheirEvents) {
    UsePlayerEventTexts();
    GAME_TESTING::FAKE_EVENT_LOG events;
    GAME_TESTING::SCOPED_INTERFACE<GAME_EVENT_LOG> eventScope{events};
    GAME_TESTING::FAKE_GAME_LOG_SINKS sinks;
    GAME_TESTING::SCOPED_INTERFACE<GAME_LOG_SINKS> sinkScope{sinks};
    bool exists = false;
    GAME_TESTING::FAKE_MISSION_RUNTIME runtime;
    runtime.missionExists = [&exists] { return exists; };
    GAME_TESTING::SCOPED_INTERFACE<MISSION_RUNTIME> runtimeScope{runtime};
    GAME_TESTING::SERVED_PILOT_FILE served;
    served.record.hidePlayerEvents = 1;
    SORTIE::PROGRAM_ARENA_SCREENS screens;

    screens.LogPlayerEvent(188, {"US", " ", "Ann"});
    EXPECT_FALSE(screens.MissionRunning());
    exists = true;
    EXPECT_TRUE(screens.MissionRunning());
    screens.LogPlayerEvent(189, {"US", " ", "Ann"});
    screens.LogText(190, {"Bob", "GE"}, 13);
    served.record.hidePlayerEvents = 0;
    screens.LogPlayerEvent(188, {"", "", "Cid"});
    // A text the table lacks logs nothing and leaves the next line alone.
    served.record.hidePlayerEvents = 1;
    screens.LogPlayerEvent(200, {});
    screens.LogText(190, {"Dan", "US"}, 13);

    EXPECT_EQ(events.lines, std::vector<std::string>{"US Ann joined"});
    EXPECT_EQ(sinks.screen,
              (std::vector<std::string>{"13 Bob went to GE", "0 Cid joined", "13 Dan went to US"}));
    EXPECT_EQ(sinks.window.size(), 4u) << "the hidden line is logged still";
    EXPECT_EQ(sinks.film.size(), 4u);
    GAME::FreeGameTexts();
}

}  // namespace
