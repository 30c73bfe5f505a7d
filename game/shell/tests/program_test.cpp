// The whole program in a child process, started from a scratch folder that
// holds the start-up data: headless on the recording renderer and on the
// OpenGL renderer (llvmpipe), and refused as a second copy.

#include <gtest/gtest.h>

#include <filesystem>

#include <arpa/inet.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "core/base/byte_order.h"
#include "gamedata/archive_writer.h"
#include "gamedata/prepared_data.h"
#include "mission/records/pilot_file.h"
#include "net/session/session.h"
#include "qlnknet/testing/session_server.h"

#include "core/text/path.h"
#include "defs/shared_status_block.h"
#include "files/write_file_system.h"
#include "mission/records/game_log.h"
#include "platform/d8/gl_device.h"
#include "platform/system/shared_block.h"
#include "platform/system/single_instance.h"
#include "prefs/game_config.h"
#include "shell/application/chopper_application.h"
#include "shell/tests/app_test_support.h"
#include "shell/tests/later_archive.h"
#include "shell/tests/preferences_record.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"
#include "shell/tests/version_answer.h"
#include "testing/scratch_folder.h"
#include "vfs/file_interfaces.h"
#include "vfs/recognisers.h"
#include "vfs/tests/vfs_test_support.h"
#include "vfs/vfs.h"

