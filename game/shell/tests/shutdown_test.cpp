/*
 * Runs ShutdownGame with the services swapped for recording lambdas and compares the calls they
 * note, then tries RestoreStartFolder on real scratch folders and the fatal reports of
 * WriteFatalErrorLog and AssertFailed. A fatal report shows up here as a thrown FATAL_RAISED,
 * whose text is then searched. The current folder and the report hook belong to the whole process,
 * so the folder tests and the fatal tests keep the earlier value and put it back at their end.
 */
#include "shell/steps/shutdown.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/fatal_report.h"
#include "platform/storage/current_directory.h"
#include "platform/system/fault_signals.h"
#include "prefs/game_config.h"
#include "shell/application/fatal_log.h"
#include "shell/steps/transitions.h"
#include "shell/tests/app_test_support.h"
#include "testing/scratch_folder.h"
#include "world/world_queries.h"

namespace {

// Binary mode keeps the line ends as written, so a comparison sees the exact bytes. A file that
// cannot be opened reads as an empty string.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Shutdown, AfterAFailedConnectTheWorldIsUnloadedAndThePreferencesWritten) {
    APP_TEST::GAME_FOLDER game;
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll("Data%02i.all", 20), 1);
    // The shut-down may change the current folder (to a start folder kept by another test).
    const std::string container = game.Folder().Path() + "/Configs.cnf";
    ASSERT_EQ(GAME::WFILE_SYSTEM::Open(container.c_str()), 1);
    // This 0 must not come back from the file: after the shut-down and a reload the test expects
    // 157.
    GameConfig().protocol = 0;
    // The application's own services are left to their tests.
    APP_TEST::Services().makeScreenManager = [] {};
    APP_TEST::Services().startSound = [](const char*, float) {};
    APP_TEST::Services().buildFontTable = [] {};
    std::vector<std::string> calls;
    // With no mission the shut-down has to unload the world directly, and neither "destroy
    // mission" nor "close network" may be noted. In the next test, where a mission exists,
    // "destroy mission" is noted and "unload world" is not.
    APP_TEST::Mission().missionExists = [] { return false; };
    APP_TEST::Terrains().unloadWorld = [&] { calls.push_back("unload world"); };
    APP_TEST::Mission().destroyMission = [&] { calls.push_back("destroy mission"); };
    APP_TEST::Network().closeNetwork = [&] { calls.push_back("close network"); };
    APP_TEST::Pilots().savePilot = [&] {
        calls.push_back("pilot");
        return true;
    };
    // Gives the table an entry to lose: looking up 300 after the shut-down has to find nothing.
    AddObjectType("Parachuter", 300, 2);
    ShutdownGame();
    EXPECT_EQ(calls, (std::vector<std::string>{"unload world", "pilot"}));
    EXPECT_EQ(FindObjectType(300), nullptr);
    EXPECT_FALSE(GAME::WFILE_SYSTEM::IsOpen());
    // Clears the preferences in memory, so that the 0 set above cannot pass for a loaded value.
    // The container can be opened again only because the shut-down has closed it.
    GameConfig() = GAME_CONFIG();
    ASSERT_EQ(GAME::WFILE_SYSTEM::Open(container.c_str()), 1);
    GameConfig().Load();
    EXPECT_EQ(GameConfig().protocol, 157);
}

TEST(Shutdown, ThePartsGoDownInOrderEachOnlyWhenItExists) {
    APP_TEST::GAME_FOLDER game;
    APP_TEST::Services().makeScreenManager = [] {};
    APP_TEST::Services().startSound = [](const char*, float) {};
    APP_TEST::Services().buildFontTable = [] {};
    std::vector<std::string> calls;
    // Makes a hook that adds its word to the list. The pointer is copied and points to a string
    // literal, so it stays valid, while the list is held by reference and must outlive every call
    // of the hook.
    const auto note = [&](const char* what) { return [&calls, what] { calls.push_back(what); }; };
    APP_TEST::Mission().missionExists = [] { return true; };
    APP_TEST::Network().gameClientExists = [] { return true; };
    APP_TEST::Dialogs().closeAllDialogs = note("close dialogs");
    APP_TEST::FilmPlayer().filmPlayerExists = [] { return true; };
    APP_TEST::FilmPlayer().stopFilmPlayback = note("stop film");
    APP_TEST::FilmPlayer().deleteFilmPlayer = note("delete film player");
    APP_TEST::Mission().destroyMission = note("destroy mission");
    APP_TEST::Terrains().unloadWorld = note("unload world");
    APP_TEST::Network().closeNetwork = note("close network");
    APP_TEST::Definitions().deleteGameDefinition = note("delete definition");
    APP_TEST::Pilots().savePilot = [&] {
        calls.push_back("pilot");
        return true;
    };
    APP_TEST::Pilots().clearPilotRecords = note("pilot records");
    APP_TEST::Planes().releaseGameTables = note("game tables");
    // Kept as flags outside the list of calls, so the test asks only that these two screens are
    // destroyed, not when.
    bool shutDownInfoDestroyed = false;
    APP_TEST::Screens().destroyShutDownInfo = [&] { shutDownInfoDestroyed = true; };
    bool missionsListDestroyed = false;
    APP_TEST::Screens().destroyDynamicMissions = [&] { missionsListDestroyed = true; };
    ShutdownGame();
    EXPECT_EQ(calls, (std::vector<std::string>{"close dialogs", "stop film", "delete film player",
                                               "destroy mission", "close network", "delete definition",
                                               "pilot", "pilot records", "game tables"}));
    EXPECT_TRUE(shutDownInfoDestroyed);
    EXPECT_TRUE(missionsListDestroyed);
    // The two lambdas refer to local flags of this test, so they are dropped before the flags go
    // out of scope.
    APP_TEST::Screens().destroyShutDownInfo = nullptr;
    APP_TEST::Screens().destroyDynamicMissions = nullptr;
}

