/*
 * Checks the text screens by what they draw: a recorder keeps the texts with position and colour,
 * and the tests look them up by label. Screen() supplies a text lookup that turns number n into
 * "Tn", so labels are recognised without the game's own texts. Row() then gathers what was drawn
 * at a label's height. Expected positions rest on the recorder's measures of 8 units per character
 * and 10 per line.
 */
#include "hud/message_screens.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "net/session/connection_status.h"
#include "screen2d/testing/recording_screen_manager.h"

namespace {

using namespace HUD;
using SCREEN2D_TESTING::RECORDING_SCREEN_MANAGER;

class MessageScreensTest : public testing::Test {
protected:
    MESSAGE_SCREEN Screen(int width = 800, int height = 600) {
        return MESSAGE_SCREEN{recorder, width, height, 2, 3, [](int n) { return "T" + std::to_string(n); }};
    }
    // The texts drawn on the row of a label.
    std::vector<RECORDING_SCREEN_MANAGER::TEXT> Row(const std::string& label) {
        std::vector<RECORDING_SCREEN_MANAGER::TEXT> row;
        const auto* head = recorder.FindText(label);
        // A label that was not drawn gives an empty row, so tests check the size before they index
        // it.
        if (head == nullptr)
            return row;
        // Drawing order is kept, so index 0 is the label when it is drawn before its values.
        for (const auto& t : recorder.texts)
            if (t.y == head->y)
                row.push_back(t);
        return row;
    }
    RECORDING_SCREEN_MANAGER recorder;
};

TEST_F(MessageScreensTest, AScoreRowShowsItsValuesByColumn) {
    // The columns stand at x = 230, 350 and 470 after the label at 5. Without the career flag the
    // last one is dropped; kNoValue in b drops the first two together, although the first was
    // given as 3.
    const struct {
        std::int32_t b;
        bool career;
        std::vector<std::pair<int, std::string>> drawn;
    } cases[] = {
        {7, true, {{5, "T711"}, {230, "3"}, {350, "7"}, {470, "9"}}},
        {7, false, {{5, "T711"}, {230, "3"}, {350, "7"}}},
        {kNoValue, true, {{5, "T711"}, {470, "9"}}},
    };
    for (const auto& c : cases) {
        recorder.Clear();
        DrawScoreRow(Screen(), 40, 711, 3, c.b, 9, c.career);
        std::vector<std::pair<int, std::string>> drawn;
        for (const auto& t : recorder.texts) drawn.emplace_back(t.x, t.text);
        EXPECT_EQ(drawn, c.drawn) << c.b << " " << c.career;
    }
}

TEST_F(MessageScreensTest, ATextReachingTheScreensEdgeIsNotDrawn) {
    // Five characters are 40 wide: from 60 they end at 100 and are refused, from 59 they end at 99
    // and are drawn. The height follows the same rule.
    DrawScreenText(Screen(100, 100), 15, 60, 10, "12345");  // 60 + 40 reaches 100
    DrawScreenText(Screen(100, 100), 15, 59, 10, "12345");
    DrawScreenText(Screen(100, 100), 15, 0, 90, "1");  // 90 + 10 reaches 100
    ASSERT_EQ(recorder.texts.size(), 1u);
    EXPECT_EQ(recorder.texts[0].x, 59);
    // A width of 640 still takes the last argument as the font; from 641 on it is the second.
    EXPECT_EQ(MessageScreenFont(640, 2, 1), 1);
    EXPECT_EQ(MessageScreenFont(641, 2, 1), 2);
}

// The sheet shows each counter since the flight's start, since the
// session's start and the career value; score words are floats.
TEST_F(MessageScreensTest, TheScoreSheetShowsTheCountersSinceEachSnapshot) {
    // A counter at index i has its snapshots at i + 20 (flight's start) and i + 40 (session's
    // start). Word 2 is 12 with snapshots 10 and 4, so its row reads 12 - 10 = 2, 12 - 4 = 8 and
    // the career value 12.
    std::int32_t words[62] = {};
    words[2] = 12;
    words[22] = 10;
    words[42] = 4;
    words[1] = 5;
    // The float's bits are stored in the integer word, as the sheet reads them back as a float; a
    // converted 40 would come out as a tiny number. The differences 10.6 and 20.6 and the total
    // 40.6 are shown rounded, as 11, 21 and 41.
    words[10] = std::bit_cast<std::int32_t>(40.6f);
    words[30] = std::bit_cast<std::int32_t>(30.0f);
    words[50] = std::bit_cast<std::int32_t>(20.0f);
    DrawScoreSheet(Screen(), SCORE_SHEET{"Red Lt. pilot", words, true, {}});
    ASSERT_NE(recorder.FindText("Red Lt. pilot"), nullptr);
    EXPECT_EQ(recorder.CountShapes('h'), 1) << "the line under the title";
    auto texts = [](const std::vector<RECORDING_SCREEN_MANAGER::TEXT>& row) {
        std::vector<std::string> out;
        for (const auto& t : row) out.push_back(t.text);
        return out;
    };
    EXPECT_EQ(texts(Row("T711")), (std::vector<std::string>{"T711", "2", "8", "12"}));
    EXPECT_EQ(texts(Row("T715")), (std::vector<std::string>{"T715", "5"})) << "career value only";
    EXPECT_EQ(texts(Row("T748")), (std::vector<std::string>{"T748", "11", "21", "41"}));
    ASSERT_NE(recorder.FindText("T708"), nullptr);
    ASSERT_NE(recorder.FindText("T722"), nullptr);
    EXPECT_GT(recorder.FindText("T722")->y, recorder.FindText("T708")->y);
}

// Under the counters the four report lines, each beside its label; an
// empty line shows its label alone.
TEST_F(MessageScreensTest, TheScoreSheetEndsWithTheFlightsReportLines) {
    std::int32_t words[62] = {};
    SCORE_SHEET sheet{"Red Lt. pilot", words, true, {"Blue Hans", "", "Blue[JG2] Otto", "Green Ivan"}};
    DrawScoreSheet(Screen(), sheet);
    const auto* last = recorder.FindText("T722");
    ASSERT_NE(last, nullptr);
    // Starts at the last counter's row and then follows the labels T49 onwards, so each report
    // line must lie below the one before it.
    int y = last->y;
    for (int i = 0; i < SCORE_SHEET::kReports; ++i) {
        const auto row = Row("T" + std::to_string(49 + i));
        ASSERT_FALSE(row.empty()) << i;
        EXPECT_GT(row[0].y, y) << "below the counters, in order";
        y = row[0].y;
        EXPECT_EQ(row[0].x, 5);
        if (sheet.reports[i].empty()) {
            EXPECT_EQ(row.size(), 1u) << i;
            continue;
        }
        ASSERT_EQ(row.size(), 2u) << i;
        EXPECT_EQ(row[1].x, 230);
        EXPECT_EQ(row[1].text, sheet.reports[i]);
    }
}

TEST_F(MessageScreensTest, ASideWithoutItsRecordShowsDashes) {
    std::int32_t records[5][40] = {};
    // Words 37 and 38 are set for side 1 alone. The other records are all zero, and their columns
    // must show a dash rather than a 0.
    records[1][0] = 17;
    records[1][37] = 1;
    records[1][22] = 6;
    records[1][38] = 1;
    SIDE_STATISTICS sides{{"A", "B", "C", "D", "E"}, {1, 2, 3, 4, 5}, records, true};
    DrawSideStatistics(Screen(), sides);
    const auto row = Row("T711");
    ASSERT_EQ(row.size(), 6u);
    // Index 0 is the label, so side s stands at index s + 1: side 1 with its 17 is row[2], in
    // colour 2 from the sides' colour list.
    EXPECT_EQ(row[1].text, "-");
    EXPECT_EQ(row[2].text, "17");
    EXPECT_EQ(row[2].colour, 2);
    for (int side : {3, 4, 5}) EXPECT_EQ(row[static_cast<std::size_t>(side)].text, "-");
    const auto scenes = Row("T140");
    ASSERT_EQ(scenes.size(), 6u);
    EXPECT_EQ(scenes[2].text, "6");
    EXPECT_EQ(scenes[1].text, "-");
    ASSERT_NE(recorder.FindText("T708 and T706"), nullptr);
}

TEST_F(MessageScreensTest, TheConnectionBoxFormatsItsFiveValues) {
    NET::CONNECTION_VALUES values;
    // 3723 seconds are 1 hour, 2 minutes and 3 seconds, shown as "1:02" without the seconds. The
    // round trip of 207 is shown in hundredths, as "2.07".
    values.connectedSeconds = 3723;
    values.roundTrip = 207;
    values.link = 12;
    values.sent = 900;
    values.received = 1200;
    DrawConnectionStatus(Screen(), values);
    const struct {
        const char* label;
        const char* value;
    } rows[] = {{"T193", "1:02"}, {"T194", "2.07"}, {"T195", "12%"}, {"T196", "900"}, {"T197", "1200"}};
    for (const auto& r : rows) {
        const auto row = Row(r.label);
        ASSERT_EQ(row.size(), 2u) << r.label;
        EXPECT_EQ(row[1].text, r.value);
        // The widest label has 4 characters, so the values start at 10 + 32 + 30 = 72.
        EXPECT_EQ(row[1].x, 10 + 4 * 8 + 30) << "30 right of the widest label";
    }
    ASSERT_NE(recorder.FindText("T2"), nullptr);
    EXPECT_GE(recorder.FindText("T2")->y, 600 - (6 * 10 + 81));
}

TEST_F(MessageScreensTest, PilotsAreListedBySideColourAndNameWithoutCase) {
    // The third field is compared first, then the second, then the name. By plain character codes
    // "Beta" would come before "alpha", so this pair shows that case is ignored.
    EXPECT_TRUE(ComparePilotLines({"alpha", 3, 1}, {"Beta", 3, 1}));
    EXPECT_FALSE(ComparePilotLines({"Beta", 3, 1}, {"alpha", 3, 1}));
    EXPECT_TRUE(ComparePilotLines({"zed", 2, 0}, {"alpha", 3, 0}));
    EXPECT_TRUE(ComparePilotLines({"zed", 3, -1}, {"alpha", 1, 0}));

    PILOT_LIST list;
    const std::string sides[5] = {"Red", "Blue", "", "", ""};
    // Bob, with 2 in the last field, is listed twice: under the "Flying" head and, indented, under
    // his side. Loner has side -1 and so comes before the side heads, without an indent.
    list.Rebuild({{"bob", 1, 10, 2}, {"Al", 1, 10, 0}, {"loner", -1, 4, 0}, {"eve", 0, 11, 0}}, sides,
                 "Flying");
    std::vector<std::string> lines;
    for (const auto& l : list.Lines()) lines.push_back(l.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"*** Flying ***  (1)", "bob", "loner", "*** Red ***  (1)",
                                               "   eve", "*** Blue ***  (2)", "   Al", "   bob"}));
    EXPECT_EQ(list.Lines()[2].colour, 15) << "no side: colour 15";
    // Eve's colour 11 less 8 gives 3 for the head of her side.
    EXPECT_EQ(list.Lines()[3].colour, 3) << "heads' colours reduced by 8";
    // Bob counts once here despite his two lines. Loner is under no side, which leaves 3 of the 4
    // for UnderSides, and Draw shows the pair as "4 / 3".
    EXPECT_EQ(list.Listed(), 4);
    EXPECT_EQ(list.UnderSides(), 3);
    list.Draw(Screen(), "Pilots");
    ASSERT_NE(recorder.FindText("4 / 3"), nullptr);
    EXPECT_GT(list.LinesPerPage(), 0);
}

}  // namespace