namespace {

// The fighter's models the data tool drew into the run folder, beside the
// program in the test's folder.
void CopyBuiltPlaneModels(const TESTING::SCRATCH_FOLDER& folder) {
    for (const char* model : {"FIGHTER1", "FIGHTER1_LO", "FIGHTER1_SH"})
        std::filesystem::copy(std::string(OXLIN_RUN_FOLDER) + "/" + model, folder.Path() + "/" + model,
                              std::filesystem::copy_options::recursive);
}

// The weapons' models the build drew: the muzzle fire and cartridge cases
// under the folder's PLANES/WPN, the store models beside the plane's.
void CopyBuiltWeaponModels(const TESTING::SCRATCH_FOLDER& folder) {
    std::filesystem::create_directories(folder.Path() + "/PLANES");
    std::filesystem::copy(std::string(OXLIN_RUN_FOLDER) + "/PLANES/WPN", folder.Path() + "/PLANES/WPN",
                          std::filesystem::copy_options::recursive);
    for (const auto& entry : std::filesystem::directory_iterator(OXLIN_RUN_FOLDER))
        if (entry.path().extension() == ".O3D")
            std::filesystem::copy(entry.path(), folder.Path() + "/" + entry.path().filename().string(),
                                  std::filesystem::copy_options::recursive);
}

// The parachutists' models the build drew, under the folder's PLANES/PARA.
void CopyBuiltParachuteModels(const TESTING::SCRATCH_FOLDER& folder) {
    std::filesystem::create_directories(folder.Path() + "/PLANES");
    std::filesystem::copy(std::string(OXLIN_RUN_FOLDER) + "/PLANES/PARA", folder.Path() + "/PLANES/PARA",
                          std::filesystem::copy_options::recursive);
}

using APP_TEST::RUN;
using APP_TEST::RunProgram;

// Where the debug log puts the player's fighter at the mission's end, after
// the offset from.
struct PLACE {
    float x = 0, y = 0, z = 0;
};
::testing::AssertionResult ReadPlaneAtEnd(const std::string& output, std::size_t from, PLACE& plane) {
    const std::size_t line = output.find("Plane at the mission's end: Fighter One(0) at (", from);
    if (line == std::string::npos)
        return ::testing::AssertionFailure() << "no plane at the mission's end in\n" << output;
    if (std::sscanf(output.c_str() + output.find(" at (", line), " at (%f, %f, %f)", &plane.x, &plane.y,
                    &plane.z) != 3)
        return ::testing::AssertionFailure() << "no plane's place in\n" << output;
    return ::testing::AssertionSuccess();
}

// The view's mode, camera place and far plane the debug log gives at the
// mission's end, after the offset from, and the plane's place after it.
struct VIEW_AT_END {
    int mode = -1;
    float x = 0, y = 0, z = 0, far = 0;
    float px = 0, py = 0, pz = 0;
};
::testing::AssertionResult ReadViewAtEnd(const std::string& output, std::size_t from, VIEW_AT_END& view) {
    const std::size_t line = output.find("View at the mission's end: ", from);
    if (line == std::string::npos)
        return ::testing::AssertionFailure() << "no view at the mission's end in\n" << output;
    if (std::sscanf(output.c_str() + line, "View at the mission's end: mode %d at (%f, %f, %f) far %f",
                    &view.mode, &view.x, &view.y, &view.z, &view.far) != 5)
        return ::testing::AssertionFailure() << "no view's values in\n" << output;
    PLACE plane;
    const ::testing::AssertionResult read = ReadPlaneAtEnd(output, line, plane);
    view.px = plane.x;
    view.py = plane.y;
    view.pz = plane.z;
    return read;
}

using APP_TEST::MatchingVersionAnswer;

// A later archive whose mission script SCRIPTS\\welcome.scr is the source
// given, in the data tool's stored form.
std::string ScriptArchiveBytes(const std::string& source) {
    return APP_TEST::LaterArchiveWith("SCRIPTS/welcome.scr", source);
}

// The data source's team combat definition.
std::string TeamCombatSource() {
    std::ifstream in(std::string(OXLIN_DATA_SOURCE) + "/GameDefsAI/TeamCombat.cfg.txt", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// A later archive whose team combat definition is the source given, in the
// data tool's stored form: the program reads it in place of the first
// archive's.
std::string TeamCombatArchiveBytes(const std::string& source) {
    return APP_TEST::LaterArchiveWith("GameDefsAI/TeamCombat.cfg.txt", source);
}

// The preferences in the folder's container, as the program keeps them,
// with the given game logging switches and pilot name.
void WritePreferences(const TESTING::SCRATCH_FOLDER& folder, int writeLogs, const char* pilot = "") {
    GAME_CONFIG config;
    config.writeLogs = writeLogs;
    config.SetPilotName(pilot);
    APP_TEST::WritePreferencesRecord(folder.Path(), config);
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program opens the sound device: the null back-end, no sound card.
        setenv("ALSOFT_DRIVERS", "null", 0);
        ASSERT_FALSE(folder.Path().empty());
        // The build's start-up data: the ground's and the planes' pictures are in it.
        std::filesystem::copy_file(std::string(OXLIN_RUN_FOLDER) + "/Data.o6", folder.Path() + "/Data.o6",
                                   std::filesystem::copy_options::overwrite_existing);
        APP_TEST::PlaceGameArchive(folder.Path());
    }

    // The AI host's team combat with the player's plane of the mission_plane
    // words, fed the input script's keys, with the debug log.
    // Further console lines of the start script come after the plane's.
    RUN RunPlayersFlight(const char* plane, const char* input, int frames, const std::string& lines = "") {
        CopyBuiltPlaneModels(folder);
        VFS::FlushFolderCaches();
        folder.Put("player.cfg", std::string("mission_plane \"") + plane + "\"\r\n" + lines);
        folder.Put("input.txt", std::string("# frame event\n") + input);
        setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
        setenv("VEXGAME_DEBUG_LOG", "1", 1);
        const RUN run =
            RunProgram(VEXGAME_FAKE_PATH, folder.Path(),
                       {"-framelimit=" + std::to_string(frames), "-exec=player.cfg", "/AI:TeamCombat"});
        unsetenv("VEXGAME_DEBUG_LOG");
        unsetenv("VEXGAME_INPUT_SCRIPT");
        return run;
    }

    // The AI host's team combat running the folder's script for the
    // frames, with the debug log; frames of fixedFrameMs each when given.
    RUN RunAiHostScript(const char* script, int frames, int fixedFrameMs = 0) {
        setenv("VEXGAME_DEBUG_LOG", "1", 1);
        std::vector<std::string> arguments{"-framelimit=" + std::to_string(frames),
                                           std::string("-exec=") + script, "/AI:TeamCombat"};
        if (fixedFrameMs > 0)
            arguments.insert(arguments.begin(), "-fixedframe=" + std::to_string(fixedFrameMs));
        const RUN run = RunProgram(VEXGAME_FAKE_PATH, folder.Path(), arguments);
        unsetenv("VEXGAME_DEBUG_LOG");
        return run;
    }

    TESTING::SCRATCH_FOLDER folder{"vexgame-run"};
};

TEST_F(ProgramTest, HeadlessOnTheRecordingRendererRunsFramesAndEndsWithZero) {
    const RUN run = RunProgram(VEXGAME_FAKE_PATH, folder.Path(), {"-framelimit=20"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(ProgramTest, HeadlessOnOpenGlRunsFramesAndEndsWithZero) {
    std::string why;
    if (!D8::CreateGlDirect3D(&why))
        GTEST_SKIP() << "no headless OpenGL 3.3 context: " << why;
    const RUN run = RunProgram(VEXGAME_PATH, folder.Path(), {"-framelimit=20"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

// The offline AI host reads its game definition from the game data and makes
// it the current one; the debug log, asked for, names it.
TEST_F(ProgramTest, OfflineAiHostReadsItsGameDefinition) {
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const RUN run = RunProgram(VEXGAME_FAKE_PATH, folder.Path(), {"-framelimit=40", "/AI:TeamCombat"});
    unsetenv("VEXGAME_DEBUG_LOG");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t line =
        run.output.find("Game definition GameDefsAI\\TeamCombat.cfg: \"Team Combat\", terrain 1");
    ASSERT_NE(line, std::string::npos) << run.output;
    const std::size_t packed = run.output.find("packed ", line);
    ASSERT_NE(packed, std::string::npos);
    EXPECT_GT(std::atoi(run.output.c_str() + packed + 7), 100) << run.output.substr(line, 120);
}

// The offline AI host loads its game definition's terrain fully, draws the
// world's frames through the renderer and unloads it at shut-down. Each
// world frame begins with the fog controller's clear of colour, depth and
// stencil (the front-end's own clear leaves the stencil alone) and the
// fog set once from the weather's defaults.
TEST_F(ProgramTest, OfflineAiHostLoadsDrawsAndUnloadsItsTerrain) {
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const std::string calls = folder.Path() + "/calls.txt";
    setenv("VEXGAME_CALL_LOG", calls.c_str(), 1);
    const RUN run = RunProgram(VEXGAME_FAKE_PATH, folder.Path(), {"-framelimit=40", "/AI:TeamCombat"});
    unsetenv("VEXGAME_CALL_LOG");
    unsetenv("VEXGAME_DEBUG_LOG");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t loaded = run.output.find("Terrain 1 loaded: 3 scenes, 1 airfields, 46 ground objects");
    const std::size_t unloaded = run.output.find("Terrain 1 unloaded");
    ASSERT_NE(loaded, std::string::npos) << run.output;
    ASSERT_NE(unloaded, std::string::npos) << run.output;
    EXPECT_LT(loaded, unloaded);
    // The ground objects stand with their collision definitions (a hangar,
    // the town's houses, the workshop, the depot's buildings and the goods
    // store sharing one, a wind sock, the
    // anti-aircraft site, and the runway's scenery) and go with the terrain;
    // this folder holds none of their models.
    EXPECT_NE(run.output.find("Ground objects made: 46, 0 with a model, 5 collision definitions", loaded),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Ground objects removed: 46,", loaded), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("oterrain_lodvd1: unknown command"), std::string::npos) << run.output;

    std::ifstream in(calls);
    int worldClears = 0, fogSettings = 0, fogOn = 0;
    for (std::string line; std::getline(in, line);) {
        worldClears += line.rfind("Clear(1, 1, 1, ", 0) == 0;
        fogSettings += line.rfind("SetFog(", 0) == 0;
        fogOn += line == "EnableFog(1)";
    }
    EXPECT_GT(worldClears, 5) << "the world draws its frames";
    EXPECT_GE(fogSettings, 1);
    EXPECT_GE(fogOn, 1);
}

// The offline AI host on a definition with a script: the mission is made on
// its terrain, its scripts start with the definition's script asked for in
// the script folder, its frames run whole ticks, and at the frame limit the
// shut-down takes the mission down once, noting the frames and ticks it ran.
TEST_F(ProgramTest, OfflineAiHostRunsItsMissionsFramesAndScript) {
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const RUN run = RunProgram(VEXGAME_FAKE_PATH, folder.Path(), {"-framelimit=40", "/AI:Welcome"});
    unsetenv("VEXGAME_DEBUG_LOG");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t started = run.output.find("Mission scripts started");
    ASSERT_NE(started, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("SCRIPTS\\welcome.scr", started), std::string::npos) << run.output;
    // The script is compiled from its source and its printed line reaches the event log.
    const std::size_t greeted = run.output.find("Event: Welcome to the mission", started);
    EXPECT_NE(greeted, std::string::npos) << run.output;
    const std::size_t ended = run.output.find("Mission ended: ", started);
    ASSERT_NE(ended, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Mission ended: ", ended + 1), std::string::npos) << "taken down once";
    unsigned frames = 0, ticks = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + ended, "Mission ended: %u frames, %u ticks", &frames, &ticks),
              2);
    EXPECT_GT(frames, 5u) << run.output;
    EXPECT_GE(ticks, frames) << "every frame runs at least one whole tick";
    EXPECT_NE(run.output.find("Mission scripts stopped", ended), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Terrain 1 unloaded", ended), std::string::npos) << run.output;
}

// With the game log's events switched on in the preferences, the data
// tool's mission script's printed line reaches GameLog.txt as an event.
TEST_F(ProgramTest, TheMissionScriptsPrintedLineReachesTheGameLog) {
    WritePreferences(folder, GAME_LOG::kFileEvents);
    const RUN run = RunProgram(VEXGAME_FAKE_PATH, folder.Path(), {"-framelimit=40", "/AI:Welcome"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(folder.Path() + "/GameLog.txt");
    const std::string log{std::istreambuf_iterator<char>(in), {}};
    const std::size_t line = log.find("EVENT ");
    ASSERT_NE(line, std::string::npos) << log << run.output;
    EXPECT_NE(log.find(" Welcome to the mission\n", line), std::string::npos) << log;
}

// A script that does not compile is reported and the mission runs its
// frames without it.
TEST_F(ProgramTest, AMissionScriptWithACompileErrorLeavesTheMissionRunning) {
    folder.Put("Data01.all", ScriptArchiveBytes("int main(int start) { return start + ; }\n"));
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const RUN run = RunProgram(VEXGAME_FAKE_PATH, folder.Path(), {"-framelimit=40", "/AI:Welcome"});
    unsetenv("VEXGAME_DEBUG_LOG");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(" : syntax error in file SCRIPTS\\welcome.scr line "), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("Event: Welcome"), std::string::npos) << run.output;
    const std::size_t ended = run.output.find("Mission ended: ");
    ASSERT_NE(ended, std::string::npos) << run.output;
    unsigned frames = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + ended, "Mission ended: %u frames", &frames), 1);
    EXPECT_GT(frames, 5u) << run.output;
}

// The mission's script holds the player's fighter by its unit handle: it
// waits for the plane, then reads its name, class and side through the
// hosts (a handle off by one generation finds no unit) and the keys of a
// flight command, then places it flying east, 1500 and the air-start margin
// high, over another part of the terrain.
TEST_F(ProgramTest, TheMissionScriptActsOnThePlayersPlaneByItsHandle) {
    CopyBuiltPlaneModels(folder);
    VFS::FlushFolderCaches();
    folder.Put("player.cfg", "mission_plane \"Fighter_One air player\"\r\n");
    folder.Put("Data01.all",
               ScriptArchiveBytes("import void PrintText(string): 10;\n"
                                  "import int UnitExists(int): 3;\n"
                                  "import string UnitMapCoordinates(int): 20;\n"
                                  "import string NumberToText(int): 21;\n"
                                  "import int UnitSide(int): 26;\n"
                                  "import string UnitName(int): 30;\n"
                                  "import string UnitClassName(int): 31;\n"
                                  "import int PlayerUnit(): 38;\n"
                                  "import void PlacePlayerPlane(int, int, int, int): 56;\n"
                                  "import string CommandKeysText(int): 44;\n"
                                  "import int CommandCount(int): 46;\n"
                                  "import void ShowMessage(string): 54;\n"
                                  "int main(int start) {\n"
                                  "  int unit = 0;\n"
                                  "  while (unit == 0) unit = PlayerUnit();\n"
                                  "  lock { PrintText(\"Brake keys \" + CommandKeysText(109) + \" used \" +\n"
                                  "    NumberToText(CommandCount(109))); ShowMessage(\"Climb now\"); }\n"
                                  "  lock { PrintText(\"Player unit \" + UnitName(unit) + \" class \" +\n"
                                  "    UnitClassName(unit) + \" side \" + NumberToText(UnitSide(unit)) +\n"
                                  "    \" live \" + NumberToText(UnitExists(unit)) +\n"
                                  "    \" stale \" + NumberToText(UnitExists(unit + 65536)) + \" at\" + "
                                  "UnitMapCoordinates(unit));\n"
                                  "    PlacePlayerPlane(6000, 7000, 1500, 90); }\n"
                                  "  return 0;\n"
                                  "}\n"));
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const RUN run =
        RunProgram(VEXGAME_FAKE_PATH, folder.Path(), {"-framelimit=60", "-exec=player.cfg", "/AI:Welcome"});
    unsetenv("VEXGAME_DEBUG_LOG");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t line = run.output.find("Event: Player unit Fighter One(0) class PLANE side ");
    ASSERT_NE(line, std::string::npos) << run.output;
    // The program's map world names its place by the grid of the loaded terrain.
    EXPECT_NE(run.output.find(" live 1 stale 0 at 2, B", line), std::string::npos) << run.output;
    // The flight's keys are the keyboard's: both default chords of the
    // command, none pressed yet.
    EXPECT_NE(run.output.find("Event: Brake keys F or Joy 5 used 0"), std::string::npos) << run.output;
    // The script's message is on the mission's screen lines.
    const std::size_t lines = run.output.find("Screen messages at the mission's end:");
    ASSERT_NE(lines, std::string::npos) << run.output;
    EXPECT_NE(run.output.find(" \"Climb now\"", lines), std::string::npos) << run.output;
    const std::size_t end = run.output.find("Plane at the mission's end: Fighter One(0) at (", line);
    ASSERT_NE(end, std::string::npos) << run.output;
    float x = 0, y = 0, z = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + run.output.find(" at (", end), " at (%f, %f, %f)", &x, &y, &z),
              3);
    EXPECT_GE(x, 6000.0f) << "flown on eastwards" << run.output;
    EXPECT_LT(x, 8000.0f);
    EXPECT_NEAR(y, 7000.0f, 50.0f);
    // An air start lifts the given height by the air-start margin (250 to 2000).
    EXPECT_GE(z, 1700.0f);
    EXPECT_LE(z, 3550.0f);
}

// The offline AI host's mission with two computer fighters of the game
// data's type, asked for by the console: one starts on its parking spot of
// terrain 1's airfield, one 1000 above the runway's start. Every tick steps
// both through their flight models; at the mission's end the one in the air
// has flown on along the runway, still flying, and the one on the ground
// stands on its spot. The planes wear the fighter's model, its far level of
// detail and its shadow as the build drew them.
TEST_F(ProgramTest, ComputerPlanesOfTheAiHostsMissionStartAndFlyEveryTick) {
    CopyBuiltPlaneModels(folder);
    folder.Put("planes.cfg",
               "mission_plane \"Fighter_One ground\"\r\nmission_plane \"Fighter_One air rockets\"\r\n");
    const RUN run = RunAiHostScript("planes.cfg", 60);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    struct PLANE_LINE {
        float x = 0, y = 0, z = 0;
        int state = -1;
        unsigned steps = 0;
    };
    const auto read = [&run](const char* head, std::size_t from, PLANE_LINE& line) {
        const std::size_t at = run.output.find(head, from);
        if (at == std::string::npos)
            return at;
        const std::size_t open = run.output.find(" at (", at);
        EXPECT_EQ(std::sscanf(run.output.c_str() + open, " at (%f, %f, %f) state %d steps %u", &line.x,
                              &line.y, &line.z, &line.state, &line.steps),
                  5)
            << run.output;
        return at + 1;
    };
    PLANE_LINE groundStart, airStart, groundEnd, airEnd;
    const std::size_t first = read("Plane started: Fighter One(0)", 0, groundStart);
    const std::size_t second = read("Plane started: Fighter One(1)", 0, airStart);
    ASSERT_NE(first, std::string::npos) << run.output;
    ASSERT_NE(second, std::string::npos) << run.output;
    EXPECT_EQ(groundStart.state, 0);
    EXPECT_EQ(airStart.state, 1);
    EXPECT_NE(run.output.find("[NoUnit]", first), std::string::npos) << "its debug label";
    // The one asked for with rockets chose them for its wing racks and built the racks.
    EXPECT_NE(run.output.find("Plane armed: Fighter One(1) racks 2 rockets 8 bombs 0 torpedoes 0"),
              std::string::npos)
        << run.output;
    ASSERT_NE(read("Plane at the mission's end: Fighter One(0)", first, groundEnd), std::string::npos)
        << run.output;
    ASSERT_NE(read("Plane at the mission's end: Fighter One(1)", second, airEnd), std::string::npos)
        << run.output;
    // Neither plane crashed: the ring holds no wreck when the mission goes.
    EXPECT_NE(run.output.find("Wrecks at the mission's end: 0"), std::string::npos) << run.output;
    // Terrain 1's airbase lies at x -2000; the parked plane has not moved.
    EXPECT_NEAR(groundStart.x, -2000.0f, 400.0f);
    EXPECT_EQ(groundEnd.state, 0) << run.output;
    EXPECT_NEAR(groundEnd.x, groundStart.x, 2.0f);
    EXPECT_NEAR(groundEnd.y, groundStart.y, 2.0f);
    EXPECT_GT(groundEnd.steps, groundStart.steps);
    // The planes' world is the loaded terrain's rectangle, the airbase inside it
    // (bodies and wrecks are made only inside).
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    const std::size_t bounds = run.output.find("World bounds at the mission's end: ");
    ASSERT_NE(bounds, std::string::npos) << run.output;
    ASSERT_EQ(
        std::sscanf(run.output.c_str() + bounds, "World bounds at the mission's end: (%f, %f) to (%f, %f)",
                    &minX, &minY, &maxX, &maxY),
        4);
    EXPECT_LT(minX, groundEnd.x);
    EXPECT_GT(maxX, groundEnd.x);
    EXPECT_LT(minY, groundEnd.y);
    EXPECT_GT(maxY, groundEnd.y);
    // The other flew every tick since its start, along the runway, still in the air.
    EXPECT_TRUE(airEnd.state == 1 || airEnd.state == 2) << run.output;
    ASSERT_GT(airEnd.steps, airStart.steps + 20);
    const float dx = airEnd.x - airStart.x, dy = airEnd.y - airStart.y;
    const float seconds = static_cast<float>(airEnd.steps - airStart.steps) * 0.02f;
    const float speed = std::sqrt(dx * dx + dy * dy) / seconds;
    EXPECT_GT(speed, 30.0f) << run.output;
    EXPECT_LT(speed, 300.0f) << run.output;
    EXPECT_GT(airEnd.z, 500.0f) << run.output;
    // The planes' draw controllers drew their parts every frame: the parked
    // plane's gear down and its stopped propeller's blades shown.
    int frames = 0, gear = -1, propeller = -1;
    const std::size_t drawn = run.output.find("Plane drawn: Fighter One(0) frames ");
    ASSERT_NE(drawn, std::string::npos) << run.output;
    ASSERT_EQ(
        std::sscanf(run.output.c_str() + drawn, "Plane drawn: Fighter One(0) frames %d gear %d propeller %d",
                    &frames, &gear, &propeller),
        3);
    EXPECT_GT(frames, 10);
    EXPECT_EQ(gear, 0);
    EXPECT_EQ(propeller, 0);
    EXPECT_NE(run.output.find("Plane drawn: Fighter One(1) frames "), std::string::npos) << run.output;
    // Their keyed parts follow their state: the parked plane's canopy has
    // opened by itself with its engine stopped, its gear stands down; the
    // flying one's canopy is shut and its gear folded up.
    EXPECT_NE(run.output.find("Plane keyed parts: Fighter One(0) canopy 1.00 gear 0.00"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Plane keyed parts: Fighter One(1) canopy 0.00 gear 1.00"), std::string::npos)
        << run.output;
    // The program's sound system plays their engines: the one in the air runs
    // its engine's running sound, the parked one's stopped engine is silent.
    int playing = 0, sources = 0;
    const std::size_t heard = run.output.find("Plane sounds: Fighter One(1) engine 0 plays ");
    ASSERT_NE(heard, std::string::npos) << run.output;
    ASSERT_EQ(std::sscanf(run.output.c_str() + heard,
                          "Plane sounds: Fighter One(1) engine 0 plays %d sources %d", &playing, &sources),
              2);
    EXPECT_TRUE(playing == 29 || playing == 33) << run.output;
    EXPECT_GE(sources, 1);
    EXPECT_NE(run.output.find("Plane sounds: Fighter One(0) engine 0 plays -1"), std::string::npos)
        << run.output;
}

// A computer fighter asked for with "fire" holds its triggers from its air
// start: its fixed guns fire through its gun manager every tick, and each
// round enters the running mission as a live projectile that the mission's
// ticks step and end.
TEST_F(ProgramTest, AComputerFighterFiresItsGunsIntoTheMissionsProjectiles) {
    CopyBuiltPlaneModels(folder);
    folder.Put("guns.cfg", "mission_plane \"Fighter_One air fire\"\r\n");
    const RUN run = RunAiHostScript("guns.cfg", 60);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t at = run.output.find("Plane guns: Fighter One(0) fired ");
    ASSERT_NE(at, std::string::npos) << run.output;
    int rounds = 0, entered = 0, ended = -1;
    float farthest = 0;
    EXPECT_EQ(std::sscanf(run.output.c_str() + at, "Plane guns: Fighter One(0) fired %d rounds", &rounds), 1);
    EXPECT_GT(rounds, 10) << run.output;
    const std::size_t live = run.output.find("Plane rounds in the mission: ");
    ASSERT_NE(live, std::string::npos) << run.output;
    EXPECT_EQ(std::sscanf(run.output.c_str() + live,
                          "Plane rounds in the mission: %d entered, %d ended, the farthest %f", &entered,
                          &ended, &farthest),
              3);
    EXPECT_EQ(entered, rounds);
    EXPECT_GE(ended, 0);
    // The mission's ticks moved them on along their paths.
    EXPECT_GT(farthest, 100.0f) << run.output;
}

// A fighter holding its triggers under the camera throws a spent case for
// its fixed guns' rounds: each is a falling cartridge of the mission with a
// copy of a preloaded case model, and the ticks end them after their short
// life (the mission outlasts it). Its rounds' tracers are streaked on the
// screen.
TEST_F(ProgramTest, AFiringFightersGunsThrowSpentCasesThatEnd) {
    CopyBuiltPlaneModels(folder);
    folder.Put("guns.cfg", "mission_plane \"Fighter_One air player fire\"\r\n");
    const RUN run = RunAiHostScript("guns.cfg", 150);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t at = run.output.find("Plane cases in the mission: ");
    ASSERT_NE(at, std::string::npos) << run.output;
    int thrown = 0, falling = -1;
    ASSERT_EQ(std::sscanf(run.output.c_str() + at, "Plane cases in the mission: %d thrown, %d falling",
                          &thrown, &falling),
              2);
    EXPECT_GT(thrown, 0) << run.output;
    EXPECT_GE(falling, 0);
    EXPECT_LT(falling, thrown) << run.output;
    // The fighter's machine-gun rounds are the smallest tracers: no tracer model, only
    // the flat streaks, each frame's in one batch the renderer drew.
    const std::size_t streaked = run.output.find("Plane tracer streaks drawn: ");
    ASSERT_NE(streaked, std::string::npos) << run.output;
    int streaks = 0, batches = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + streaked, "Plane tracer streaks drawn: %d in %d batches",
                          &streaks, &batches),
              2);
    EXPECT_GT(streaks, 0);
    EXPECT_GT(batches, 0) << "the streaks reach the renderer";
    EXPECT_LT(batches, streaks) << "a frame's streaks go out together";
    EXPECT_EQ(run.output.find("Plane tracers drawn: "), std::string::npos) << run.output;
}

// The plane's model shows what its guns and racks do: a firing fighter
// carries a copy of the kept muzzle fire under each of its four guns'
// muzzles, shown in the frames its guns fire; a fighter armed with rockets,
// flying near the camera, hangs them on its rails and they go from the
// model as it fires them.
TEST_F(ProgramTest, AFiringFighterShowsItsMuzzleFireAndARocketFightersRocketsGoFromItsRails) {
    CopyBuiltPlaneModels(folder);
    CopyBuiltWeaponModels(folder);
    folder.Put("hung.cfg",
               "mission_plane \"Fighter_One air fire\"\r\n"
               "mission_plane \"Fighter_One air target release rockets\"\r\n");
    // 30 frames of one tick each: the rockets have left their rails, and the
    // guns have not yet brought the target down (at about 32 ticks).
    const RUN run = RunAiHostScript("hung.cfg", 30);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    struct HUNG {
        int fire = -1, fireFrames = -1, hanging = -1, hung = -1;
    };
    HUNG planes[2];
    for (int i = 0; i < 2; ++i) {
        const std::string head = "Plane hung: Fighter One(" + std::to_string(i) + ")";
        const std::size_t at = run.output.find(head);
        ASSERT_NE(at, std::string::npos) << run.output;
        HUNG& h = planes[i];
        ASSERT_EQ(
            std::sscanf(run.output.c_str() + at + head.size(), " fire %d shown in %d frames stores %d of %d",
                        &h.fire, &h.fireFrames, &h.hanging, &h.hung),
            4)
            << run.output;
    }
    EXPECT_EQ(planes[0].fire, 4) << run.output;
    EXPECT_GT(planes[0].fireFrames, 0) << run.output;
    EXPECT_GT(planes[1].hung, 0) << run.output;
    EXPECT_LT(planes[1].hanging, planes[1].hung) << run.output;
}

// Computer fighters asked for with "release" fire their rockets and drop
// their bombs from their air start: each store their racks let go of
// enters the running mission as a ROCKET or BOMB through the program's
// plane stores, and the planes note what they released.
TEST_F(ProgramTest, ComputerFightersReleaseTheirRocketsAndBombsIntoTheMission) {
    CopyBuiltPlaneModels(folder);
    folder.Put("stores.cfg",
               "mission_plane \"Fighter_One air rockets release\"\r\n"
               "mission_plane \"Fighter_One air bombs release\"\r\n");
    const RUN run = RunAiHostScript("stores.cfg", 60);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    int released[2][4] = {};
    for (int plane = 0; plane < 2; ++plane) {
        const std::string head = "Plane released: Fighter One(" + std::to_string(plane) + ")";
        const std::size_t at = run.output.find(head);
        ASSERT_NE(at, std::string::npos) << run.output;
        int* r = released[plane];
        ASSERT_EQ(std::sscanf(run.output.c_str() + at + head.size(),
                              " rockets %d bombs %d drop tanks %d torpedoes %d", &r[0], &r[1], &r[2], &r[3]),
                  4)
            << run.output;
    }
    // The first fires its rockets one by one, the second drops its bombs.
    EXPECT_GT(released[0][0], 0) << run.output;
    EXPECT_EQ(released[0][1], 0);
    EXPECT_GT(released[1][1], 0) << run.output;
    EXPECT_EQ(released[1][0], 0);
    const std::size_t live = run.output.find("Plane stores in the mission: ");
    ASSERT_NE(live, std::string::npos) << run.output;
    int entered[4] = {-1, -1, -1, -1};
    ASSERT_EQ(std::sscanf(run.output.c_str() + live,
                          "Plane stores in the mission: %d rockets, %d bombs, %d drop tanks, %d torpedoes",
                          &entered[0], &entered[1], &entered[2], &entered[3]),
              4);
    EXPECT_EQ(entered[0], released[0][0]);
    EXPECT_EQ(entered[1], released[1][1]);
}

// The team combat in a later archive whose rolling ordnance never lets the
// fighter's rocket country (GB) carry rockets: the fighter asked for with
// rockets chooses them, but its loadout mounts none.
TEST_F(ProgramTest, TheRollingOrdnanceWindowsKeepClosedRocketsOffTheFighter) {
    CopyBuiltPlaneModels(folder);
    std::string source = TeamCombatSource();
    ASSERT_FALSE(source.empty());
    source += "\n[RollingOrdnance]\nActive = Y\n";
    for (const char* rocket : {"1", "2", "3", "4"}) source += std::string("Rocket = ") + rocket + " GB -1\n";
    folder.Put("Data01.all", TeamCombatArchiveBytes(source));
    VFS::FlushFolderCaches();
    folder.Put("planes.cfg", "mission_plane \"Fighter_One air rockets\"\r\n");
    const RUN run = RunAiHostScript("planes.cfg", 20);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string head = "Plane armed: Fighter One(0)";
    const std::size_t at = run.output.find(head);
    ASSERT_NE(at, std::string::npos) << run.output;
    int racks = -1, rockets = -1, bombs = -1;
    ASSERT_EQ(std::sscanf(run.output.c_str() + at + head.size(), " racks %d rockets %d bombs %d", &racks,
                          &rockets, &bombs),
              3)
        << run.output;
    EXPECT_EQ(rockets, 0) << run.output;
    EXPECT_EQ(bombs, 0) << run.output;
}

// The team combat in a later archive with "LimitedRockets" 0: the player's
// fighter asked for with rockets and "release" has its empty racks filled
// again by the mission's automatic reloads, so it lets go of more rockets
// than its racks hold; with the definition of the first archive it stops
// at the racks' 8.
TEST_F(ProgramTest, UnlimitedRocketsRefillThePlayersRacksBeyondTheirEight) {
    const auto released = [](const std::string& output) {
        const std::string head = "Plane released: Fighter One(0)";
        const std::size_t at = output.find(head);
        int rockets = -1;
        if (at != std::string::npos)
            std::sscanf(output.c_str() + at + head.size(), " rockets %d", &rockets);
        return rockets;
    };
    const auto run = [this] {
        folder.Put("stores.cfg", "mission_plane \"Fighter_One air rockets release player\"\r\n");
        setenv("VEXGAME_DEBUG_LOG", "1", 1);
        RUN result = RunProgram(VEXGAME_FAKE_PATH, folder.Path(),
                                {"-framelimit=240", "-exec=stores.cfg", "/AI:TeamCombat"});
        unsetenv("VEXGAME_DEBUG_LOG");
        return result;
    };
    CopyBuiltPlaneModels(folder);
    const RUN limited = run();
    EXPECT_EQ(limited.exitCode, 0) << limited.output;
    EXPECT_EQ(released(limited.output), 8) << limited.output;

    std::string source = TeamCombatSource();
    const std::size_t section = source.find("[PlaneSettings]");
    ASSERT_NE(section, std::string::npos);
    source.insert(source.find('\n', section) + 1, "LimitedRockets = 0\r\n");
    folder.Put("Data01.all", TeamCombatArchiveBytes(source));
    VFS::FlushFolderCaches();
    const RUN unlimited = run();
    EXPECT_EQ(unlimited.exitCode, 0) << unlimited.output;
    EXPECT_GT(released(unlimited.output), 8) << unlimited.output;
}

// A later archive that deletes the torpedoes' table: the rockets' rack of
// a computer fighter asks for the missing table again when it is built,
// finds none and stays empty, so the fighter releases no rockets.
TEST_F(ProgramTest, ARackBuiltWithoutTheTorpedoTableAsksForItAndStaysEmpty) {
    CopyBuiltPlaneModels(folder);
    GAMEDATA::ARCHIVE_WRITER archive;
    archive.DeletePath("PLANES\\WPN\\TORPTBL.TBT");
    folder.Put("Data01.all", archive.Write(1262304000));
    folder.Put("stores.cfg", "mission_plane \"Fighter_One air rockets release\"\r\n");
    const RUN run = RunAiHostScript("stores.cfg", 60);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string refused = "Weapon table PLANES\\WPN\\TORPTBL.TBT refused";
    const std::size_t atStart = run.output.find(refused);
    ASSERT_NE(atStart, std::string::npos) << run.output;
    EXPECT_NE(run.output.find(refused, atStart + 1), std::string::npos) << "asked again by the rack";
    const std::string head = "Plane armed: Fighter One(0)";
    const std::size_t at = run.output.find(head);
    ASSERT_NE(at, std::string::npos) << run.output;
    int racks = -1, rockets = -1;
    ASSERT_EQ(std::sscanf(run.output.c_str() + at + head.size(), " racks %d rockets %d", &racks, &rockets), 2)
        << run.output;
    EXPECT_GT(racks, 0);
    EXPECT_EQ(rockets, 0) << run.output;
    EXPECT_EQ(run.output.find("Plane released: "), std::string::npos) << run.output;
}

// A computer fighter asked for "smoking" leaks fuel from its fuselage from
// its air start: the frames' state checks give it its smoke trail, made
// once through the program's smoke sources on its model, and it still
// trails it at the mission's end; flying high it raises no dust.
TEST_F(ProgramTest, ALeakingComputerFighterTrailsSmokeThroughTheFramesStateChecks) {
    CopyBuiltPlaneModels(folder);
    folder.Put("smoke.cfg", "mission_plane \"Fighter_One air smoking\"\r\n");
    const RUN run = RunAiHostScript("smoke.cfg", 40);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t started = run.output.find("Plane started: Fighter One(0)");
    ASSERT_NE(started, std::string::npos) << run.output;
    const std::size_t made = run.output.find("Smoke source: kind 2 at (", started);
    ASSERT_NE(made, std::string::npos) << run.output;
    EXPECT_NE(run.output.find(" on its model", made), std::string::npos);
    EXPECT_EQ(run.output.find("Smoke source: ", made + 1), std::string::npos) << "made once" << run.output;
    EXPECT_NE(run.output.find("Plane effects: Fighter One(0) trails 1 ground 0 shown 0", made),
              std::string::npos)
        << run.output;
    // Flying whole, it is filed as an air target only and posts no unit event.
    EXPECT_NE(run.output.find("Plane units: Fighter One(0) air 1 ground 0 obstacle 0 events 0", made),
              std::string::npos)
        << run.output;
}

// A computer fighter whose controls are shot away is crippled: the frames'
// state checks order its crew out, its pilot jumps after 51 steps as a
// parachutist of the program's list, which the ticks step; he falls freely,
// and the collisions find no parachutist of the player's.
TEST_F(ProgramTest, TheCrewOfACrippledComputerFighterBailsOutAndFallsAsAParachutist) {
    CopyBuiltPlaneModels(folder);
    folder.Put("bail.cfg", "mission_plane \"Fighter_One air crippled\"\r\n");
    const RUN run = RunAiHostScript("bail.cfg", 200);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t started = run.output.find("Plane started: Fighter One(0)");
    ASSERT_NE(started, std::string::npos) << run.output;
    const std::size_t bails = run.output.find("Plane crew bails out: Fighter One(0) crew 1", started);
    ASSERT_NE(bails, std::string::npos) << run.output;
    const std::size_t made = run.output.find("Parachutist made: Fighter One(0)(p) kind 0 state 0", bails);
    ASSERT_NE(made, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Parachutist made: ", made + 1), std::string::npos)
        << "one pilot" << run.output;
    const std::size_t end =
        run.output.find("Parachutist at the mission's end: Fighter One(0)(p) state ", made);
    ASSERT_NE(end, std::string::npos) << run.output;
    int state = -1, steps = 0;
    float height = 0.0f;
    ASSERT_EQ(std::sscanf(run.output.c_str() + end,
                          "Parachutist at the mission's end: Fighter One(0)(p) state %d "
                          "height %f steps %d",
                          &state, &height, &steps),
              3)
        << run.output;
    EXPECT_GT(steps, 0) << "stepped by the ticks";
    EXPECT_LE(state, 2) << "still in the air";
    EXPECT_NE(run.output.find("Parachutists at the mission's end: made 1", end), std::string::npos)
        << run.output;
    // Crippled in the air it is no air target and posts its unit event every frame.
    const std::size_t units =
        run.output.find("Plane units: Fighter One(0) air 0 ground 0 obstacle 0 events ");
    ASSERT_NE(units, std::string::npos) << run.output;
    int events = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + units,
                          "Plane units: Fighter One(0) air 0 ground 0 obstacle 0 events %d", &events),
              1);
    EXPECT_GT(events, 100) << "one each frame";
}

// The player orders the bail-out of his crippled fighter at its air start:
// after 51 steps he leaves it as the player's parachutist, which the ticks
// step; the player is no longer a plane and his flight is not ended by the
// abandoned fighter.
TEST_F(ProgramTest, ThePlayerBailsOutOfHisCrippledFighterAndHangsAsTheParachutist) {
    CopyBuiltPlaneModels(folder);
    folder.Put("bail.cfg", "mission_plane \"Fighter_One air player crippled\"\r\n");
    const RUN run = RunAiHostScript("bail.cfg", 200);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t bails = run.output.find("Plane crew bails out: ");
    ASSERT_NE(bails, std::string::npos) << run.output;
    const std::size_t made = run.output.find("Parachutist made: ", bails);
    ASSERT_NE(made, std::string::npos) << run.output;
    const std::size_t line = run.output.find('\n', made);
    EXPECT_NE(run.output.substr(made, line - made).find(" the player's"), std::string::npos) << run.output;
    const std::size_t end = run.output.find("Parachutist at the mission's end: ", made);
    ASSERT_NE(end, std::string::npos) << run.output;
    EXPECT_NE(run.output.substr(end, run.output.find('\n', end) - end).find(" the player's"),
              std::string::npos)
        << run.output;
    // The canopy opened once the first 50 steps had passed, low over the ground.
    EXPECT_NE(run.output.find("Parachute opened: ", made), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Flight result: ", made), std::string::npos)
        << "still under the canopy" << run.output;
}

// The player's parachutist is drawn: it gets the person's model with its
// shadow and the parachute's draw controller, which found the canopy ("Up") and the
// collapsed canopy ("Down") and shows the canopy once it has opened; his
// target stands in the mission's plane cells, where shots find him.
TEST_F(ProgramTest, ThePlayersParachutistIsDrawnWithItsCanopyOnceItOpens) {
    CopyBuiltPlaneModels(folder);
    CopyBuiltParachuteModels(folder);
    folder.Put("bail.cfg", "mission_plane \"Fighter_One air player crippled\"\r\n");
    const RUN run = RunAiHostScript("bail.cfg", 200);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t made = run.output.find("Parachutist made: ");
    ASSERT_NE(made, std::string::npos) << run.output;
    const std::size_t model = run.output.find("Parachutist model: ", made);
    ASSERT_NE(model, std::string::npos) << run.output;
    EXPECT_NE(run.output.substr(model, run.output.find('\n', model) - model)
                  .find("PLANES\\PARA\\ParaTrooperlod0.O6 up 1 down 1 with its shadow"),
              std::string::npos)
        << run.output;
    ASSERT_NE(run.output.find("Parachute opened: ", model), std::string::npos) << run.output;
    const std::size_t end = run.output.find("Parachutist at the mission's end: ", model);
    ASSERT_NE(end, std::string::npos) << run.output;
    const std::string line = run.output.substr(end, run.output.find('\n', end) - end);
    int state = -1, shown = -1;
    ASSERT_EQ(std::sscanf(line.c_str() + line.find(" state "), " state %d", &state), 1) << line;
    ASSERT_EQ(std::sscanf(line.c_str() + line.find(" shown "), " shown %d", &shown), 1) << line;
    EXPECT_TRUE(state == 1 || state == 2) << line;
    EXPECT_EQ(shown, state) << "the canopy shown as the state asks" << line;
    EXPECT_NE(line.find(" in the plane cells"), std::string::npos) << "where shots find him" << line;
}

// Once the player has bailed out the outside view follows his parachutist:
// the view camera of the last frame is on him, not on the abandoned fighter.
TEST_F(ProgramTest, TheViewFollowsThePlayersParachutist) {
    CopyBuiltPlaneModels(folder);
    CopyBuiltParachuteModels(folder);
    folder.Put("bail.cfg", "mission_plane \"Fighter_One air player crippled\"\r\n");
    const RUN run = RunAiHostScript("bail.cfg", 120);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t follows = run.output.find("View follows the player's parachutist: ");
    ASSERT_NE(follows, std::string::npos) << run.output;
    int mode = -1;
    PLACE at;
    ASSERT_EQ(std::sscanf(run.output.c_str() + follows,
                          "View follows the player's parachutist: mode %d at (%f, %f, %f)", &mode, &at.x,
                          &at.y, &at.z),
              4)
        << run.output;
    EXPECT_EQ(mode, 8);
    const std::size_t end = run.output.find("View at the mission's end: ", follows);
    ASSERT_NE(end, std::string::npos) << run.output;
    PLACE camera;
    ASSERT_EQ(std::sscanf(run.output.c_str() + end, "View at the mission's end: mode %d at (%f, %f, %f)",
                          &mode, &camera.x, &camera.y, &camera.z),
              4)
        << run.output;
    EXPECT_EQ(mode, 8);
    EXPECT_NE(run.output.substr(end, run.output.find('\n', end) - end).find(" on a parachutist"),
              std::string::npos)
        << run.output;
    // Below the fighter flying on, at the view's distance from the falling man.
    PLACE plane;
    ASSERT_TRUE(ReadPlaneAtEnd(run.output, end, plane));
    EXPECT_LT(camera.z, plane.z - 10.0f) << run.output;
}

// A computer fighter firing at a fighter of the other side flying ahead of
// it: its rounds, owned by their plane, strike the target through the
// mission's plane cells and the target's hit routine, which damages it and
// names the shooter.
TEST_F(ProgramTest, AComputerFightersRoundsHitAndDamageAHostilePlaneAhead) {
    CopyBuiltPlaneModels(folder);
    folder.Put("hits.cfg",
               "mission_plane \"Fighter_One air fire\"\r\nmission_plane \"Fighter_One air target\"\r\n");
    const RUN run = RunAiHostScript("hits.cfg", 60);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t at = run.output.find("Plane hits: Fighter One(1) took ");
    ASSERT_NE(at, std::string::npos) << run.output;
    int count = 0;
    char shooter[64] = {};
    float condition = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + at, "Plane hits: Fighter One(1) took %d from %63[^\n]", &count,
                          shooter),
              2)
        << run.output;
    EXPECT_GT(count, 0);
    EXPECT_EQ(std::string(shooter).rfind("Fighter One(0) condition ", 0), 0u) << shooter;
    ASSERT_EQ(std::sscanf(shooter, "Fighter One(0) condition %f", &condition), 1);
    EXPECT_LT(condition, 100.0f) << "the target's flight model took the damage";
    EXPECT_EQ(run.output.find("Plane hits: Fighter One(0)"), std::string::npos) << "never its own rounds";
}

// A computer fighter coming head-on at the player's fighter and firing: the
// hits on the player's plane shake the stick through the force-feedback
// effects (played on no device headless).
TEST_F(ProgramTest, HitsOnThePlayersPlaneReachTheForceFeedback) {
    CopyBuiltPlaneModels(folder);
    folder.Put("hit.cfg",
               "mission_plane \"Fighter_One air player\"\r\nmission_plane \"Fighter_One air ram fire\"\r\n");
    const RUN run = RunAiHostScript("hit.cfg", 60);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(run.output.find("Plane hits: Fighter One(0) took "), std::string::npos) << run.output;
    const std::size_t feedback = run.output.find("Force feedback at the mission's end: ");
    ASSERT_NE(feedback, std::string::npos) << run.output;
    const std::string line = run.output.substr(feedback, run.output.find('\n', feedback) - feedback);
    unsigned hits = 0, strong = 0;
    ASSERT_EQ(std::sscanf(line.c_str() + line.find("; ", line.find("device calls")),
                          "; %u hits, %u strong hits", &hits, &strong),
              2)
        << line;
    EXPECT_GT(hits, 0u) << line;
}

// Two computer fighters whose left wings are shot off, one in the air, one
// standing: the hits through the damage routine break the wing in the
// flight model, the step's damage commit cuts it off the model at a break
// level of the type and flings it as a broken-off part, which the
// mission's ticks step.
TEST_F(ProgramTest, AFightersWingShotOffLeavesTheModelAndFallsAsABrokenOffPart) {
    CopyBuiltPlaneModels(folder);
    folder.Put("wing.cfg",
               "mission_plane \"Fighter_One air breakwing\"\r\n"
               "mission_plane \"Fighter_One ground breakwing\"\r\n");
    const RUN run = RunAiHostScript("wing.cfg", 160);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(run.output.find("Plane wing shot: Fighter One(0)"), std::string::npos) << run.output;
    const std::size_t at = run.output.find("Plane sections: Fighter One(0) broken 0x");
    ASSERT_NE(at, std::string::npos) << run.output;
    unsigned mask = 0;
    float left = 0, right = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + at,
                          "Plane sections: Fighter One(0) broken 0x%x, left wing at %f, right wing at %f",
                          &mask, &left, &right),
              3);
    EXPECT_EQ(mask & 0x1u, 0x1u);
    // Cut at one of the fighter's wing levels (1.0 .. 5.2 out), the right wing whole.
    EXPECT_LE(left, -1.0f);
    EXPECT_GE(left, -5.2f);
    const std::size_t parts = run.output.find("Plane parts at the mission's end: ");
    ASSERT_NE(parts, std::string::npos) << run.output;
    int made = 0, settled = 0, ended = 0, water = 0, remaining = 0, withWrecks = 0;
    ASSERT_EQ(
        std::sscanf(run.output.c_str() + parts,
                    "Plane parts at the mission's end: %d made, %d settled, %d ended, %d in water, %d left, "
                    "%d with wrecks",
                    &made, &settled, &ended, &water, &remaining, &withWrecks),
        6);
    // One wing from each: the one from the standing fighter fell its short
    // way to the ground, tipped flat and settled there. Their pilots live
    // (a broken wing kills no one): the standing fighter stays on its
    // wheels, wing gone, and neither leaves a wreck.
    EXPECT_EQ(remaining, 2);
    EXPECT_GE(settled, 1);
    EXPECT_EQ(water, 0);
    EXPECT_EQ(withWrecks, 0) << run.output;
    EXPECT_EQ(made, ended + remaining + withWrecks) << "every part flying, lying, ended or a wreck's";
    EXPECT_EQ(run.output.find("Plane wreck"), std::string::npos) << run.output;
    const std::size_t standing = run.output.find("Plane at the mission's end: Fighter One(1)");
    ASSERT_NE(standing, std::string::npos) << run.output;
    EXPECT_NE(run.output.substr(standing, run.output.find('\n', standing) - standing).find(" state 0 "),
              std::string::npos)
        << run.output;
}

// The player's fighter in the air over terrain 1 in the AI host's mission:
// without a cockpit model the cockpit view is refused and the view follows
// the plane from outside (mode 8), the view camera placed every frame at
// its distance from the plane and above the ground, the far plane from its
// height.
TEST_F(ProgramTest, TheViewCameraFollowsThePlayersPlaneOfTheRunningMission) {
    CopyBuiltPlaneModels(folder);
    VFS::FlushFolderCaches();
    folder.Put("player.cfg", "mission_plane \"Fighter_One air player\"\r\ndamage_report 1\r\n");
    const RUN run = RunAiHostScript("player.cfg", 60);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t refused = run.output.find("View: no cockpit model for Fighter One(0)");
    ASSERT_NE(refused, std::string::npos) << run.output;
    VIEW_AT_END view;
    ASSERT_TRUE(ReadViewAtEnd(run.output, refused, view));
    const auto [mode, x, y, z, far, px, py, pz] = view;
    EXPECT_EQ(mode, 8);
    // Placed in the last frame: the plane has flown at most one frame's ticks on since.
    const float d = std::sqrt((x - px) * (x - px) + (y - py) * (y - py) + (z - pz) * (z - pz));
    EXPECT_NEAR(d, 20.0f, 15.0f) << run.output;
    EXPECT_NEAR(z, pz, 1.0f) << "level behind it, well above the ground" << run.output;
    EXPECT_FLOAT_EQ(far, std::max(4000.0f, 6.0f * z + 3000.0f));
    EXPECT_NE(run.output.find("Cockpit model PLANES\\CBN\\FIGHTER1_CBN not loaded"), std::string::npos)
        << run.output;
    // Each flying frame writes the information text of the player's plane
    // over the picture and the end of its 2D work draws the queue.
    const std::size_t displays = run.output.find("Flight displays at the mission's end: ");
    ASSERT_NE(displays, std::string::npos) << run.output;
    unsigned described = 0, drawn = 0, discarded = 0;
    int texts = 0, tags = -1, lines = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + displays,
                          "Flight displays at the mission's end: %u frames described the player's plane, %d "
                          "texts in the last, %d tags, %d damage report lines; screen drawing of %u frames "
                          "drawn, %u thrown away",
                          &described, &texts, &tags, &lines, &drawn, &discarded),
              6)
        << run.output;
    EXPECT_GT(described, 0u) << run.output;
    EXPECT_GE(texts, 20) << "the expanded table's four rows" << run.output;
    EXPECT_GE(drawn, described) << run.output;
    EXPECT_EQ(discarded, 0u) << run.output;
    EXPECT_GE(tags, 0) << run.output;
    EXPECT_GT(lines, 3) << "the fighter's wings, tails, engine and the like" << run.output;
    // Each flying frame hands the player's plane to the force-feedback
    // effects; headless there is no joystick, so the frame's update plays
    // nothing and the buffet and overspeed stay at rest.
    const std::size_t feedback = run.output.find("Force feedback at the mission's end: ");
    ASSERT_NE(feedback, std::string::npos) << run.output;
    unsigned updated = 0, played = 0, calls = 0;
    int buffet = -1, overspeed = -1, rumble = -1;
    ASSERT_EQ(std::sscanf(run.output.c_str() + feedback,
                          "Force feedback at the mission's end: %u flying frames updated the effects, %u "
                          "played on a device; buffet %d, overspeed %d, rumble %d; %u device calls",
                          &updated, &played, &buffet, &overspeed, &rumble, &calls),
              6)
        << run.output;
    // The controls wait for the flight model's first 20 ticks, one a frame here.
    EXPECT_GT(updated, 0u) << run.output;
    EXPECT_GE(updated + 20u, described) << "every flying frame after those" << run.output;
    EXPECT_EQ(played, 0u);
    EXPECT_EQ(buffet, 0);
    EXPECT_EQ(overspeed, 0);
    EXPECT_EQ(rumble, 0) << "in the air the wheels do not rumble the stick";
    unsigned springs = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + run.output.find("strong hits; ", feedback),
                          "strong hits; %u centring springs", &springs),
              1)
        << run.output;
    EXPECT_GE(springs, 1u) << "the spring is set round the trims as the plane starts";
}

