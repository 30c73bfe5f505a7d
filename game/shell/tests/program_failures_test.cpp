// The program tells the person why it cannot go on, and ends with 1: a game
// the /AI: switch names that is not there, a game on a terrain the data does
// not hold, films that cannot be played, a notice nobody can answer in a
// headless run; a damaged archive is named with what is wrong. An exit() mid-run (as a lost display
// connection makes) ends cleanly with a terrain loaded, and the scenario words say what they did or why not.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "film/testing/every_family_film.h"
#include "shell/tests/app_test_support.h"
#include "shell/tests/later_archive.h"
#include "shell/tests/program_run.h"
#include "testing/scratch_folder.h"

namespace {

using APP_TEST::RUN;
using APP_TEST::RunProgram;

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// A later archive whose team combat is played on the terrain given.
std::string TeamCombatOnTerrain(int terrain) {
    std::string source = FileBytes(std::string(OXLIN_DATA_SOURCE) + "/GameDefsAI/TeamCombat.cfg.txt");
    const std::size_t at = source.find("Terrain = 1");
    if (at == std::string::npos) {
        ADD_FAILURE() << "the team combat names no terrain";
        return {};
    }
    source.replace(at, 11, "Terrain = " + std::to_string(terrain));
    return APP_TEST::LaterArchiveWith("GameDefsAI/TeamCombat.cfg.txt", source);
}

class ProgramFailures : public ::testing::Test {
protected:
    void SetUp() override {
        // The program opens the sound device: the null back-end, no sound card.
        setenv("ALSOFT_DRIVERS", "null", 0);
        ASSERT_FALSE(folder.Path().empty());
        std::filesystem::copy_file(std::string(OXLIN_RUN_FOLDER) + "/Data.o6", folder.Path() + "/Data.o6",
                                   std::filesystem::copy_options::overwrite_existing);
        APP_TEST::PlaceGameArchive(folder.Path());
    }

    RUN Run(const std::vector<std::string>& arguments) {
        return RunProgram(VEXGAME_FAKE_PATH, folder.Path(), arguments);
    }

