#include "units/mission/game_unit_event_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/interfaces.h"
#include "mission/testing/fake_game_log_sinks.h"
#include "mission/testing/fake_pilot_records.h"

namespace {

// A unit's line reaches the event log and the film whatever the switch; the
// message lines only while the pilot record does not hide units' events.
TEST(GameUnitEventLog, ThePilotsUnitSwitchKeepsTheLineOffTheScreenOnly) {
    GAME_TESTING::FAKE_GAME_LOG_SINKS sinks;
    GAME::Install<GAME_LOG_SINKS>(sinks);
    AI::GAME_UNIT_EVENT_LOG log;
    {
        GAME_TESTING::SERVED_PILOT_FILE served;
        served.record.hideHitEvents = 1;
        log.LogEvent(3, 0, "tank hit");
        served.record.hideUnitEvents = 1;
        log.LogEvent(3, 0, "ship hit");
    }
    GAME::Remove<GAME_LOG_SINKS>();
    EXPECT_EQ(sinks.screen, std::vector<std::string>{"3 tank hit"});
    EXPECT_EQ(sinks.window.size(), 2u);
    EXPECT_EQ(sinks.film.size(), 2u);
}

}  // namespace