// A flight starts in the view the pilot's record kept from his last flight:
// the view along the plane at the record's distance and heading, which the
// record still holds when the program ends.
TEST_F(ProgramTest, AFlightStartsInTheViewThePilotsRecordKept) {
    WritePreferences(folder, 0, "Ace");
    PILOT_FILE ace;
    ace.SetName("Ace");
    ace.viewMode = 7;
    PILOT_VIEW_SETTINGS settings;
    settings.angles[0] = 3.1415927f;  // the plane view from ahead
    settings.distances[0] = 35.0f;
    ace.StoreViewSettings(settings);
    const std::vector<unsigned char> bytes = WritePilotFileBytes({ace});
    folder.Put("pilots.cnf", std::string(bytes.begin(), bytes.end()));
    const RUN run = RunPlayersFlight("Fighter_One air player", "", 40);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t start = run.output.find("View at the flight's start: mode 7 (recorded 7)");
    ASSERT_NE(start, std::string::npos) << run.output;
    VIEW_AT_END view;
    ASSERT_TRUE(ReadViewAtEnd(run.output, start, view));
    const auto [mode, x, y, z, far, px, py, pz] = view;
    EXPECT_EQ(mode, 7) << run.output;
    const float d = std::sqrt((x - px) * (x - px) + (y - py) * (y - py) + (z - pz) * (z - pz));
    EXPECT_NEAR(d, 35.0f, 15.0f) << run.output;
    const std::string saved = folder.Get("pilots.cnf");
    std::vector<PILOT_FILE> read;
    ReadPilotFileBytes(reinterpret_cast<const unsigned char*>(saved.data()), saved.size(), read);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].viewMode, 7);
    EXPECT_FLOAT_EQ(read[0].ViewSettings().distances[0], 35.0f);
}

