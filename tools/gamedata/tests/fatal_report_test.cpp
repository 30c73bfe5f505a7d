/*
 * Checks how fatal reports get their title, message and place, and how FillText fills the texts
 * behind them. CatchFatal runs a failing call and returns the report's parts, so a test can go on
 * after it. The program name and the error place are global and outlast a call, which is why tests
 * set them first. A mounted string table replaces the default title texts.
 */
#include <gtest/gtest.h>

#include <string>

#include "archive_fixture.h"
#include "base/text_format.h"
#include "files/fatal_report.h"
#include "gamedata/prepared_data.h"

namespace {

using SERVICES_TESTING::CatchFatal;
using FatalReports = SERVICES_TESTING::ARCHIVES;

// No archive is mounted in this test, so the titles come from the built-in texts.
TEST_F(FatalReports, WithoutBugTableTheDefaultsServe) {
    GAME::SetProgramName("Vex");
    auto report = CatchFatal([] { GAME::FatalError("lost %d", 3); });
    EXPECT_EQ(report.title, "Exception in Vex engine: unknown error");
    EXPECT_EQ(report.message, "lost 3");
    EXPECT_EQ(report.place, "");
    EXPECT_EQ(report.fatalText, "Fatal error happens");
    struct KIND {
        int code;
        const char* title;
    };
    // Codes 12 and 40 share the generic text. The doubled "error" is part of the expected titles.
    for (const KIND& k : {KIND{8, "Exception in Vex: DirectSound error error"},
                          {12, "Exception in Vex: Generic error error"},
                          {40, "Exception in Vex: Generic error error"},
                          {1, "Exception in Vex: File creation error error"}})
        EXPECT_EQ(CatchFatal([&] { GAME::ReportError(k.code, "m"); }).title, k.title) << k.code;
}

TEST_F(FatalReports, PlaceIsUsedOnce) {
    GAME::SetErrorPlace("Mix\\Sound", 12, "Jan  1 2000");
    EXPECT_EQ(CatchFatal([] { GAME::FatalError("a"); }).place, "file Mix\\Sound, line 12, Jan  1 2000");
    // The first report uses up the place, so a later error can't be blamed on an old line.
    EXPECT_EQ(CatchFatal([] { GAME::FatalError("b"); }).place, "");
}

TEST_F(FatalReports, BugTableTextsAndForeignPlaceholders) {
    GAME::SetProgramName("Vex");
    GAMEDATA::ARCHIVE_WRITER archive;
    // Entries 20 and 21 act as title formats, 0 and 2 as error texts. There is no entry 3, which
    // the code -3 below relies on.
    archive.AddFile("SYS\\bug.str",
                    GAMEDATA::Scrambled(GAMEDATA::PlainStringTable(
                        {{0, "zero"}, {2, "two"}, {20, "%s: %s (%n %x)"}, {21, "%s/%s/%s"}})));
    ASSERT_EQ(Mount("Data00.all", archive), 1);
    // Code -2 picks text 2 and format 21. Only two values are supplied, so the third %s stays as
    // written.
    EXPECT_EQ(CatchFatal([] { GAME::ReportError(-2, "m"); }).title, "Vex/two/%s");
    EXPECT_EQ(CatchFatal([] { GAME::ReportError(-3, "m"); }).title, "Vex/zero/%s")
        << "an empty text falls back to 0";
    // A positive code uses format 20; %n and %x come from data and have no matching value, so they
    // must remain plain text.
    EXPECT_EQ(CatchFatal([] { GAME::ReportError(3, "m"); }).title, "Vex: File damaged (%n %x)");
}

TEST_F(FatalReports, LongTextsAreCut) {
    const std::string longName(300, 'n');
    GAME::SetProgramName(longName.c_str());
    GAME::SetErrorPlace(longName.c_str(), 1, "d");
    const std::string longMessage(9000, 'm');
    auto report = CatchFatal([&] { GAME::FatalError("%s", longMessage.c_str()); });
    // The limits include the terminator, so a cut text is one character shorter than its limit.
    EXPECT_EQ(report.title.size(), static_cast<std::size_t>(GAME::kReportTitleLimit - 1));
    EXPECT_EQ(report.place.size(), static_cast<std::size_t>(GAME::kReportPlaceLimit - 1));
    EXPECT_EQ(report.message.size(), static_cast<std::size_t>(GAME::kReportMessageLimit - 1));
    // The name is global; without this the 300 letters would carry over into tests run later in
    // the same process.
    GAME::SetProgramName("unknown program");
}

TEST(TextFormat, PlaceholdersTakeOnlyTheirKind) {
    struct CASE {
        std::string got;
        const char* want;
    };
    // A value of the wrong kind is used up and its placeholder kept: in "%i and %s" the text goes
    // to %i and 3 to %s, so neither is filled. Unknown placeholders such as %n use up nothing, so
    // the %s after them still gets "x". A missing value, a lone '%' at the end and an oversized
    // width also leave the text unchanged.
    const CASE cases[] = {
        {GAME::FillText("%s has %i", {"Bob", 3}).c_str(), "Bob has 3"},
        {GAME::FillText("%i and %s", {"text", 3}).c_str(), "%i and %s"},
        {GAME::FillText("%n%p%k %% %s", {"x"}).c_str(), "%n%p%k % x"},
        {GAME::FillText("%05i|%-4s|%3s|%x|%c", {42, "ab", "c", 255, 'Z'}).c_str(), "00042|ab  |  c|ff|Z"},
        {GAME::FillText("%s %s", {"one"}).c_str(), "one %s"},
        {GAME::FillText("end %", {}).c_str(), "end %"},
        {GAME::FillText("%99999999s", {"x"}).c_str(), "%99999999s"},
    };
    for (const CASE& c : cases) EXPECT_EQ(c.got, c.want);
}

}  // namespace
