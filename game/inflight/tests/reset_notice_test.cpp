// The arena-reset notice: its header lines and the camps' results table.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "dialogs/dialog.h"
#include "dialogs/units.h"
#include "inflight/notices/game_reset_dialog.h"
#include "inflight/notices/inflight_screens.h"
#include "inflight/tests/inflight_fixture.h"
#include "world/arena/arena_tables.h"

namespace {

// Drives the notice from outside. A test fills the shared arena tables, opens the dialog through
// screens, calls AfterControlsDrawn and reads the host's log of drawn texts and lines. Drawn and
// Row see whatever that log has gathered since it was last cleared. The tables are global, so they
// return to their default on both sides of each test.
class ResetNotice : public INFLIGHT_TESTING::INFLIGHT_FIXTURE {
protected:
    void SetUp() override {
        INFLIGHT_FIXTURE::SetUp();
        ArenaTables() = ARENA_TABLES();
    }
    void TearDown() override {
        // Runs while the base fixture is still up, the reverse of SetUp's order, so that no camp
        // record reaches a later test.
        ArenaTables() = ARENA_TABLES();
        INFLIGHT_FIXTURE::TearDown();
    }
    static void SetCamp(int camp, std::int32_t first, double fighterScore) {
        std::int32_t words[ARENA_TABLES::kCampWords] = {};
        words[0] = first;
        const auto bits = std::bit_cast<std::uint64_t>(fighterScore);
        // The score fills two 32-bit words, the low half in word 6 and the high half in word 7;
        // swapped, they would decode as another number.
        words[6] = static_cast<std::int32_t>(bits & 0xFFFFFFFFu);
        words[7] = static_cast<std::int32_t>(bits >> 32);
        words[ARENA_TABLES::kCampPresentWord] = 1;
        ArenaTables().SetCampWords(camp, 0, words, ARENA_TABLES::kCampWords);
    }
    struct DRAWN {
        int x, y;
        std::string text;
    };
    // The host's "text <font> <colour> <x> <y> <text>" lines.
    std::vector<DRAWN> Drawn() const {
        std::vector<DRAWN> drawn;
        for (const std::string& line : host.Lines("text ")) {
            std::size_t at = 0;
            // Five spaces come before the text, so in "text 1 2 30 40 Camp A" the loop stops at
            // "Camp A", whose own space is kept.
            for (int field = 0; field < 5; ++field) at = line.find(' ', at) + 1;
            int font = 0, colour = 0, x = 0, y = 0;
            std::sscanf(line.c_str(), "text %d %d %d %d", &font, &colour, &x, &y);
            drawn.push_back({x, y, line.substr(at)});
        }
        return drawn;
    }
    // The texts drawn on the row of that label, after it.
    std::vector<std::string> Row(const std::string& label) const {
        std::vector<std::string> cells;
        // No row is chosen until the label turns up, so an undrawn label gives an empty list,
        // which the T140 check relies on.
        int y = -1;
        for (const DRAWN& d : Drawn()) {
            if (d.text == label)
                y = d.y;
            else if (y >= 0 && d.y == y)
                cells.push_back(d.text);
        }
        return cells;
    }
    UI::GAME_RESET_DIALOG& Notice(const char* text) {
        screens.OpenGameReset(text);
        // The cast is unchecked, so the dialog just opened has to be the top one.
        return *static_cast<UI::GAME_RESET_DIALOG*>(UI::TopDialog());
    }

    UI::INFLIGHT_SCREENS screens;
};

TEST_F(ResetNotice, TheAnnouncementSplitsAtItsFirstLineFeed) {
    const struct {
        const char* text;
        const char* first;
        const char* second;
        int secondVisible;
        bool tableUnderSecond;
    } cases[] = {
        {"Arena reset", "Arena reset", "", 0, false},
        {"Camp A won\nwell done", "Camp A won", "well done", 1, true},
        {"Camp A won\n", "Camp A won", "", 1, false},
    };
    // The third case separates two rules: a trailing line feed makes header2 visible though empty,
    // yet the table still goes under header1.
    for (const auto& c : cases) {
        auto& notice = Notice(c.text);
        EXPECT_EQ(TopName(), "GAME_RESET_DIALOG");
        EXPECT_STREQ(notice.header1.text.c_str(), c.first);
        EXPECT_STREQ(notice.header2.text.c_str(), c.second);
        EXPECT_EQ(notice.header2.visible, c.secondVisible) << c.text;
        // Drops what was logged before, so that the first "line" entry comes from the call below.
        host.log.clear();
        notice.AfterControlsDrawn(0);
        const UI::STATIC_TEXT& above = c.tableUnderSecond ? notice.header2 : notice.header1;
        const int y0 = UI::UnitsToPixelsY(above.ScreenRect().bottom) + 3;
        ASSERT_FALSE(host.Lines("line ").empty());
        EXPECT_EQ(host.Lines("line ")[0], "line " + std::to_string(UI::UnitsToPixelsX(20)) + " " +
                                              std::to_string(y0) + " " +
                                              std::to_string(UI::ScreenWidth() - UI::UnitsToPixelsX(20)) +
                                              " " + std::to_string(y0) + " 15")
            << c.text;
        UI::CloseAllDialogs();
    }
}

TEST_F(ResetNotice, CellsShowTheCampsRecordsTruncatedAndADashWithoutOne) {
    SetCamp(0, 4, 12.7);
    SetCamp(2, -1, -3.2);
    auto& notice = Notice("Arena reset");
    notice.AfterControlsDrawn(0);
    EXPECT_EQ(Row("T711"), (std::vector<std::string>{"4", "-", "-1", "-", "-"}));
    // Scores are cut toward zero: -3.2 shows as -3, where rounding down would give -4. Camps 1, 3
    // and 4 were never set, hence the dashes.
    EXPECT_EQ(Row("T748"), (std::vector<std::string>{"12", "-", "-3", "-", "-"}));
    EXPECT_EQ(Drawn().front().text, "USA") << "the camps' second names head the columns";
    // The cells are centred in 90-pixel columns from 165.
    EXPECT_EQ(UI::ResetColumnX(0, 8), 165 + 41);
    EXPECT_EQ(UI::ResetColumnX(1, 100), 165 + 90 - 5) << "a wider text starts left of its column";
    // (90 - 91) / 2 is -0.5 and has to become -1; plain integer division in C++ would give 0 and
    // leave x at 165.
    EXPECT_EQ(UI::ResetColumnX(0, 91), 165 - 1) << "halves toward minus infinity";
}

TEST_F(ResetNotice, RowsReachingTheOkButtonAreNotDrawnAndOkCloses) {
    // Makes the rows tall enough to run into the button. Set before opening, so that layout and
    // drawing both find 40.
    host.fontHeights[UI::DefaultDialogFontNumber()] = 40;
    auto& notice = Notice("Arena reset");
    notice.AfterControlsDrawn(0);
    EXPECT_FALSE(Row("T711").empty()) << "the first rows still fit";
    EXPECT_TRUE(Row("T140").empty()) << "the last row is below the button";
    for (const DRAWN& d : Drawn())
        EXPECT_LT(d.y + 40, UI::UnitsToPixelsY(notice.okButton.ScreenRect().top)) << d.text;
    Click(notice.okButton);
    EXPECT_FALSE(UI::IsDialogOpen());
}

}  // namespace