// The view keys of the player's fighter in the air: L opens the page of
// screen mode 5 with its keys, F7 leaves it and turns the outside view it
// starts in (8, no cockpit model) into the view along the plane (7), F3
// then into the full-screen view at the pilot's eye (1), and the view
// camera of the last frame stands there.
TEST_F(ProgramTest, TheViewKeysChangeThePlayersViewModeAndCamera) {
    const RUN run =
        RunPlayersFlight("Fighter_One air player",
                         "10 key 15\n11 keyup 15\n20 key 64\n21 keyup 64\n30 key 60\n31 keyup 60\n", 40);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t page = run.output.find("Screen mode 5: its keys attached");
    ASSERT_NE(page, std::string::npos) << run.output;
    const std::size_t left = run.output.find("Screen mode 5: its keys detached", page);
    ASSERT_NE(left, std::string::npos) << run.output;
    const std::size_t along = run.output.find("View mode 7 from 8", left);
    ASSERT_NE(along, std::string::npos) << run.output;
    const std::size_t full = run.output.find("View mode 1 from 7", along);
    ASSERT_NE(full, std::string::npos) << run.output;
    VIEW_AT_END view;
    ASSERT_TRUE(ReadViewAtEnd(run.output, full, view));
    const auto [mode, x, y, z, far, px, py, pz] = view;
    EXPECT_EQ(mode, 1);
    EXPECT_LT(std::sqrt((x - px) * (x - px) + (y - py) * (y - py) + (z - pz) * (z - pz)), 3.0f)
        << "at the pilot's eye, one frame's flight at most" << run.output;
}

// The turret view of the player's fighter whose guns its gunners work:
// Shift+F3 takes the first gunner position from its computer gunner and
// shows the turret view (18) with the fighter's model in the world's turret
// scene, the slash key steps to the next usable position, handing the first
// back, and F7 leaves the turret view, handing the second back to its
// gunner too and taking the model out of the scene.
TEST_F(ProgramTest, TheTurretViewKeysTakeAndStepTheGunnerPositions) {
    const RUN run = RunPlayersFlight("Fighter_One air player gunners",
                                     "10 key 225\n11 key 60\n12 keyup 60\n13 keyup 225\n"
                                     "20 key 56\n21 keyup 56\n30 key 64\n31 keyup 64\n",
                                     40,
                                     "testbed_at \"25 testbed_probe probe.jsonl\"\r\n"
                                     "testbed_at \"35 testbed_probe probe.jsonl\"\r\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::size_t at = 0;
    for (const char* line :
         {"Gunner position 0 taken", "View mode 18 from 8", "Gunner position 0 released",
          "Gunner position 1 taken", "Gunner position 1 released", "View mode 7 from 18"}) {
        at = run.output.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << run.output;
    }
    const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
    struct SEEN {
        const char* frame;
        const char* turretScene;
        double turretIndex, gunnersTaken;
    };
    for (const SEEN& s : {SEEN{"\"frame\":25,", "\"turretScene\":true", 1, 1},
                          SEEN{"\"frame\":35,", "\"turretScene\":false", 1, 0}}) {
        SCOPED_TRACE(s.frame);
        const auto view = APP_TEST::LinesWith(probe, {s.frame, "\"kind\":\"view\""});
        ASSERT_EQ(view.size(), 1u) << probe;
        EXPECT_NE(view[0].find(s.turretScene), std::string::npos) << view[0];
        EXPECT_EQ(APP_TEST::Field(view[0], "turretIndex"), s.turretIndex);
        const auto player = APP_TEST::LinesWith(probe, {s.frame, "\"kind\":\"plane\"", "\"player\":true"});
        ASSERT_EQ(player.size(), 1u) << probe;
        EXPECT_EQ(APP_TEST::Field(player[0], "gunnersTaken"), s.gunnersTaken) << player[0];
    }
}

// Held in the turret view to the mission's end, the camera looks along the
// taken gunner's gun (the fighter's model has no turret parts, so the
// gunner's eye sits on the plane itself).
TEST_F(ProgramTest, TheTurretViewLooksAlongTheGunnersGun) {
    const RUN run = RunPlayersFlight("Fighter_One air player gunners",
                                     "10 key 225\n11 key 60\n12 keyup 60\n13 keyup 225\n", 30);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t logged = run.output.find("Turret view at the mission's end: gunner ");
    ASSERT_NE(logged, std::string::npos) << run.output;
    int gunner = -1, parts = -1;
    float along = 0.0f;
    ASSERT_EQ(std::sscanf(run.output.c_str() + logged,
                          "Turret view at the mission's end: gunner %d along its gun %f parts %d", &gunner,
                          &along, &parts),
              3);
    EXPECT_EQ(gunner, 0);
    EXPECT_GT(along, 0.999f) << run.output;
    EXPECT_EQ(parts, 0);
}

// The pause key (P) of the offline mission mutes its sounds and stops its
// ticks; pressed again (the paused mission's key capture lets it through)
// it ends the pause: the ticks run on from where they stopped and the
// sounds unmute.
TEST_F(ProgramTest, ThePauseKeyMutesTheSounds) {
    const RUN run =
        RunPlayersFlight("Fighter_One air player", "10 key 19\n11 keyup 19\n20 key 19\n21 keyup 19\n", 30);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t muted = run.output.find("Sounds muted");
    ASSERT_NE(muted, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Sounds unmuted", muted), std::string::npos) << run.output;
    const std::size_t paused = run.output.find("Mission paused at tick ");
    const std::size_t resumed = run.output.find("Mission resumed at tick ");
    const std::size_t ended = run.output.find("Mission ended: ");
    ASSERT_NE(paused, std::string::npos) << run.output;
    ASSERT_NE(resumed, std::string::npos) << run.output;
    ASSERT_NE(ended, std::string::npos) << run.output;
    unsigned pausedTick = 0, resumedTick = 0, frames = 0, ticks = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + paused, "Mission paused at tick %u", &pausedTick), 1);
    ASSERT_EQ(std::sscanf(run.output.c_str() + resumed, "Mission resumed at tick %u", &resumedTick), 1);
    ASSERT_EQ(std::sscanf(run.output.c_str() + ended, "Mission ended: %u frames, %u ticks", &frames, &ticks),
              2);
    EXPECT_LT(paused, resumed);
    EXPECT_EQ(resumedTick, pausedTick) << "no tick runs while paused";
    EXPECT_GT(ticks, resumedTick) << "the clock runs again after the pause" << run.output;
    // Only the paused frames ask for the pause text; each one either draws
    // it into the frame, in the game's text 149, or blinks it off.
    const std::size_t notice = run.output.find("Pause text at the mission's end: ");
    ASSERT_NE(notice, std::string::npos) << run.output;
    unsigned asked = 0, drawn = 0, blinkedOff = 0;
    ASSERT_EQ(
        std::sscanf(run.output.c_str() + notice,
                    "Pause text at the mission's end: asked in %u frames, drawn in %u, blinked off in %u",
                    &asked, &drawn, &blinkedOff),
        3)
        << run.output;
    EXPECT_GT(asked, 0u) << run.output;
    EXPECT_LT(asked, frames) << "not asked for while the mission runs" << run.output;
    EXPECT_EQ(drawn + blinkedOff, asked) << run.output;
    const std::size_t text = run.output.find("last \"", notice) + 6;
    EXPECT_EQ(run.output.substr(text, run.output.find('"', text) - text), drawn > 0 ? "PAUSED" : "")
        << run.output;
}

