/*
 * Feeds argument lists to ApplyCommandLineOptions alone, through Parse, or to the whole of
 * ParseGameCommandLine, and reads the results from the global options, application state and
 * current step. The fixture turns a fatal error into a thrown FATAL_RAISED. Since that state
 * outlives a test, Parse resets the options before each run, and the tests that call
 * ParseGameCommandLine set alwaysRun back to 0 themselves.
 */
#include "prefs/start_options.h"
#include "shell/frame/game_command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "files/fatal_report.h"
#include "files/read_file_system.h"
#include "platform/system/codepage.h"
#include "screen2d/keys/ime_parsers.h"
#include "shell/steps/game_steps.h"
#include "shell/tests/app_test_support.h"

namespace {

class StartOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { previous_ = CORE::SetFatalHandler(&APP_TEST::RaiseFatal); }
    void TearDown() override {
        CORE::SetFatalHandler(previous_);
        // The Japan option changes the code page of the whole process, so each test ends by
        // setting the Cyrillic one.
        platform::SetAnsiCodePage(platform::kCodePageCyrillic);
    }
    // Starts from default options, so nothing carries over from an earlier call, and puts a
    // program name in front of the arguments. The result is a copy that a later Parse does not
    // change.
    static START_OPTIONS Parse(std::vector<std::string> arguments) {
        StartOptions() = START_OPTIONS();
        arguments.insert(arguments.begin(), "vexgame");
        ApplyCommandLineOptions(arguments);
        return StartOptions();
    }

    // Built with the fixture object, so it stands before SetUp runs and goes only after TearDown.
    APP_TEST::GAME_FOLDER folder;
    CORE::FATAL_HANDLER previous_ = nullptr;
};

// The limits 1 and 15 are taken; 0, 16, -3 and the unreadable x leave the value at 4. Letter case
// in the option's name does not matter.
TEST_F(StartOptionsTest, PacketsPerSecondAcceptsOneToFifteen) {
    const struct {
        const char* argument;
        int expected;
    } cases[] = {{"/pps:16", 4},  {"/PPS:0", 4}, {"/PPS:x", 4},
                 {"/PPS:15", 15}, {"/Pps:1", 1}, {"/PPS:-3", 4}};
    for (const auto& c : cases) EXPECT_EQ(Parse({c.argument}).packetsPerSecond, c.expected) << c.argument;
}

TEST_F(StartOptionsTest, OptionsSetTheirFlags) {
    START_OPTIONS o = Parse({"/ai:Arena1"});
    EXPECT_EQ(o.aiHost, 1);
    EXPECT_EQ(o.aiHost2, 1);
    EXPECT_EQ(o.aiGameList, "Arena1");
    EXPECT_EQ(Parse({"/AI:first", "/AI:second"}).aiGameList, "second");
    o = Parse({"/net", "/NoLock", "/NOPRELOAD", "/PerfMon", "/ExitAfterWin", "/QuickStart", "/NoCoordPack",
               "/Reconnect", "/NotImportant", "/DrawFPS"});
    EXPECT_EQ(o.network, 1);
    EXPECT_EQ(o.screenLockMode, 0);
    EXPECT_EQ(o.preload, 0);
    // Six flags of 1 each add up to 6, so one sum checks them together.
    EXPECT_EQ(
        o.perfMon + o.exitAfterGame + o.quickStart + o.noCoordinatePacking + o.reconnect + o.notImportant, 6);
    EXPECT_EQ(o.drawFps, 1);
    // None of these may count: "/Net2" is not taken for "/net", and "plain" is no film name. The
    // lock mode is therefore 2, where /NoLock gave 0.
    o = Parse({"-nocpuid", "/Unknown", "plain", "/Net2"});
    EXPECT_EQ(o.network, 0);
    EXPECT_EQ(o.screenLockMode, 2);
    EXPECT_FALSE(o.hasFilm);
}

