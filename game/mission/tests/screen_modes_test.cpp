/*
 * Drives the page switch against a fake host that logs the calls it gets as text, then compares
 * that log, the current mode and the cursor count with what is expected. Mode 1 is where a switch
 * starts and where leaving returns to. The log keeps growing, so tests that first set up a page
 * clear it before the step they check.
 */
#include "mission/player/screen_modes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mission/testing/fake_screen_mode_host.h"

namespace {

using STRINGS = std::vector<std::string>;

class ScreenModesTest : public ::testing::Test {
protected:
    GAME_TESTING::FAKE_SCREEN_MODE_HOST host;
    MISSION_LOOP::GAME_SCREEN_MODES modes{host};
};

// Each change of page: the keys, cursor and reports it moves.
TEST_F(ScreenModesTest, PagesMoveTheirKeysCursorAndReports) {
    struct CASE {
        const char* what;
        int from;
        bool reports;
        int to;  // 0: leave
        bool cursor;
        STRINGS calls;
        int mode;
    };
    const CASE cases[] = {
        {"the map with the cursor, online radar",
         1,
         true,
         2,
         true,
         {"cursor on", "map opened", "attach 2", "resume reports"},
         2},
        {"the map without reports", 1, false, 2, false, {"map opened", "attach 2"}, 2},
        {"a page without a key table", 1, false, 3, false, {}, 3},
        {"from one keyed page to another", 4, false, 5, false, {"detach 4", "attach 5"}, 5},
        {"the map left, online radar", 2, true, 0, false, {"detach 2", "suspend reports", "map zoom off"}, 1},
        {"a page left", 9, false, 0, false, {"detach 9"}, 1},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        host.reports = false;
        // A new switch for each row, so no page or cursor count carries over. Rows from page 1
        // need no setup, as that is the starting mode.
        MISSION_LOOP::GAME_SCREEN_MODES fresh{host};
        if (c.from != 1)
            fresh.SetGameScreenMode(c.from, false);
        host.calls.clear();
        // Set after the setup page was entered: the row leaving the map shows that suspending goes
        // by the host's answer at that moment.
        host.reports = c.reports;
        if (c.to == 0)
            fresh.LeaveGameScreenMode();
        else
            fresh.SetGameScreenMode(c.to, c.cursor);
        EXPECT_EQ(host.calls, c.calls);
        EXPECT_EQ(fresh.Mode(), c.mode);
    }
}

TEST_F(ScreenModesTest, TheCursorIsHiddenOnceAndNeverCountsBelowZero) {
    modes.SetGameScreenMode(3, true);
    modes.SetGameScreenMode(3, true);
    EXPECT_EQ(modes.CursorCount(), 1) << "shown at least once, not twice";
    modes.LeaveGameScreenMode();
    // Leaving again from page 1 with the count at 0 neither lowers it nor logs a second "cursor
    // off".
    modes.LeaveGameScreenMode();
    EXPECT_EQ(modes.CursorCount(), 0);
    EXPECT_EQ(host.calls, (STRINGS{"cursor on", "cursor off"}));
}

TEST_F(ScreenModesTest, TheLockKeepsThePageButLeavingStillWorks) {
    modes.SetGameScreenMode(4, false);
    modes.SetLock(true);
    host.calls.clear();
    // The refused change also asks for the cursor, and even that leaves no call behind.
    modes.SetGameScreenMode(2, true);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(modes.Mode(), 4);
    modes.LeaveGameScreenMode();
    EXPECT_EQ(modes.Mode(), 1);
    EXPECT_EQ(host.calls, STRINGS{"detach 4"});
}

}  // namespace