// While the offline mission is paused the flight's keys still work: the
// map key (M) opens the map, the exit key (Escape) leaves it and a second
// one asks nothing of a paused flight, a view key (F7) changes the view;
// after the pause the exit key starts the leave countdown.
TEST_F(ProgramTest, TheFlightKeysWorkWhilePaused) {
    const RUN run =
        RunPlayersFlight("Fighter_One air player",
                         "10 key 19\n11 keyup 19\n12 key 16\n13 keyup 16\n14 key 41\n15 keyup 41\n"
                         "16 key 41\n17 keyup 41\n18 key 64\n19 keyup 64\n20 key 19\n21 keyup 19\n"
                         "24 key 41\n25 keyup 41\n",
                         30);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::size_t at = 0;
    for (const char* line :
         {"Mission paused at tick", "Screen mode 2: its keys attached", "Screen mode 2: its keys detached",
          "View mode 7 from 8", "Mission resumed at tick", "Leaving the mission in 3"}) {
        at = run.output.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << run.output;
    }
    EXPECT_GT(run.output.find("Leaving the mission"), run.output.find("Mission resumed at tick"))
        << "no leaving asked while paused" << run.output;
}

// The exit key (Escape) starts the leave countdown and its key capture; a
// key pressed then (A) calls the leaving off. The capture lets the exit
// key's release through, so the exit key pressed again starts a new
// countdown that ends the flight.
TEST_F(ProgramTest, TheExitKeyWorksAgainAfterItsLeavingIsCalledOff) {
    const RUN run =
        RunPlayersFlight("Fighter_One air player",
                         "10 key 41\n11 keyup 41\n14 key 4\n15 keyup 4\n20 key 41\n21 keyup 41\n", 250);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t leaving = run.output.find("Leaving the mission in 3");
    ASSERT_NE(leaving, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Player's loss: code 0x1A score 0 ", leaving), std::string::npos) << run.output;
}

// The player's fighter on its spot, asked for with "service": the
// airfield's answer to a service request for totals goes through the
// program's airfield messages to the player's side of the services, which
// refills the plane itself: its fuel becomes the 60 granted, its guns hold
// the 5 of ammunition granted and the mission's automatic reloads skip it.
TEST_F(ProgramTest, TheAirfieldsServiceAnswerRefillsThePlayersPlane) {
    CopyBuiltPlaneModels(folder);
    VFS::FlushFolderCaches();
    folder.Put("player.cfg", "mission_plane \"Fighter_One ground player service\"\r\n");
    const RUN run = RunAiHostScript("player.cfg", 40);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t at = run.output.find("Plane serviced: Fighter One(0)");
    ASSERT_NE(at, std::string::npos) << run.output;
    float fuel = 0, ammunition = 0;
    int rearmed = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + at,
                          "Plane serviced: Fighter One(0) fuel %f ammunition %f rearmed %d", &fuel,
                          &ammunition, &rearmed),
              3)
        << run.output;
    EXPECT_FLOAT_EQ(fuel, 60.0f);
    EXPECT_GT(ammunition, 4.8f) << "within a round of the 5 granted";
    EXPECT_LE(ammunition, 5.01f);
    EXPECT_EQ(rearmed, 1);
}

// The player's fighter on its spot of the running mission, started through
// the mission's player's flights: it is the current player's plane with the
// view on it, and the exit key (Escape) ends its flight at once (it stands
// on airfield ground) through EndPlayerFlight: leaving without a result
// settles 0x1A with score 0 and no text, and the mission is left long
// before the frame limit.
TEST_F(ProgramTest, TheExitKeyEndsThePlayersFlightThroughItsEnd) {
    CopyBuiltPlaneModels(folder);
    VFS::FlushFolderCaches();
    folder.Put("player.cfg", "mission_plane \"Fighter_One ground player\"\r\n");
    folder.Put("input.txt", "# frame event\n30 key 41\n31 keyup 41\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const RUN run = RunAiHostScript("player.cfg", 1500);
    unsetenv("VEXGAME_INPUT_SCRIPT");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t started = run.output.find("Player's plane started: Fighter One(0) at (");
    ASSERT_NE(started, std::string::npos) << run.output;
    EXPECT_NE(run.output.find(" state 0 ", started), std::string::npos) << "on its spot";
    EXPECT_NE(run.output.find("View: no cockpit model for Fighter One(0)", started), std::string::npos)
        << "the view is on it";
    // The flight's first frame tells the chat lines when it started, once.
    const std::size_t told = run.output.find("Flight start told to the chat lines: Flight started at ");
    ASSERT_NE(told, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Flight start told", told + 1), std::string::npos);
    // Standing on its airfield's ground, the exit key ends the flight at
    // once, without the leave countdown.
    EXPECT_EQ(run.output.find("Leaving the mission in 3", started), std::string::npos) << run.output;
    const std::size_t loss = run.output.find("Player's loss: code 0x1A score 0 ", started);
    ASSERT_NE(loss, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Player's loss: ", loss + 1), std::string::npos) << "settled once";
    EXPECT_EQ(run.output.find("Flight result: "), std::string::npos) << "leaving has no result text";
    // The frame that leaves shows the exit line, its 0 seconds dropped.
    const std::size_t exitLine = run.output.find("Exit line: ", started);
    ASSERT_NE(exitLine, std::string::npos) << run.output;
    EXPECT_LT(exitLine, loss);
    EXPECT_EQ(run.output.substr(exitLine, run.output.find('\n', exitLine) - exitLine),
              "Exit line: Leaving the mission in ");
    const std::size_t ended = run.output.find("Mission ended: ", loss);
    ASSERT_NE(ended, std::string::npos) << run.output;
    unsigned frames = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + ended, "Mission ended: %u frames", &frames), 1);
    EXPECT_LT(frames, 60u) << "left the frame after the key";
}

// The film key (Shift+R) pressed while the player's fighter flies beside a
// crippled computer plane starts a film in the film folder, and the
// mission's end closes it. Played by the program, the film makes the
// player's plane and the computer plane in its opening, then the computer
// plane's pilot bailing out as a parachuter; all go before the film ends.
TEST_F(ProgramTest, TheFilmKeyRecordsTheComputerPlaneBesideThePlayer) {
    CopyBuiltPlaneModels(folder);
    VFS::FlushFolderCaches();
    folder.Put("player.cfg",
               "mission_plane \"Fighter_One air player\"\r\nmission_plane \"Fighter_One air crippled\"\r\n");
    folder.Put("input.txt", "# frame event\n20 key 225\n21 key 21\n22 keyup 21\n23 keyup 225\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const RUN run = RunProgram(VEXGAME_FAKE_PATH, folder.Path(),
                               {"-framelimit=200", "-exec=player.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_INPUT_SCRIPT");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t jumped = run.output.find("Parachutist made: ");
    ASSERT_NE(jumped, std::string::npos) << run.output;
    std::vector<std::string> films;
    if (std::filesystem::exists(folder.Path() + "/FILM"))
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path() + "/FILM"))
            films.push_back(entry.path().filename().string());
    ASSERT_EQ(films.size(), 1u) << run.output;
    // Named after the player's side, owner (without a pilot, the AI host's
    // plane's own name) and the short name of the plane's type.
    EXPECT_EQ(films[0].rfind("US Fighter One(0) (Ftr1,Team Combat,", 0), 0u) << films[0];

    const RUN played = RunProgram(VEXGAME_FAKE_PATH, folder.Path(), {"-framelimit=100000", films[0]});
    unsetenv("VEXGAME_DEBUG_LOG");
    EXPECT_EQ(played.exitCode, 0) << played.output;
    const std::size_t player = played.output.find("Film plane 0 born: ");
    const std::size_t computer = played.output.find("Film plane 1 born: ");
    const std::size_t ended = played.output.find("Film ended at");
    ASSERT_NE(player, std::string::npos) << played.output;
    ASSERT_NE(computer, std::string::npos) << played.output;
    ASSERT_NE(ended, std::string::npos) << played.output;
    EXPECT_EQ(played.output.find("Film plane 2 born: "), std::string::npos) << "the player's plane once";
    EXPECT_EQ(played.output.find("Film plane 0 born: Fighter One(0)\n"), player)
        << "its owner as the name gives it";
    EXPECT_LT(played.output.find("Film plane 1 gone", computer), ended) << played.output;
    EXPECT_LT(played.output.find("Film plane 0 gone", player), ended) << played.output;
    const std::size_t parachuter = played.output.find("Film parachuter ", computer);
    ASSERT_NE(parachuter, std::string::npos) << played.output;
    EXPECT_NE(played.output.find(" born: ", parachuter), std::string::npos);
    EXPECT_LT(played.output.find("Film parachuter 1 gone", parachuter), ended) << played.output;
}