TEST(Shutdown, AProgramStartedFromAnotherFolderReturnsThere) {
    TESTING::SCRATCH_FOLDER start("vexgame-start"), program("vexgame-program");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(program.Path());
    // The start folder is handed over with a closing slash, yet the current folder must compare
    // equal to the path without it.
    RestoreStartFolder(start.Path() + "/");
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(start.Path()));
    // The same folder (letter case aside) is left alone; so is an empty one.
    std::string upper = platform::CurrentDirectory() + "/";
    // toupper is defined only for unsigned char values and EOF, so a byte above 127 in the path
    // must not reach it as a negative number.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    RestoreStartFolder(upper);
    RestoreStartFolder("");
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(start.Path()));
    // Put back so that later tests in this process do not run inside a scratch folder.
    std::filesystem::current_path(previous);
}

TEST(Shutdown, AStartFolderLongerThanAnOldPathBufferIsRestoredWhole) {
    TESTING::SCRATCH_FOLDER scratch("vexgame-deep"), program("vexgame-program");
    // Three names of 120 characters make 360, and the separators and the scratch path bring the
    // total above that, which the check below confirms. One name of that length could exceed the
    // 255 bytes that common file systems allow, so the length is spread over three levels.
    const std::filesystem::path deep = std::filesystem::path(scratch.Path()) / std::string(120, 'a') /
                                       std::string(120, 'b') / std::string(120, 'c');
    std::filesystem::create_directories(deep);
    ASSERT_GT(deep.string().size(), 360u);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(program.Path());
    RestoreStartFolder(deep.string() + "/");
    EXPECT_EQ(std::filesystem::current_path(), deep);
    std::filesystem::current_path(previous);
}

TEST(FatalLog, APercentInTheMessageIsPrintedAsItStands) {
    TESTING::SCRATCH_FOLDER folder("vexgame-fatal");
    APP_TEST::RECORDED_BOXES boxes;
    const GAME::REPORT_HOOK previous = GAME::SetReportHook(&GAME::JoinedReport);
    PrepareFatalLog(folder.Path() + "/");
    // If the finished message were used as a format again, the first name's %s and %n would be
    // taken as conversions, and %n writes to memory. The second name has 16 characters against 17,
    // so a log overwritten without being cut would keep a stray byte at its end.
    for (int round = 0; round < 2; ++round) {
        const std::string name = round == 0 ? "TRN%s%n01\\map.bmp" : "second %d report";
        try {
            WriteFatalErrorLog("Cannot open %s", name.c_str());
            FAIL() << "returned";
        } catch (const APP_TEST::FATAL_RAISED& fatal) {
            EXPECT_NE(std::string(fatal.what()).find("Cannot open " + name), std::string::npos)
                << fatal.what();
        }
        // Every report rewrites the log: the last one only.
        EXPECT_EQ(
            ReadText(folder.Path() + "/messages.log"),
            "Skyrend 3.5 v.109 04-APR-03 (Server protocol 157). Retail version\nCannot open " + name + "\n");
    }
    platform::RemoveFaultSignals();
    GAME::SetReportHook(previous);
}

TEST(FatalLog, AFailedAssertionIsFatal) {
    APP_TEST::RECORDED_BOXES boxes;
    const GAME::REPORT_HOOK previous = GAME::SetReportHook(&GAME::JoinedReport);
    try {
        AssertFailed("count != 0", "window.cpp", 12);
        FAIL() << "returned";
    } catch (const APP_TEST::FATAL_RAISED& fatal) {
        EXPECT_NE(std::string(fatal.what()).find("ASSERT count != 0 in file window.cpp line 12"),
                  std::string::npos)
            << fatal.what();
        // The report also carries a place of its own, apart from the file and line of the failed
        // assertion.
        EXPECT_NE(std::string(fatal.what()).find("file Main, line 2061, "), std::string::npos);
    }
    GAME::SetReportHook(previous);
}

}  // namespace