// The extension counts in any letter case and also in the middle of a name, as in
// "Replay.Vex.bak". Of several films the last one stays.
TEST_F(StartOptionsTest, AFilmNameMatchesTheVexPattern) {
    EXPECT_EQ(Parse({"Replay.VEX"}).film, "Replay.VEX");
    EXPECT_EQ(Parse({"Replay.Vex.bak"}).film, "Replay.Vex.bak");
    EXPECT_EQ(Parse({"a.vex", "b.vex"}).film, "b.vex");
    EXPECT_FALSE(Parse({"Replay.vx"}).hasFilm);
}

TEST_F(StartOptionsTest, JapanSwitchesTheTextsCodePageAndParser) {
    const START_OPTIONS o = Parse({"/Japan"});
    EXPECT_EQ(o.japanese, 1);
    EXPECT_EQ(o.japanese2, 1);
    EXPECT_TRUE(GAME::JapaneseTexts());
    EXPECT_EQ(platform::GetAnsiCodePage(), platform::kCodePageJapanese);

    // The command line then selects the input method and the dialogs' handling of it.
    const std::string previous = CurrentImeParser() != nullptr ? CurrentImeParser()->GetName() : "NONE";
    std::vector<std::string> handling;
    APP_TEST::Dialogs().switchImeHandling = [&](int first, int second) {
        handling.push_back(std::to_string(first) + "," + std::to_string(second));
    };
    ParseGameCommandLine({"vexgame", "/Japan"});
    ASSERT_NE(CurrentImeParser(), nullptr);
    EXPECT_STREQ(CurrentImeParser()->GetName(), "MIN");
    EXPECT_EQ(handling, std::vector<std::string>{"0,0"});
    SetCurrentImeParser(previous.c_str());
    AppState().alwaysRun = 0;
}

TEST_F(StartOptionsTest, ParsingMountsTheArchivesAndStartsTheChain) {
    AppState().alwaysRun = 0;
    ParseGameCommandLine({"vexgame", "/PPS:9"});
    EXPECT_EQ(currentStep, &StepInitGame);
    EXPECT_EQ(AppState().alwaysRun, 1);
    EXPECT_EQ(StartOptions().packetsPerSecond, 9);
    EXPECT_EQ(StartOptions().clientKind, 2);
    EXPECT_STREQ(GAME::ProgramName(), "Skyrend 3.5");
    EXPECT_NE(GAME::RFILE_SYSTEM::FindFile("SYS\\buttons.str"), nullptr);
    AppState().alwaysRun = 0;
}

TEST_F(StartOptionsTest, AMissingFirstArchiveIsFatal) {
    std::remove("Data00.all");
    try {
        ParseGameCommandLine({"vexgame"});
        FAIL() << "not fatal";
    } catch (const APP_TEST::FATAL_RAISED& raised) {
        EXPECT_STREQ(raised.what(), "Needed file Data00.all is not exist");
    }
    // The fatal error has to come before the first step is set.
    EXPECT_EQ(currentStep, nullptr);
    AppState().alwaysRun = 0;
}

TEST_F(StartOptionsTest, TheReportHookCutsItsText) {
    try {
        ReportFatalToHook("Title", "Message", "place.cpp");
    } catch (const APP_TEST::FATAL_RAISED& raised) {
        EXPECT_STREQ(raised.what(), "Title\nMessage\nplace.cpp");
    }
    const std::string longMessage(5000, 'm');
    try {
        ReportFatalToHook("T", longMessage.c_str(), nullptr);
    } catch (const APP_TEST::FATAL_RAISED& raised) {
        // The title and its line break take 2 characters, so 1021 of the 5000 letters remain. The
        // null place is accepted.
        EXPECT_EQ(std::string(raised.what()).size(), 1023u);
        EXPECT_EQ(std::string(raised.what()).substr(0, 3), "T\nm");
    }
}

}  // namespace
