#include <gtest/gtest.h>

#include "base/testing/scoped_interface.h"
#include "controls/flight_keys.h"
#include "controls/key_tables.h"
#include "controls/testing/fake_flight_commands.h"
#include "mission/core/in_flight_menus.h"

namespace {

// The open-menu command (300, F12 by default): the mission frame's request
// set, a screen mode other than the flight view left first, nothing while
// an offline flight is paused.
TEST(FlightMenuCommand, SetsTheRequestUnlessPaused) {
    GAME_TESTING::FAKE_FLIGHT_COMMANDS flight;
    GAME_TESTING::SCOPED_INTERFACE<FLIGHT_COMMANDS> scope{flight};
    int left = 0;
    int mode = 0;
    flight.screenMode = [&mode] { return mode; };
    flight.leaveScreenMode = [&left] { ++left; };
    struct CASE {
        bool paused;
        int mode;
        bool requested;
        int left;
    };
    for (const CASE& c : {CASE{false, 0, true, 0}, CASE{false, 2, true, 1}, CASE{true, 2, false, 0}}) {
        MISSION_LOOP::FLIGHT_MENU_REQUEST& request = MISSION_LOOP::FlightMenuRequest();
        request = MISSION_LOOP::FLIGHT_MENU_REQUEST();
        request.paused = c.paused;
        mode = c.mode;
        left = 0;
        GAME::FindFlightCommand(300)->handler(1);
        EXPECT_EQ(request.requested, c.requested) << c.paused << " " << c.mode;
        EXPECT_EQ(left, c.left) << c.paused << " " << c.mode;
    }
    MISSION_LOOP::FlightMenuRequest() = MISSION_LOOP::FLIGHT_MENU_REQUEST();
    EXPECT_EQ(GAME::FindFlightCommand(300)->handler, &GAME::FLIGHT_KEYS::OpenFlightMenuCommand);
}

}  // namespace