    TESTING::SCRATCH_FOLDER folder{"vexgame-failures"};
};

TEST_F(ProgramFailures, AGameTheAiSwitchNamesThatIsNotThereEndsWithAMessageAndOne) {
    struct CASE {
        std::string list;
        std::string named;  // what the message names
    };
    const CASE cases[] = {
        {"NoSuchGame", "\"GameDefsAI\\NoSuchGame.cfg\""},
        {"../../etc/passwd", "\"GameDefsAI\\../../etc/passwd.cfg\""},
        {std::string(5000, 'x'), "\"GameDefsAI\\xxxxxxxx"},
    };
    for (const CASE& c : cases) {
        const RUN run = Run({"-framelimit=100000", "/AI:" + c.list});
        EXPECT_EQ(run.exitCode, 1) << run.output.substr(0, 2000);
        const std::size_t message = run.output.find("The game definition " + c.named);
        ASSERT_NE(message, std::string::npos) << run.output.substr(0, 2000);
        // A name of any length gives a message of a readable one.
        const std::size_t end = run.output.find('\n', message);
        EXPECT_LE(end - message, 410u);
    }
}

TEST_F(ProgramFailures, AGameOnATerrainTheDataDoesNotHoldEndsWithAMessageAndOne) {
    folder.Put("Data01.all", TeamCombatOnTerrain(7));
    const RUN run = Run({"-framelimit=100000", "/AI:TeamCombat"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("is played on terrain 7, which the game data does not hold (no "
                              "Trn07\\TrnDescr.dat)"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("Terrain 7 loaded"), std::string::npos) << "no empty world" << run.output;
}

// A damaged first archive is fatal, naming it and what is wrong in words;
// a damaged later one is left out with a warning and the game goes on.
TEST_F(ProgramFailures, ADamagedArchiveIsNamedWithWhatIsWrong) {
    const std::string archive = folder.Get("Data00.all");
    struct CASE {
        std::string bytes;
        const char* why;
    };
    const CASE cases[] = {
        {archive.substr(0, archive.size() / 2), "The game data Data00.all is damaged and cannot be read: "},
        {archive.substr(0, 10),
         "The game data Data00.all is damaged and cannot be read: it is shorter than its header"},
    };
    for (const CASE& c : cases) {
        folder.Put("Data00.all", c.bytes);
        const RUN run = Run({"-framelimit=40", "/AI:TeamCombat"});
        EXPECT_NE(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(c.why), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("unknown error"), std::string::npos) << run.output;
    }
    folder.Put("Data00.all", archive);
    folder.Put("Data01.all", archive.substr(0, archive.size() / 2));
    const RUN run = Run({"-framelimit=40", "/AI:TeamCombat"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Warning: the game data Data01.all is damaged and left out: "),
              std::string::npos)
        << run.output;
}

// A missing film, an empty one and one cut inside its header: the notice
// names the film (text 237) with text 238, and the program ends with 1.
TEST_F(ProgramFailures, AFilmThatCannotBeReadShowsTheNoticeAndEndsWithOne) {
    std::filesystem::create_directories(folder.Path() + "/FILM");
    ASSERT_TRUE(FILM_TESTING::WriteEveryFamilyFilm(folder.Path() + "/FILM/whole.Vex", 20));
    folder.Put("FILM/empty.Vex", "");
    folder.Put("FILM/cut.Vex", folder.Get("FILM/whole.Vex").substr(0, 100));
    for (const char* name : {"missing.Vex", "empty.Vex", "cut.Vex"}) {
        const RUN run = Run({"-framelimit=100000", name});
        EXPECT_EQ(run.exitCode, 1) << name << run.output;
        const std::string notice = "Notice: Cannot play the film " + folder.Path() + "/FILM/" + name +
                                   " The film is damaged or of another version.";
        EXPECT_NE(run.output.find(notice), std::string::npos) << name << run.output;
    }
    // The whole film plays to its end and ends with 0.
    const RUN whole = Run({"-framelimit=100000", "whole.Vex"});
    EXPECT_EQ(whole.exitCode, 0) << whole.output;
    EXPECT_EQ(whole.output.find("Notice: "), std::string::npos) << whole.output;
}

// Headless and without scripted input nobody can press the notice's button:
// it is answered at once, its text on standard error, and the program ends
// with 1 long before the frame limit (which would end it with 0).
TEST_F(ProgramFailures, AHeadlessNoticeNobodyCanAnswerIsAnsweredAtOnce) {
    const RUN run = Run({"/Net", "-framelimit=1000000"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Notice: The game server does not answer."), std::string::npos) << run.output;
}

// exit() in the middle of a flight over terrain 1 (what the display library
// does when the display connection is lost) ends with its own status: the
// statics going with the process leave the loaded world and the awake
// engine to the system instead of faulting.
TEST_F(ProgramFailures, AnExitMidRunWithATerrainLoadedEndsWithItsStatus) {
    folder.Put("exit.cfg",
               "mission_plane \"Fighter_One air player\"\r\ntestbed_at \"30 testbed_exit 7\"\r\n");
    const RUN run = Run({"-framelimit=200", "-exec=exit.cfg", "/AI:TeamCombat"});
    EXPECT_EQ(run.exitCode, 7) << run.output;
    EXPECT_NE(run.output.find("Terrain 1 loaded"), std::string::npos) << run.output;
}

TEST_F(ProgramFailures, TheScenarioWordsSayWhatTheyDidOrWhyNot) {
    folder.Put("planes.cfg",
               "mission_plane \"NoSuchPlane air\"\r\n"
               "mission_plane \"Fighter_One air fier\"\r\n"
               "mission_plane \"Fighter_One air over 100 200 300\"\r\n"
               "mission_plane \"Fighter_One sky\"\r\n"
               "mission_plane \"Fighter_One air\"\r\n");
    const RUN run = Run({"-framelimit=40", "-exec=planes.cfg", "/AI:TeamCombat"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const char* const lines[] = {
        "mission_plane: NoSuchPlane asked for in the air\n",
        "mission_plane: unknown word \"fier\"; no plane asked for\n",
        "mission_plane: a point lacks a coordinate; no plane asked for\n",
        "mission_plane: \"sky\" is neither air nor ground; no plane asked for\n",
        "mission_plane: Fighter_One asked for in the air\n",
        "mission_plane: no plane of unit type \"NoSuchPlane\" made: the game data has no unit type",
        // This folder holds no models: the reason names the fighter's.
        "mission_plane: no plane of unit type \"Fighter_One\" made: ",
        "FIGHTER1",
    };
    std::size_t from = 0;
    for (const char* line : lines) {
        const std::size_t at = run.output.find(line, from);
        ASSERT_NE(at, std::string::npos) << line << run.output;
        from = at;
    }
}

}  // namespace
