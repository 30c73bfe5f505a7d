/*
 * Checks the text that a list box's contents become for printing, and the handing of it to a
 * printer. Fill puts rows into the fixture's list, a layout function turns the list into one
 * string, and Lines takes that string apart again, checking its line ends and closing form feed on
 * the way. Table column widths come from the list's size and column starts, so the columns have to
 * be set before the table is laid out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/controls/list_box.h"
#include "dialogs/controls/list_printing.h"
#include "dialogs/dialog.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "platform/testing/recording_printer.h"

namespace {

class ListPrinting : public ::testing::Test {
protected:
    ListPrinting() {
        // The line width lives in shared printer state, which one test narrows to 10; this call
        // runs ahead of each test's body.
        UI::InitPrinter();
        new UI::DIALOG(UI::RECT{0, 0, 799, 599});
        list = new UI::LIST_BOX(4, 20, 1);
        list->owned = 1;
        list->MoveTo(100, 100);
        // 140 units from edge to edge: a column start of s is character s / 2.
        list->SetSize(139, 81);
    }
    // Each element's column texts.
    void Fill(const std::vector<std::vector<std::string>>& rows) {
        for (const auto& row : rows) {
            list->AddString(row[0].c_str());
            for (std::size_t i = 1; i < row.size(); ++i)
                list->SetCellText(list->Count() - 1, row[i].c_str(), static_cast<int>(i));
        }
    }
    static std::vector<std::string> Lines(const CORE::STRING& text) {
        std::string s = text.c_str();
        // EXPECT and not ASSERT, since a failing ASSERT returns without a value and this function
        // has to return one. That is also why a missing line end needs the break below.
        EXPECT_FALSE(s.empty());
        EXPECT_EQ(s.back(), '\x0C');
        s.pop_back();
        std::vector<std::string> lines;
        for (std::size_t at = 0; at < s.size();) {
            const std::size_t end = s.find("\r\n", at);
            EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
            if (end == std::string::npos)
                break;
            lines.push_back(s.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }

    UI_TESTING::RECORDING_HOST host;
    UI::LIST_BOX* list = nullptr;
};

TEST_F(ListPrinting, SplitAtBlankCutsAtTheLastBlankThatFits) {
    // With "ab cd" and 4, the last blank within the first four characters is at 2, and the rest
    // keeps that blank. A count of 0 or less gives two empty pieces.
    struct CASE {
        const char* text;
        int n;
        const char* piece;
        const char* rest;
    };
    const CASE cases[] = {
        {"abc", 0, "", ""},
        {"abc", -2, "", ""},
        {"abc", 3, "abc", ""},
        {"ab cd", 4, "ab", " cd"},
        {"abcdef", 3, "abc", "def"},
        {"a bcdef", 3, "a", " bcdef"},
        {" abcdef", 3, " ab", "cdef"},  // a blank at the very start is no cut
    };
    for (const CASE& c : cases) {
        CORE::STRING piece, rest;
        UI::SplitAtBlank(c.text, c.n, piece, rest);
        EXPECT_STREQ(piece.c_str(), c.piece) << c.text << " " << c.n;
        EXPECT_STREQ(rest.c_str(), c.rest) << c.text << " " << c.n;
    }
}

TEST_F(ListPrinting, TheParagraphLayoutJoinsWrappedRows) {
    Fill({{"  a"}, {"b"}, {"  c"}, {"d "}, {"e"}});
    EXPECT_EQ(Lines(UI::ListBoxParagraphText(*list, "Title", "Footer")),
              (std::vector<std::string>{"     Title", "       a b", "       c d e", "", "Footer"}));

    list->Clear();
    // The width leaves out the margin of 5. The first two cuts fall at blanks, after "  one two"
    // and " three". Then " abcdefghi" fills the 10 exactly and is cut inside the word, as its only
    // blank is at the very start, which leaves "jklmnop".
    UI::Printer().lineWidth = 10;
    Fill({{"  one two three"}, {"abcdefghijklmnop"}, {"  "}});
    EXPECT_EQ(Lines(UI::ListBoxParagraphText(*list, nullptr, nullptr)),
              (std::vector<std::string>{"       one two", "      three", "      abcdefghi", "     jklmnop",
                                        "       "}));
}

TEST_F(ListPrinting, TheTableLayoutPadsEveryColumnButTheLast) {
    const int starts[] = {40, 80};
    list->SetColumns(3, starts);  // columns of 20, 20 and 30 characters
    // The 27-character text does not fit in 20: it is cut at the blank after "four", and the rest,
    // blank included, goes on a line below, where the empty second column is still padded to 20.
    Fill({{"ab", "cd", "ef"}, {"one two three four five six", "x", "last column text"}, {"", "", ""}});
    const std::vector<std::string> lines =
        Lines(UI::ListBoxTableText(*list, nullptr, nullptr, "   ", "   ", ""));
    const std::string pad(16, ' ');
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "     ab" + pad + "  cd" + pad + "  ef",
                         "     one two three four  x" + std::string(19, ' ') + "last column text",
                         "      five six" + std::string(31, ' '),
                         "     " + std::string(40, ' '),
                     }));
    // An empty separator takes a blank, so its column is one character wider;
    // a longer one is padded with its first character.
    list->Clear();
    Fill({{"ab", "cd", "ef"}});
    EXPECT_EQ(
        Lines(UI::ListBoxTableText(*list, nullptr, nullptr, "", "-|", "")),
        (std::vector<std::string>{"     ab" + std::string(19, ' ') + "cd" + std::string(17, '-') + "|ef"}));
}

TEST_F(ListPrinting, APrintoutCountsOnlyWhenThePrinterTookIt) {
    platform_testing::RECORDING_PRINTER printer;
    Fill({{"  a"}});
    EXPECT_EQ(UI::PrintListBoxText(*list, "T", nullptr), 1);
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0].printer, "Recorder");
    EXPECT_EQ(printer.jobs[0].title, "Vx Document");
    EXPECT_EQ(printer.jobs[0].text, "     T\r\n       a\r\n\x0C");
    EXPECT_STREQ(UI::Printer().printerName.c_str(), "Recorder");

    printer.refuse = true;
    EXPECT_EQ(UI::PrintListBoxTable(*list, nullptr, nullptr, " ", " ", ""), 0);
    printer.refuse = false;
    printer.defaultName = "";
    EXPECT_EQ(UI::PrintListBoxText(*list, nullptr, nullptr), 0);
    // Neither failed attempt left a job behind.
    EXPECT_EQ(printer.jobs.size(), 1u);
}

}  // namespace