// The first instrument slot's key (Ctrl+1) pressed twice in the outside
// view steps the slot from empty to the altimeter and on to the variometer;
// the instruments' key (Ctrl+6) then hides them.
TEST_F(ProgramTest, TheInstrumentSlotKeyStepsTheFirstSlot) {
    CopyBuiltPlaneModels(folder);
    std::filesystem::copy(std::string(OXLIN_RUN_FOLDER) + "/OBJECTS", folder.Path() + "/OBJECTS",
                          std::filesystem::copy_options::recursive);
    VFS::FlushFolderCaches();
    folder.Put("player.cfg", "mission_plane \"Fighter_One air player\"\r\n");
    folder.Put("input.txt",
               "# frame event\n20 key 224\n21 key 30\n22 keyup 30\n25 key 30\n26 keyup 30\n27 keyup 224\n"
               "30 key 224\n31 key 35\n32 keyup 35\n33 keyup 224\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const RUN run = RunAiHostScript("player.cfg", 40);
    unsetenv("VEXGAME_INPUT_SCRIPT");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Instruments: 1 placed, drawn in "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Instrument slot 0: kind 1"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Instruments shown: 0"), std::string::npos) << run.output;
}

// The display-mode key (Ctrl+S) steps the on-screen display mode from the
// flight data alone to the data with the status lines, then to nothing:
// the last frame shows fewer texts than before.
TEST_F(ProgramTest, TheDisplayModeKeyStepsTheOnScreenDisplay) {
    CopyBuiltPlaneModels(folder);
    VFS::FlushFolderCaches();
    folder.Put("player.cfg", "mission_plane \"Fighter_One air player\"\r\n");
    folder.Put("input.txt",
               "# frame event\n20 key 224\n21 key 22\n22 keyup 22\n25 key 22\n26 keyup 22\n"
               "27 keyup 224\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const RUN run = RunAiHostScript("player.cfg", 40);
    unsetenv("VEXGAME_INPUT_SCRIPT");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t three = run.output.find("On-screen display mode: 3\n");
    ASSERT_NE(three, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("On-screen display mode: 0\n", three), std::string::npos) << run.output;
    const std::size_t log = run.output.find("frames described the player's plane, ");
    ASSERT_NE(log, std::string::npos) << run.output;
    int texts = -1;
    ASSERT_EQ(std::sscanf(run.output.c_str() + log, "frames described the player's plane, %d texts", &texts),
              1);
    EXPECT_LE(texts, 2) << "no flight data in the last frame, at most the frame rate" << run.output;
}

// The fire key (Space) held while the player may fire (offline: always)
// presses the first trigger of the player's fighter: its guns fire until
// the key is released.
TEST_F(ProgramTest, TheFireKeyFiresThePlayersGuns) {
    CopyBuiltPlaneModels(folder);
    VFS::FlushFolderCaches();
    folder.Put("player.cfg", "mission_plane \"Fighter_One air player\"\r\n");
    // Ctrl+T at frame 45 speeds the game up; the status lines show the factor.
    folder.Put("input.txt",
               "# frame event\n20 key 44\n40 keyup 44\n45 key 224\n45 key 23\n46 keyup 23\n"
               "46 keyup 224\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const RUN run = RunAiHostScript("player.cfg", 60);
    unsetenv("VEXGAME_INPUT_SCRIPT");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t at = run.output.find("Plane guns: Fighter One(0) fired ");
    ASSERT_NE(at, std::string::npos) << run.output;
    int rounds = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + at, "Plane guns: Fighter One(0) fired %d rounds", &rounds), 1);
    EXPECT_GT(rounds, 5) << run.output;
    EXPECT_NE(run.output.find("Status lines at the mission's end: time acceleration x2 shown"),
              std::string::npos)
        << run.output;
}

// The chat key (Enter) in flight opens the chat line over the program's key
// hooks; the typed characters go into it and it is drawn each frame until
// Enter closes it. The chat list key (Alt+Enter) then opens the quick
// messages' choice menu, drawn until its second item, selected with 2, is
// chosen with Enter.
TEST_F(ProgramTest, TheChatKeyOpensTheChatLineAndTheChoiceMenuIsDrawn) {
    CopyBuiltPlaneModels(folder);
    VFS::FlushFolderCaches();
    folder.Put("player.cfg", "mission_plane \"Fighter_One air player\"\r\n");
    folder.Put("Messages.txt", "Cover me\r\nAttack\r\n");
    folder.Put("input.txt",
               "# frame event\n20 key 40\n20 char 13\n21 keyup 40\n22 char 104\n23 char 105\n"
               "30 key 40\n30 char 13\n31 keyup 40\n"
               "40 key 226\n41 key 40\n41 char 13\n42 keyup 40\n43 keyup 226\n"
               "50 key 31\n50 char 50\n51 keyup 31\n52 key 40\n52 char 13\n53 keyup 40\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const RUN run = RunAiHostScript("player.cfg", 60);
    unsetenv("VEXGAME_INPUT_SCRIPT");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t at = run.output.find("Flight HUD at the mission's end: chat line drawn in ");
    ASSERT_NE(at, std::string::npos) << run.output;
    unsigned chatFrames = 0, menuFrames = 0;
    char last[64] = {};
    int list = -2;
    ASSERT_EQ(std::sscanf(run.output.c_str() + at,
                          "Flight HUD at the mission's end: chat line drawn in %u frames, last \"%63[^\"]\"; "
                          "choice menu drawn in %u frames, last list %d",
                          &chatFrames, last, &menuFrames, &list),
              4)
        << run.output.substr(at, 200);
    // The line is open from frame 20 to frame 30, the menu from 41 to 52.
    EXPECT_GE(chatFrames, 5u);
    EXPECT_LE(chatFrames, 12u);
    const std::string drawn = last;
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_EQ(drawn.substr(drawn.size() - 2), "hi") << drawn;
    EXPECT_GE(menuFrames, 5u);
    EXPECT_LE(menuFrames, 12u);
    EXPECT_EQ(list, 0);
    // Offline the chosen quick message goes to the game's log.
    EXPECT_NE(run.output.find("Event: Attack"), std::string::npos) << run.output;
}

// Ctrl+L opens the side statistics over the darkened world; the second
// press goes back to the flight view.
TEST_F(ProgramTest, TheSideStatisticsKeyShowsItsMessageScreen) {
    const RUN run = RunPlayersFlight("Fighter_One air player",
                                     "20 key 224\n21 key 15\n22 keyup 15\n23 keyup 224\n"
                                     "40 key 224\n41 key 15\n42 keyup 15\n43 keyup 224\n",
                                     60);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t at = run.output.find("Message screens at the mission's end: ");
    ASSERT_NE(at, std::string::npos) << run.output;
    unsigned frames = 0;
    int last = -1;
    ASSERT_EQ(
        std::sscanf(run.output.c_str() + at,
                    "Message screens at the mission's end: %u frames drawn, last screen %d", &frames, &last),
        2);
    EXPECT_EQ(last, 7);
    EXPECT_GE(frames, 10u);
    EXPECT_LE(frames, 22u) << "closed again by the second press";
}

// The restart key (Ctrl+Tab) of the player's fighter standing on its spot
// moves it offline at once to a free spot of its airfield, placed there for
// the start; in the air the key does nothing.
TEST_F(ProgramTest, TheRestartKeyMovesTheStandingPlayersPlaneToASpotOfItsAirfield) {
    CopyBuiltPlaneModels(folder);
    VFS::FlushFolderCaches();
    folder.Put("input.txt", "# frame event\n30 key 224\n31 key 43\n31 char 9\n32 keyup 43\n33 keyup 224\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    struct CASE {
        const char* start;
        bool moved;
    } cases[] = {{"ground", true}, {"air", false}};
    for (const CASE& c : cases) {
        folder.Put("player.cfg", std::string("mission_plane \"Fighter_One ") + c.start + " player\"\r\n");
        const RUN run = RunProgram(VEXGAME_FAKE_PATH, folder.Path(),
                                   {"-framelimit=45", "-exec=player.cfg", "/AI:TeamCombat"});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const std::size_t at = run.output.find("Start airfield: Fighter One(0) moved to airfield ");
        EXPECT_EQ(at != std::string::npos, c.moved) << c.start << run.output;
        if (at == std::string::npos)
            continue;
        int airfield = -1, spot = -1;
        EXPECT_EQ(
            std::sscanf(run.output.c_str() + at,
                        "Start airfield: Fighter One(0) moved to airfield %d spot %d", &airfield, &spot),
            2);
        EXPECT_GE(airfield, 0);
        EXPECT_GE(spot, 0) << "on a spot";
    }
    unsetenv("VEXGAME_DEBUG_LOG");
    unsetenv("VEXGAME_INPUT_SCRIPT");
}

// A plane restarted more than 30 times is made afresh at the next restart:
// the first 30 presses move the same plane, the 31st replaces it, and the
// new one stands on the spot that restart booked.
TEST_F(ProgramTest, TheThirtyFirstRestartMakesThePlayersPlaneAfresh) {
    CopyBuiltPlaneModels(folder);
    VFS::FlushFolderCaches();
    std::string input = "# frame event\n";
    for (int press = 0; press < 31; ++press) {
        const int at = 30 + 10 * press;
        input += std::to_string(at) + " key 224\n" + std::to_string(at + 1) + " key 43\n" +
                 std::to_string(at + 1) + " char 9\n" + std::to_string(at + 2) + " keyup 43\n" +
                 std::to_string(at + 3) + " keyup 224\n";
    }
    folder.Put("input.txt", input);
    folder.Put("player.cfg", "mission_plane \"Fighter_One ground player\"\r\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const RUN run = RunProgram(VEXGAME_FAKE_PATH, folder.Path(),
                               {"-framelimit=345", "-exec=player.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_DEBUG_LOG");
    unsetenv("VEXGAME_INPUT_SCRIPT");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::size_t moved = 0, at = 0, thirtieth = std::string::npos;
    while ((at = run.output.find("Start airfield: Fighter One(0) moved to airfield ", at)) !=
           std::string::npos) {
        if (++moved == 30)
            thirtieth = at;
        ++at;
    }
    EXPECT_EQ(moved, 30u) << run.output;
    ASSERT_NE(thirtieth, std::string::npos) << run.output;
    const std::size_t replaced = run.output.find("Player's plane replaced: Fighter One(0)");
    ASSERT_NE(replaced, std::string::npos) << run.output;
    EXPECT_GT(replaced, thirtieth) << "not before the 31st restart";
    EXPECT_EQ(run.output.find("Player's plane replaced", replaced + 1), std::string::npos) << "once";
    const std::size_t fresh = run.output.find("Start airfield: Fighter One(1) moved to airfield ", replaced);
    ASSERT_NE(fresh, std::string::npos) << run.output;
    int spot = -1;
    EXPECT_EQ(std::sscanf(run.output.c_str() + fresh,
                          "Start airfield: Fighter One(1) moved to airfield %*d spot %d", &spot),
              1);
    EXPECT_GE(spot, 0) << "on the spot the restart booked";
}

// The player's fighter in the air over terrain 1 with the nose-down key
// (Up) held: its controls steer it into the ground, and the crash ends its
// flight through EndPlayerFlight as destroyed in flight (code 8, the plane
// exploding, no wreck left), the next player's plane following once the
// result's 8 s and the continue prompt's 5 s ("ExitAsCrash") are over, one
// tick a frame.
TEST_F(ProgramTest, AHeldNoseDownKeyCrashesThePlayersPlaneAndEndsItsFlight) {
    CopyBuiltPlaneModels(folder);
    VFS::FlushFolderCaches();
    folder.Put("player.cfg", "mission_plane \"Fighter_One air player\"\r\n");
    folder.Put("input.txt", "# frame event\n5 key 82\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const RUN run = RunAiHostScript("player.cfg", 880);
    unsetenv("VEXGAME_INPUT_SCRIPT");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t started = run.output.find("Player's plane started: Fighter One(0) at (");
    ASSERT_NE(started, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Pilot : player", started), std::string::npos)
        << "the player's pilot steers it";
    // The flight ends with a result of its own (not the mission's end), the
    // plane is replaced by the next one, which starts on its airfield.
    const std::size_t loss = run.output.find("Player's loss: code 0x08", started);
    ASSERT_NE(loss, std::string::npos) << run.output;
    const std::size_t replaced = run.output.find("Player's plane replaced: Fighter One(0)", loss);
    ASSERT_NE(replaced, std::string::npos) << run.output;
    float x = 0, y = 0, z = 0;
    ASSERT_EQ(
        std::sscanf(run.output.c_str() + run.output.find(" at (", replaced), " at (%f, %f, %f)", &x, &y, &z),
        3);
    EXPECT_LT(z, 10.0f) << "on the ground";
    EXPECT_NE(run.output.find("Player's plane started: Fighter One(1)", replaced), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Wrecks at the mission's end: 0"), std::string::npos) << run.output;
    // The result line reaches the flight messages; the result's second view
    // (the wrecked plane is in state 4) recedes from the place the flight ended.
    EXPECT_NE(run.output.find("Flight message 972: ", loss), std::string::npos) << run.output;
    const std::size_t view = run.output.find("Result view ", loss);
    ASSERT_NE(view, std::string::npos) << run.output;
    int mode = 0;
    float cx = 0, cy = 0, cz = 0, distance = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + view, "Result view %d at (%f, %f, %f), distance %f", &mode,
                          &cx, &cy, &cz, &distance),
              5)
        << run.output;
    EXPECT_EQ(mode, 14);
    EXPECT_NEAR(cx, x, 50.0f) << run.output.substr(view, 80);
    EXPECT_NEAR(cy, y, 50.0f) << run.output.substr(view, 80);
}

// At the frame limit the running flight of the player's plane has no
// settled result: the mission's end settles it with the leave code 0x11, a
// landing without a hit.
// With "/PerfMon" the AI host's mission claims a slot of the shared status
// block under its name and publishes it on its timer, first 4000 ms of
// tick time after its start.
TEST_F(ProgramTest, ThePerfMonOptionPublishesTheMissionsStatusBlock) {
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const RUN run =
        RunProgram(VEXGAME_FAKE_PATH, folder.Path(), {"-framelimit=260", "/AI:TeamCombat", "/PerfMon"});
    unsetenv("VEXGAME_DEBUG_LOG");
    platform::RemoveSharedBlock(SHARED_STATUS_BLOCK::BlockName("Skyrend30"));
    platform::RemoveSharedBlock(SHARED_STATUS_BLOCK::MutexName("Skyrend30"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t slot = run.output.find("Status block: slot ");
    ASSERT_NE(slot, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Status block published in slot ", slot), std::string::npos) << run.output;
}

TEST_F(ProgramTest, TheMissionsEndSettlesTheRunningFlightOfThePlayersPlane) {
    CopyBuiltPlaneModels(folder);
    VFS::FlushFolderCaches();
    folder.Put("player.cfg", "mission_plane \"Fighter_One ground player\"\r\n");
    const RUN run = RunAiHostScript("player.cfg", 40);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t ended = run.output.find("Mission ended: ");
    ASSERT_NE(ended, std::string::npos) << run.output;
    const std::size_t loss = run.output.find("Player's loss: code 0x11 score 1 ", ended);
    ASSERT_NE(loss, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Flight result: ", loss), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Plane at the mission's end: Fighter One(0)", loss), std::string::npos);
    EXPECT_EQ(run.output.find("Plane guns: "), std::string::npos) << "no fire key, no rounds";
}

// The AI host's team combat as a ground start, in a later archive: the
// player's fighter placed on the airfield gets the take-off arrow from the
// model the objects' name table names, and the arrow goes with the mission.
// The built models with the arrow's, and the arena's game definition with
// ground starts ("Start = g") in a data file of its own.
void PutGroundStartArena(const TESTING::SCRATCH_FOLDER& folder) {
    CopyBuiltPlaneModels(folder);
    std::filesystem::copy(std::string(OXLIN_RUN_FOLDER) + "/OBJECTS", folder.Path() + "/OBJECTS",
                          std::filesystem::copy_options::recursive);
    std::ifstream in(std::string(OXLIN_DATA_SOURCE) + "/GameDefsAI/TeamCombat.cfg.txt", std::ios::binary);
    std::string source((std::istreambuf_iterator<char>(in)), {});
    const std::size_t start = source.find("Start = a");
    ASSERT_NE(start, std::string::npos);
    source.replace(start, 9, "Start = g");
    GAMEDATA::ARCHIVE_WRITER archive;
    std::string name, stored, error;
    ASSERT_TRUE(GAMEDATA::PrepareSourceFile("GameDefsAI/TeamCombat.cfg.txt", source, &name, &stored, &error))
        << error;
    archive.AddFile("GameDefsAI\\TeamCombat.cfg", stored);
    folder.Put("Data01.all", archive.Write(1262304000));
    VFS::FlushFolderCaches();
    folder.Put("player.cfg", "mission_plane \"Fighter_One ground player\"\r\n");
}

TEST_F(ProgramTest, AGroundStartGivesThePlayersFighterTheTakeOffArrow) {
    PutGroundStartArena(folder);
    const RUN run = RunAiHostScript("player.cfg", 30);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t made = run.output.find("Take-off arrow made: OBJECTS\\ARROW3D\\Arrow3d.o6");
    ASSERT_NE(made, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Take-off arrow made", made + 1), std::string::npos) << "one arrow a plane";
    EXPECT_EQ(run.output.find("Took off at "), std::string::npos) << "still on the ground" << run.output;
}

// The player's fighter placed flying in an arena of ground starts gets the
// take-off arrow and has lifted off (airborne, above 20 m/s) at the first
// check: the arrow goes and the take-off time is posted once, on the screen
// among the mission's messages, while the information text goes on
// describing the plane.
TEST_F(ProgramTest, LiftingOffRemovesTheArrowAndPostsTheTakeOffTimeOnce) {
    PutGroundStartArena(folder);
    folder.Put("player.cfg", "mission_plane \"Fighter_One air player\"\r\n");
    const RUN run = RunAiHostScript("player.cfg", 40);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t made = run.output.find("Take-off arrow made: ");
    ASSERT_NE(made, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Take-off arrow made: ", made + 1), std::string::npos) << "not made again";
    const std::size_t posted = run.output.find("Take-off arrow: Took off at ", made);
    ASSERT_NE(posted, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Take-off arrow: ", posted + 1), std::string::npos)
        << "posted once" << run.output;
    const std::size_t messages = run.output.find("Screen messages at the mission's end: \"Took off at ");
    ASSERT_NE(messages, std::string::npos) << run.output;
    const std::size_t line = run.output.find('\n', messages);
    EXPECT_EQ(run.output.find("Took off at ", messages + 40), run.output.find("Took off at ", line))
        << "one message" << run.output;
    const std::size_t displays = run.output.find("Flight displays at the mission's end: ");
    ASSERT_NE(displays, std::string::npos) << run.output;
    unsigned described = 0;
    int texts = 0;
    ASSERT_EQ(
        std::sscanf(run.output.c_str() + displays,
                    "Flight displays at the mission's end: %u frames described the player's plane, %d texts",
                    &described, &texts),
        2);
    EXPECT_GT(described, 30u);
    EXPECT_GE(texts, 20) << "the flight data after the take-off" << run.output;
}

// The player's fighter standing at a ground start rolls by the keys: Ctrl+E
// starts its engines and keypad + held opens the throttle, which reaches
// the plane without a stick or surface key; it rolls down the field. With
// the throttle key alone its engines stay off and it stands.
TEST_F(ProgramTest, ThePlayersFighterRollsFromAGroundStartByTheEngineAndThrottleKeys) {
    PutGroundStartArena(folder);
    const struct {
        const char* keys;
        bool rolls;
    } kCases[] = {{"20 key 224\n21 key 8\n22 keyup 8\n23 keyup 224\n25 key 87\n", true},
                  {"25 key 87\n", false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.keys);
        folder.Put("input.txt", std::string("# frame event\n") + c.keys);
        setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
        setenv("VEXGAME_DEBUG_LOG", "1", 1);
        const RUN run = RunProgram(VEXGAME_FAKE_PATH, folder.Path(),
                                   {"-framelimit=480", "-exec=player.cfg", "/AI:TeamCombat"});
        unsetenv("VEXGAME_DEBUG_LOG");
        unsetenv("VEXGAME_INPUT_SCRIPT");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        PLACE start, end;
        const char* const kStarted = "Player's plane started: Fighter One(0) at (";
        const std::size_t started = run.output.find(kStarted);
        ASSERT_NE(started, std::string::npos) << run.output;
        ASSERT_EQ(std::sscanf(run.output.c_str() + started + std::strlen(kStarted), "%f, %f, %f", &start.x,
                              &start.y, &start.z),
                  3);
        ASSERT_TRUE(ReadPlaneAtEnd(run.output, started, end));
        const float rolled = std::hypot(end.x - start.x, end.y - start.y);
        if (c.rolls)
            EXPECT_GT(rolled, 25.0f) << run.output;
        else
            EXPECT_LT(rolled, 1.0f) << run.output;
        EXPECT_NE(run.output.find(" state 0 steps ", run.output.find("Plane at the mission's end: ")),
                  std::string::npos)
            << "standing or rolling, not stopped" << run.output;
    }
}

// With the cockpit models the data tool drew in the folder the player's
// fighter flies in the cockpit view (mode 2): the game data's description
// of its cockpit gives the eye, 0.9 above the plane and 0.3 ahead, where
// the view camera stands each frame.
TEST_F(ProgramTest, ThePlayersFighterFliesInTheCockpitViewAtThePilotsEye) {
    CopyBuiltPlaneModels(folder);
    std::filesystem::copy(std::string(OXLIN_RUN_FOLDER) + "/PLANES", folder.Path() + "/PLANES",
                          std::filesystem::copy_options::recursive);
    VFS::FlushFolderCaches();
    folder.Put("player.cfg", "mission_plane \"Fighter_One air player\"\r\n");
    folder.Put("input.txt", "# frame event\n20 key 44\n24 keyup 44\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const RUN run = RunAiHostScript("player.cfg", 40);
    unsetenv("VEXGAME_INPUT_SCRIPT");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Cockpit FIGHTER1_CP: model PLANES\\CBN\\FIGHTER1_CBN"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("View: no cockpit model"), std::string::npos) << run.output;
    VIEW_AT_END view;
    ASSERT_TRUE(ReadViewAtEnd(run.output, 0, view));
    const auto [mode, x, y, z, far, px, py, pz] = view;
    EXPECT_EQ(mode, 2);
    EXPECT_NEAR(z, pz + 0.9f, 0.3f) << run.output;
    EXPECT_NEAR(x, px, 0.5f) << run.output;
    EXPECT_NEAR(y, py, 2.0f) << "one frame's ticks of flight at most" << run.output;
    // The cockpit's draw controller moves the needles as the fighter flies.
    float early[3] = {}, late[3] = {};
    int earlyFrames = 0, lateFrames = 0;
    const std::size_t first = run.output.find("Cockpit gauges at frame 10: ");
    const std::size_t last = run.output.find("Cockpit gauges at the mission's end: ");
    ASSERT_NE(first, std::string::npos) << run.output;
    ASSERT_NE(last, std::string::npos) << run.output;
    ASSERT_EQ(std::sscanf(run.output.c_str() + first,
                          "Cockpit gauges at frame 10: frames %d airspeed %f altimeter %f hour %f",
                          &earlyFrames, &early[0], &early[1], &early[2]),
              4);
    ASSERT_EQ(std::sscanf(run.output.c_str() + last,
                          "Cockpit gauges at the mission's end: frames %d airspeed %f altimeter %f hour %f",
                          &lateFrames, &late[0], &late[1], &late[2]),
              4);
    EXPECT_GE(earlyFrames, 10);
    EXPECT_GE(lateFrames, 30) << "every frame in the cockpit view" << run.output;
    EXPECT_GT(late[0], 0.1f) << "the airspeed needle shows the air start's speed" << run.output;
    EXPECT_NEAR(late[0], early[0], 0.05f) << "flying level at a steady speed" << run.output;
    // The fire key shows the wing guns' muzzle fire under the cockpit's muzzles.
    const std::size_t fire = run.output.find("Cockpit muzzle fire: ");
    ASSERT_NE(fire, std::string::npos) << run.output;
    int shown = 0, models = 0, frame = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + fire, "Cockpit muzzle fire: %d of %d models shown at frame %d",
                          &shown, &models, &frame),
              3);
    EXPECT_EQ(models, 4) << "one fire model under each wing gun's muzzle";
    EXPECT_GE(shown, 1);
    EXPECT_GT(frame, 10) << "not before the key" << run.output;
    // The gun sight stands where the guns converge ahead: in front of the
    // eye, near the middle of the screen.
    const std::size_t status = run.output.find("Status lines at the mission's end: ");
    ASSERT_NE(status, std::string::npos) << run.output;
    const std::size_t converge = run.output.find("guns converge at (", status);
    ASSERT_NE(converge, std::string::npos) << run.output;
    float sx = 0.0f, sy = 0.0f, depth = -1.0f;
    ASSERT_EQ(
        std::sscanf(run.output.c_str() + converge, "guns converge at (%f, %f) depth %f", &sx, &sy, &depth),
        3);
    EXPECT_GE(depth, 0.0f) << run.output;
    EXPECT_LT(depth, 1.0f) << run.output;
    EXPECT_NEAR(sx, 320.0f, 30.0f) << "the middle of the 640 x 480 picture" << run.output;
    EXPECT_GE(sy, 240.0f) << "a little below the eye's level" << run.output;
    EXPECT_LT(sy, 300.0f) << run.output;
}

// The player's fighter flying in the cockpit view loses its left wing: the
// plane model is cut and the cockpit model, whose levels match the plane's
// in the type record, loses the same wing at the same level.
TEST_F(ProgramTest, ThePlayersBrokenWingIsCutOffTheCockpitModelToo) {
    CopyBuiltPlaneModels(folder);
    std::filesystem::copy(std::string(OXLIN_RUN_FOLDER) + "/PLANES", folder.Path() + "/PLANES",
                          std::filesystem::copy_options::recursive);
    VFS::FlushFolderCaches();
    folder.Put("player.cfg", "mission_plane \"Fighter_One air player breakwing\"\r\n");
    const RUN run = RunAiHostScript("player.cfg", 120);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(run.output.find("Plane wing shot: Fighter One(0)"), std::string::npos) << run.output;
    const std::size_t cut = run.output.find("Cockpit section 0 of Fighter One(0): ");
    ASSERT_NE(cut, std::string::npos) << run.output;
    int level = -1;
    ASSERT_EQ(
        std::sscanf(run.output.c_str() + cut, "Cockpit section 0 of Fighter One(0): cut at level %d", &level),
        1)
        << run.output.substr(cut, 80);
    EXPECT_GE(level, 0);
    EXPECT_LT(level, 3);
}

// "/Japan" makes the dialogs' input-method subscriber and switches their
// handling of the input method on at start; the debug log tells both.
TEST_F(ProgramTest, JapaneseStartSwitchesTheDialogsInputMethodHandlingOn) {
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const RUN run = RunProgram(VEXGAME_FAKE_PATH, folder.Path(), {"-framelimit=5", "/Japan"});
    unsetenv("VEXGAME_DEBUG_LOG");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t created = run.output.find("input-method subscriber created");
    const std::size_t on = run.output.find("input-method handling on");
    ASSERT_NE(created, std::string::npos) << run.output;
    ASSERT_NE(on, std::string::npos) << run.output;
    EXPECT_LT(created, on);
}

// With "/Net" and no server the failure notice opens in a real box; a
// scripted click on its button (the box's cancel button at units 399, 337:
// pixels 320, 270 of the 640 x 480 headless screen) closes it and the program
// ends long before its frame limit.
TEST_F(ProgramTest, NetworkFailureNoticeClosesOnAScriptedClick) {
    folder.Put("input.txt",
               "# frame event\n1 move 320 270\n30 press 0\n31 release 0\n90 press 0\n91 release 0\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const RUN run = RunProgram(VEXGAME_FAKE_PATH, folder.Path(), {"/Net", "-framelimit=5000"});
    unsetenv("VEXGAME_INPUT_SCRIPT");
    // The notice told of a failure: the program ends with 1.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Notice: "), std::string::npos) << run.output;
    const std::size_t opened = run.output.find("dialog opened: SIMPLE_CANCEL");
    const std::size_t pressed = run.output.find("cancel pressed");
    EXPECT_NE(opened, std::string::npos) << run.output;
    EXPECT_NE(pressed, std::string::npos) << run.output;
    EXPECT_LT(opened, pressed) << run.output;
}

// With "/Net" and a ticket naming the test session server the program
// connects, enters the application space as "als", announces its version
// (message 222), gets a matching answer, and at the frame limit leaves the
// space, disconnects and ends the channel.
TEST_F(ProgramTest, NetworkStartConnectsAnnouncesItsVersionAndLeavesCleanly) {
    QLNK_TESTING::SESSION_SERVER server;
    server.SetApplicationHook([&server](std::uint16_t, const std::vector<std::uint8_t>& data) {
        if (!data.empty() && data[0] == 222)
            server.SendApplication(0, MatchingVersionAnswer());
    });
    const std::string address = "127.0.0.1:" + std::to_string(ntohs(server.Address().sin_port));
    ASSERT_TRUE(NET::WriteLoginTicket(folder.Path() + "/", address, "pilot7", "/Net"));
    const RUN run = RunProgram(VEXGAME_FAKE_PATH, folder.Path(), {"/Net", "-framelimit=200"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(std::ifstream(folder.Path() + "/ticket.tiv").good());

    const std::vector<QLNK_TESTING::SERVER_PACKET> packets = server.Packets();
    ASSERT_FALSE(packets.empty()) << run.output;
    // The packet header's SYN (with the connect record) first, FIN last.
    constexpr std::uint32_t kSyn = 1u << 12, kFin = 1u << 11;
    EXPECT_NE(packets.front().header.flags & kSyn, 0u);
    EXPECT_NE(packets.back().header.flags & kFin, 0u);
    // The system requests in order: enter (as "als"), exit, disconnect.
    std::vector<int> commands;
    for (const std::vector<std::uint8_t>& request : server.Requests()) {
        // The message word, in network order: the command in its low 16 bits.
        const std::uint32_t word =
            static_cast<std::uint32_t>(request[0]) << 24 | request[1] << 16 | request[2] << 8 | request[3];
        commands.push_back(static_cast<int>(word & 0xFFFF));
        if ((word & 0xFFFF) == 4) {
            EXPECT_STREQ(reinterpret_cast<const char*>(request.data() + 48), "als");
        }
    }
    EXPECT_EQ(commands, (std::vector<int>{4, 5, 2})) << run.output;
    // Message 222 with the client version 109 and the server protocol 157.
    const std::vector<std::vector<std::uint8_t>> messages = server.Applications();
    ASSERT_FALSE(messages.empty());
    ASSERT_EQ(messages.front().size(), 33u);
    EXPECT_EQ(messages.front()[0], 222);
    EXPECT_EQ(messages.front()[1], 109);
    EXPECT_EQ(messages.front()[5], 157);
}

// The server ends the session in the lobby: nobody can answer the notice of
// the loss (text 176) in a headless run, and the program ends with 1.
TEST_F(ProgramTest, ALostConnectionInTheLobbyIsToldAndEndsWithOne) {
    QLNK_TESTING::SESSION_SERVER server;
    server.SetApplicationHook([&server](std::uint16_t, const std::vector<std::uint8_t>& data) {
        if (data.empty() || data[0] != 222)
            return;
        server.SendApplication(0, MatchingVersionAnswer());
        server.SendFin();
    });
    const std::string address = "127.0.0.1:" + std::to_string(ntohs(server.Address().sin_port));
    ASSERT_TRUE(NET::WriteLoginTicket(folder.Path() + "/", address, "pilot7", "/Net"));
    const RUN run = RunProgram(VEXGAME_FAKE_PATH, folder.Path(), {"/Net", "-framelimit=100000"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Notice: The connection to the game server was lost."), std::string::npos)
        << run.output;
    // Told and ended at once: no game was entered after it.
    EXPECT_EQ(run.output.find("Mission scripts started", run.output.find("Notice: ")), std::string::npos)
        << run.output;
}

// The lobby's answers the test waits for: the probe echoed unchanged, the
// refused join's keep-alive, the plane status request answered without a
// plane, the time probe's answer and the private message's receipt.
struct LOBBY_ANSWERS {
    bool echo = false, keepAlive = false, planeStatus = false, timeAnswer = false, receipt = false;
    bool timeStamp = false, noGameDefinition = false, receiptText = false;

    void Note(const std::vector<std::uint8_t>& message) {
        echo = echo || message == std::vector<std::uint8_t>{67, 5, 6, 7};
        keepAlive = keepAlive || message == std::vector<std::uint8_t>{67};
        planeStatus = planeStatus || message == std::vector<std::uint8_t>{39};
        if (message.size() == 9 && message[0] == 89) {
            timeAnswer = true;
            timeStamp = std::vector<std::uint8_t>(message.begin() + 1, message.begin() + 5) ==
                        std::vector<std::uint8_t>{1, 2, 3, 4};
        }
        if (message.size() == 66 && message[1] == 131) {
            receipt = true;
            noGameDefinition = message[0] == 233;
            receiptText = message[34] == 'A';
        }
    }
    bool All() const { return echo && keepAlive && planeStatus && timeAnswer && receipt; }
};

// After the version check the session stays alive in the lobby: the
// server's keep-alive probe comes back unchanged, its time probe is answered
// with the library's clock, its text reaches the event log, and a bundle
// carrying a refused join and a private message reaches their handlers (a
// keep-alive at once, a receipt). Once every answer is in, the server ends
// the session and the program ends with the loss's 1, however long the
// answers took on a loaded machine.
TEST_F(ProgramTest, NetworkLobbyAnswersTheServersProbesAndMessages) {
    QLNK_TESTING::SESSION_SERVER server;
    std::mutex lock;
    LOBBY_ANSWERS answers;
    server.SetApplicationHook([&](std::uint16_t, const std::vector<std::uint8_t>& data) {
        {
            std::lock_guard<std::mutex> held(lock);
            answers.Note(data);
            if (answers.All()) {
                server.SendFin();
                return;
            }
        }
        if (data.empty() || data[0] != 222)
            return;
        server.SendApplication(0, MatchingVersionAnswer());
        server.SendApplication(0, {67, 5, 6, 7});
        server.SendApplication(0, {89, 1, 2, 3, 4});
        server.SendApplication(0, {39});
        const std::string text = "Server says %s hello";
        std::vector<std::uint8_t> serverText{66, 0};
        serverText.insert(serverText.end(), text.begin(), text.end());
        serverText.push_back(0);
        server.SendApplication(0, serverText);
        std::vector<std::uint8_t> privateMessage(66, 0);
        privateMessage[0] = 97;
        privateMessage[2] = 'A';
        privateMessage.insert(privateMessage.end(), {'h', 'i', 0});
        std::vector<std::uint8_t> refused{201, 0xFD, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
        std::vector<std::uint8_t> bundle{13};
        for (std::vector<std::uint8_t>* entry : {&refused, &privateMessage}) {
            bundle.push_back(static_cast<std::uint8_t>(entry->size()));
            bundle.push_back(static_cast<std::uint8_t>(entry->size() >> 8));
            bundle.insert(bundle.end(), entry->begin(), entry->end());
        }
        server.SendApplication(0, bundle);
    });
    const std::string address = "127.0.0.1:" + std::to_string(ntohs(server.Address().sin_port));
    ASSERT_TRUE(NET::WriteLoginTicket(folder.Path() + "/", address, "pilot7", "/Net"));
    const RUN run = RunProgram(VEXGAME_FAKE_PATH, folder.Path(), {"/Net", "-framelimit=100000"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Event: Server says %s hello"), std::string::npos) << run.output;
    std::lock_guard<std::mutex> held(lock);
    EXPECT_TRUE(answers.echo) << "the probe echoed unchanged";
    EXPECT_TRUE(answers.keepAlive) << "the refused join's keep-alive";
    EXPECT_TRUE(answers.planeStatus) << "the plane status request answered without a plane";
    EXPECT_TRUE(answers.timeAnswer && answers.timeStamp) << "the time probe answered with its stamp";
    EXPECT_TRUE(answers.receipt && answers.receiptText) << "the private message's receipt";
    EXPECT_TRUE(answers.noGameDefinition) << "no game definition in the lobby";
}

TEST_F(ProgramTest, ABadInputScriptIsReportedAndIgnored) {
    folder.Put("input.txt", "1 jump 3\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const RUN run = RunProgram(VEXGAME_FAKE_PATH, folder.Path(), {"-framelimit=5"});
    unsetenv("VEXGAME_INPUT_SCRIPT");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("input.txt:1: not an input event: 1 jump 3"), std::string::npos) << run.output;
}

TEST_F(ProgramTest, WithoutStartupDataTheStartIsFatal) {
    std::remove((folder.Path() + "/Data.o6").c_str());
    const RUN run = RunProgram(VEXGAME_FAKE_PATH, folder.Path(), {"-framelimit=1"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.output.find("File Data.o6 not found"), std::string::npos) << run.output;
}

// A later archive that deletes the plane type list: the initialisation step
// ends the program with the fatal report naming the list.
TEST_F(ProgramTest, WithoutThePlaneTypeListTheStartIsFatal) {
    GAMEDATA::ARCHIVE_WRITER archive;
    archive.DeletePath("PLANES\\Planes.txt");
    folder.Put("Data01.all", archive.Write(1262304000));
    const RUN run = RunProgram(VEXGAME_FAKE_PATH, folder.Path(), {"-framelimit=5"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.output.find("No planes' definitions found! (file PLANES\\Planes.txt)"), std::string::npos)
        << run.output;
}

// The initialisation step loads the five weapon tables from the game data
// and the debug log names each with its record count; a later archive that
// deletes the gun table leaves a refusal in the log and the program runs on.
TEST_F(ProgramTest, TheWeaponTablesLoadAtInitialisationAndAnAbsenceIsNoted) {
    struct CASE {
        const char* what;
        bool deleted;
        std::vector<const char*> lines;
    };
    const CASE cases[] = {
        {"in the archive",
         false,
         {"Weapon table PLANES\\WPN\\GUNSTBL.TBG loaded: 2 records",
          "Weapon table PLANES\\WPN\\BOMBTBL.TBB loaded: 6 records",
          "Weapon table PLANES\\WPN\\ROCKTBL.TBR loaded: 2 records",
          "Weapon table PLANES\\WPN\\FUELTBL.TBF loaded: 4 records",
          "Weapon table PLANES\\WPN\\TORPTBL.TBT loaded: 2 records"}},
        {"deleted", true, {"Weapon table PLANES\\WPN\\GUNSTBL.TBG refused"}},
    };
    for (const CASE& c : cases) {
        if (c.deleted) {
            GAMEDATA::ARCHIVE_WRITER archive;
            archive.DeletePath("PLANES\\WPN\\GUNSTBL.TBG");
            folder.Put("Data01.all", archive.Write(1262304000));
        }
        setenv("VEXGAME_DEBUG_LOG", "1", 1);
        const RUN run = RunProgram(VEXGAME_FAKE_PATH, folder.Path(), {"-framelimit=5"});
        unsetenv("VEXGAME_DEBUG_LOG");
        EXPECT_EQ(run.exitCode, 0) << c.what << run.output;
        for (const char* line : c.lines)
            EXPECT_NE(run.output.find(line), std::string::npos) << c.what << ": " << line << run.output;
    }
}

TEST_F(ProgramTest, AMalformedSwitchValueIsRefusedNamingTheSwitch) {
    const RUN run = RunProgram(VEXGAME_FAKE_PATH, folder.Path(), {"-framelimit=abc"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.output.find("Bad value of the switch -framelimit: \"abc\""), std::string::npos)
        << run.output;
}

TEST_F(ProgramTest, AWriteFolderThatCannotHoldTheContainerIsFatalNamingTheFile) {
    const RUN run =
        RunProgram(VEXGAME_FAKE_PATH, folder.Path(), {"-framelimit=1", "-writefolder=/nonexistent/vex"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.output.find("The file /nonexistent/vex/Configs.cnf can neither be opened nor made"),
              std::string::npos)
        << run.output;
}

// Started through a symbolic link from elsewhere, or by its bare name (as
// through PATH), the program still works in the folder of its executable.
TEST_F(ProgramTest, TheProgramsFolderIsThatOfItsRealExecutable) {
    const std::string placed = APP_TEST::PlaceProgram(VEXGAME_FAKE_PATH, folder.Path());
    ASSERT_FALSE(placed.empty());
    TESTING::SCRATCH_FOLDER elsewhere{"vexgame-link"};
    const std::string link = elsewhere.Path() + "/vexgame";
    ASSERT_EQ(::symlink(placed.c_str(), link.c_str()), 0);
    struct CASE {
        std::string path;
        std::string argument0;
    };
    for (const CASE& c : {CASE{link, link}, CASE{placed, "vexgame"}}) {
        const RUN run = APP_TEST::WaitProgram(
            APP_TEST::StartProgram(c.path, c.argument0, elsewhere.Path(), {"-framelimit=2"}),
            elsewhere.Path());
        EXPECT_EQ(run.exitCode, 0) << c.argument0 << ": " << run.output;
    }
    EXPECT_EQ(folder.Get("Configs.cnf").rfind(std::string("PWF\x01", 4), 0), 0u) << "saved in its own folder";
}

// ---- the container of the game's files ----

// A container with one entry whose chain is broken: it starts on block 0,
// whose link points past the table.
std::string ContainerWithBrokenEntry(const std::string& name, const std::string& blockText) {
    unsigned char header[16] = {'P', 'W', 'F', 1};
    const std::int32_t directorySize = static_cast<std::int32_t>(8 + name.size() + 1);
    CORE::StoreLEInt32(header + 4, directorySize);
    CORE::StoreLEInt32(header + 8, 1);
    CORE::StoreLE16(header + 12, 1);
    std::string bytes(reinterpret_cast<const char*>(header), 16);
    std::string block = blockText;
    block.resize(4096, '\0');
    bytes += block;
    unsigned char record[8];
    CORE::StoreLEInt32(record, 0);
    CORE::StoreLEInt32(record + 4, 6000);
    bytes.append(reinterpret_cast<const char*>(record), 8);
    bytes += name + '\0';
    unsigned char link[4];
    CORE::StoreLEInt32(link, 99);
    bytes.append(reinterpret_cast<const char*>(link), 4);
    return bytes;
}

TEST_F(ProgramTest, ADamagedContainerIsKeptAsideAndANewOneWorks) {
    std::string damaged = ContainerWithBrokenEntry("vexgame.cnf", "the player's preferences");
    damaged[0] = 'Q';  // a foreign signature
    folder.Put("Configs.cnf", damaged);
    const RUN run = RunProgram(VEXGAME_FAKE_PATH, folder.Path(), {"-framelimit=2"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(folder.Get("Configs.cnf.bad"), damaged);
    EXPECT_NE(run.output.find("Configs.cnf.bad"), std::string::npos) << run.output;
    const std::string fresh = folder.Get("Configs.cnf");
    EXPECT_EQ(fresh.rfind(std::string("PWF\x01", 4), 0), 0u);
    EXPECT_NE(fresh.find(std::string("vexgame.cnf") + '\0'), std::string::npos)
        << "the preferences saved anew";
    // The next run reads it without a word.
    const RUN again = RunProgram(VEXGAME_FAKE_PATH, folder.Path(), {"-framelimit=2"});
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(again.output.find("damaged"), std::string::npos) << again.output;
    EXPECT_EQ(folder.Get("Configs.cnf.bad.1"), "");
}

TEST_F(ProgramTest, AnEntryWithABrokenChainSurvivesTheSaveAtExit) {
    const std::string container = ContainerWithBrokenEntry("keepsake.dat", "kept bytes");
    folder.Put("Configs.cnf", container);
    const RUN run = RunProgram(VEXGAME_FAKE_PATH, folder.Path(), {"-framelimit=2"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string saved = folder.Get("Configs.cnf");
    ASSERT_GT(saved.size(), 16u + 4096u);
    const auto* head = reinterpret_cast<const unsigned char*>(saved.data());
    const std::size_t directoryAt = 16 + 4096 * static_cast<std::size_t>(CORE::LoadLEInt32(head + 8));
    const std::string directory =
        saved.substr(directoryAt, static_cast<std::size_t>(CORE::LoadLEInt32(head + 4)));
    const std::size_t name = directory.find(std::string("keepsake.dat") + '\0');
    ASSERT_NE(name, std::string::npos) << "the record is still there";
    ASSERT_GE(name, 8u);
    const auto* record = reinterpret_cast<const unsigned char*>(directory.data()) + name - 8;
    EXPECT_EQ(CORE::LoadLEInt32(record), 0);
    EXPECT_EQ(CORE::LoadLEInt32(record + 4), 6000);
    EXPECT_EQ(saved.substr(16, 10), "kept bytes");
    EXPECT_NE(directory.find(std::string("vexgame.cnf") + '\0'), std::string::npos);
}

// ---- ending ----

// Ctrl-C and SIGTERM during a run without a frame limit end it through the
// normal shut-down: exit status 0, the preferences saved, the lock released.
TEST_F(ProgramTest, AStopSignalEndsAnEndlessRunThroughTheShutDown) {
    const std::string placed = APP_TEST::PlaceProgram(VEXGAME_FAKE_PATH, folder.Path());
    ASSERT_FALSE(placed.empty());
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        std::remove((folder.Path() + "/Configs.cnf").c_str());
        const pid_t child = APP_TEST::StartProgram(placed, placed, folder.Path(), {});
        ASSERT_NE(child, 0);
        // Frames run once the console is up.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (folder.Get("output.txt").find("con: initialized") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_EQ(::kill(child, signal), 0);
        const RUN run = APP_TEST::WaitProgram(child, folder.Path());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(folder.Get("Configs.cnf").find(std::string("vexgame.cnf") + '\0'), std::string::npos)
            << "the preferences were saved";
        platform::SINGLE_INSTANCE_LOCK lock;
        EXPECT_TRUE(lock.Acquire(platform::InstanceLockFolder(), kInstanceLockName))
            << "the lock was released";
    }
}

TEST_F(ProgramTest, ASecondCopyEndsWithThree) {
    platform::SINGLE_INSTANCE_LOCK running;
    ASSERT_TRUE(running.Acquire(platform::InstanceLockFolder(), kInstanceLockName));
    const RUN run = RunProgram(VEXGAME_FAKE_PATH, folder.Path(), {"-framelimit=1"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.output.find("Skyrend 3.5 is already running."), std::string::npos) << run.output;
}

}  // namespace

// A computer fighter over the runway with a hostile plane just ahead on its
// nose: its pilot aims and fires its fixed guns at it without a trigger.
TEST_F(ProgramTest, AComputerFightersPilotFiresItsFixedGunsAtAHostilePlaneAhead) {
    CopyBuiltPlaneModels(folder);
    folder.Put("pilot.cfg",
               "mission_plane \"Fighter_One air\"\r\nmission_plane \"Fighter_One air target\"\r\n");
    const RUN run = RunAiHostScript("pilot.cfg", 60);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t at = run.output.find("Plane pilot's guns: Fighter One(0) fired ");
    ASSERT_NE(at, std::string::npos) << run.output;
    int rounds = 0;
    ASSERT_EQ(
        std::sscanf(run.output.c_str() + at, "Plane pilot's guns: Fighter One(0) fired %d rounds", &rounds),
        1);
    EXPECT_GT(rounds, 0);
    EXPECT_EQ(run.output.find("Plane guns: Fighter One(0)"), std::string::npos) << "no trigger was pressed";
    EXPECT_EQ(run.output.find("Plane pilot's guns: Fighter One(1)"), std::string::npos)
        << "nothing on its nose";
}

// The player's fighter seen through the bomb sight: the bomb-sight camera
// stands under the plane each frame and looks down ahead of it, where its
// bombs would fall.
TEST_F(ProgramTest, ThePlayersFighterLooksThroughTheBombSightAtTheImpactPoint) {
    CopyBuiltPlaneModels(folder);
    VFS::FlushFolderCaches();
    folder.Put("sight.cfg", "mission_plane \"Fighter_One air player bombsight\"\r\n");
    const RUN run = RunAiHostScript("sight.cfg", 40);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t sight = run.output.find("Bomb sight at the mission's end: ");
    ASSERT_NE(sight, std::string::npos) << run.output;
    float heading = 0, depression = 0, x = 0, y = 0, z = 0;
    int type = -1;
    ASSERT_EQ(
        std::sscanf(run.output.c_str() + sight,
                    "Bomb sight at the mission's end: heading %f depression %f class %d eye (%f, %f, %f)",
                    &heading, &depression, &type, &x, &y, &z),
        6)
        << run.output;
    PLACE plane;
    ASSERT_TRUE(ReadPlaneAtEnd(run.output, sight, plane));
    const auto [px, py, pz] = plane;
    EXPECT_EQ(type, 2) << "no bombs: the sight keeps its start class";
    EXPECT_GT(depression, 0.05f) << "below the horizon";
    EXPECT_LT(depression, 3.14159f / 2.0f) << "ahead of the plane";
    EXPECT_NEAR(z, pz - 0.5f, 2.0f) << "just under the plane" << run.output;
    EXPECT_NEAR(std::hypot(x - px, y - py), 0.5f, 15.0f) << "one frame's flight at most";
}

// The bomb sight's keys: Ctrl+= narrows its field of view to the minimum,
// "-" held widens it again step by step, and Page Down held sweeps the
// sight back under the plane until the mission's end.
TEST_F(ProgramTest, TheBombSightKeysChangeItsFieldOfViewAndSweepIt) {
    CopyBuiltPlaneModels(folder);
    VFS::FlushFolderCaches();
    folder.Put("sight.cfg", "mission_plane \"Fighter_One air player bombsight\"\r\n");
    folder.Put("input.txt",
               "# frame event\n10 key 224\n11 key 46\n12 keyup 46\n13 keyup 224\n15 key 45\n18 keyup 45\n"
               "25 key 78\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const RUN run = RunAiHostScript("sight.cfg", 40);
    unsetenv("VEXGAME_INPUT_SCRIPT");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t sight = run.output.find("Bomb sight at the mission's end: ");
    ASSERT_NE(sight, std::string::npos) << run.output;
    const std::size_t tail = run.output.find(" angle ", sight);
    ASSERT_NE(tail, std::string::npos) << run.output.substr(sight, 200);
    float depression = 0, angle = 0;
    int sweep = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + sight,
                          "Bomb sight at the mission's end: heading %*f depression %f", &depression),
              1);
    ASSERT_EQ(std::sscanf(run.output.c_str() + tail, " angle %f sweep %d", &angle, &sweep), 2);
    constexpr float kMinimum = 0.05235988f, kStep = 0.008726646f, kDegree = 3.14159265f / 180.0f;
    EXPECT_GT(angle, kMinimum + 0.5f * kStep) << "widened after the minimum";
    EXPECT_LT(angle, kMinimum + 5.5f * kStep) << "by one step a frame at most";
    EXPECT_EQ(sweep, -1);
    EXPECT_GT(depression, 96.0f * kDegree) << "swept back under the plane";
    EXPECT_LT(depression, 122.0f * kDegree);
}

// A computer plane whose guns its gunners work, with a hostile plane ahead:
// past their first wake (10-15 s of the tick clock) the gunners find it,
// aim and fire.
TEST_F(ProgramTest, ComputerGunnersFireAtAHostilePlaneNearThem) {
    CopyBuiltPlaneModels(folder);
    folder.Put("gunners.cfg",
               "mission_plane \"Fighter_One air gunners\"\r\nmission_plane \"Fighter_One air target\"\r\n");
    const RUN run = RunAiHostScript("gunners.cfg", 450, 40);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t at = run.output.find("Plane gunners: Fighter One(0)'s ");
    ASSERT_NE(at, std::string::npos) << run.output;
    int gunners = 0, rounds = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + at,
                          "Plane gunners: Fighter One(0)'s %d gunners fired %d rounds", &gunners, &rounds),
              2);
    EXPECT_GT(gunners, 0);
    EXPECT_GT(rounds, 0);
    EXPECT_EQ(run.output.find("Plane guns: Fighter One(0)"), std::string::npos) << "no trigger was pressed";
    EXPECT_EQ(run.output.find("Plane gunners: Fighter One(1)"), std::string::npos);
}
